/*
 * Lists the applications AppCatalog gives for the search text and writes each flip of a switch to
 * the settings. rebuild() takes the catalog's order and runs on a new search text, a change of
 * installed applications and each show; updateInPlace() runs when the enabled applications change
 * and keeps the order on screen. Both pass their rows to showRows(), which reuses the widgets in
 * rows_ by bundle ID. The observer of the settings, not the handler of the click, redraws the
 * rows.
 */
#include "Dotaru/views/AppsView.h"

#include <QAction>
#include <QKeyEvent>
#include <QPointer>

#include "Dotaru/views/AppRowView.h"
#include "Dotaru/views/GreenSwitch.h"
#include "Dotaru/views/ViewStyle.h"
#include "DotaruCore/AppCatalog.h"

namespace dotaru {

AppsView::AppsView(AppModel& model, QWidget* parent)
    : QWidget(parent),
      model_(model),
      search_(new QLineEdit),
      list_(new QWidget),
      rowsLayout_(new QVBoxLayout),
      empty_(new QLabel(tr("No apps found"))) {
  search_->setPlaceholderText(tr("Search apps"));
  search_->setAccessibleName(tr("Search apps"));
  search_->setClearButtonEnabled(true);
  search_->addAction(ViewStyle::symbol("search", ViewStyle::secondaryText(this)), QLineEdit::LeadingPosition);
  search_->setMinimumHeight(30);
  search_->installEventFilter(this);
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setContentsMargins(0, 24, 0, 0);
  ViewStyle::makeSecondary(empty_);

  rowsLayout_->setContentsMargins(0, 4, 0, 4);
  rowsLayout_->setSpacing(0);
  auto* listLayout = new QVBoxLayout(list_);
  listLayout->setContentsMargins(8, 0, 8, 8);
  listLayout->addLayout(rowsLayout_);
  listLayout->addWidget(empty_);
  listLayout->addStretch(1);
  auto* scroll = new QScrollArea;
  scroll->setWidget(list_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes from switch to switch; a focused area shows nothing
  scroll->setAccessibleName(tr("Apps"));
  list_->setBackgroundRole(QPalette::Base);
  scroll->viewport()->setBackgroundRole(QPalette::Base);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* searchRow = new QVBoxLayout;
  searchRow->setContentsMargins(16, 8, 16, 8);
  searchRow->addWidget(search_);
  layout->addLayout(searchRow);
  layout->addWidget(scroll, 1);

  connect(search_, &QLineEdit::textChanged, this, &AppsView::rebuild);
  connect(&model_, &AppModel::installedChanged, this, &AppsView::rebuild);
  // The QPointer makes a call that comes after the view's end do nothing.
  subscriptions_.push_back(model_.settings().enabledAppsObservers.observe([self = QPointer(this)] {
    if (self) self->updateInPlace();
  }));
  rebuild();
}

bool AppsView::eventFilter(QObject* watched, QEvent* event) {
  // With an empty field Escape is not taken.
  if (watched == search_ && event->type() == QEvent::KeyPress && !search_->text().isEmpty()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
      search_->clear();
      return true;  // a second Escape goes on to the window
    }
  }
  return QWidget::eventFilter(watched, event);
}

void AppsView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  rebuild();
}

void AppsView::setQuery(const QString& query) {
  // A new text reaches rebuild() through textChanged, so nothing more is needed here.
  if (search_->text() != query) search_->setText(query);
}

std::vector<AppRowView*> AppsView::rowViews() const {
  std::vector<AppRowView*> views;
  for (int i = 0; i < rowsLayout_->count(); ++i) {
    if (auto* view = qobject_cast<AppRowView*>(rowsLayout_->itemAt(i)->widget())) views.push_back(view);
  }
  return views;
}

std::vector<AppRow> AppsView::catalogRows() const {
  const auto& enabled = *model_.settings().enabledApps();
  const std::map<std::string, std::string> enabledMap(enabled.begin(), enabled.end());
  return AppCatalog::rows(model_.installed(), enabledMap, search_->text().toStdString());
}

void AppsView::rebuild() { showRows(catalogRows()); }

// Moving the row just switched on to the top would put another row under the pointer, and the
// next click on it.
void AppsView::updateInPlace() {
  // Example: with A, B, C on screen and a catalog of C, A, D, the result is A, B switched off, C,
  // D.
  const auto catalog = catalogRows();
  std::map<std::string, AppRow> listed;
  for (const AppRow& row : catalog) listed.emplace(row.bundleID, row);
  std::vector<AppRow> rows;
  for (const AppRowView* view : rowViews()) {
    auto found = listed.find(view->row().bundleID);
    if (found == listed.end()) {
      // Listed only while enabled (an application no longer installed): switched off, it stays
      // until the list is rebuilt, so that it can be switched on again.
      AppRow off = view->row();
      off.isEnabled = false;
      rows.push_back(off);
    } else {
      rows.push_back(found->second);
      // What stays in listed is not yet on screen; the last loop adds it in the catalog's order.
      listed.erase(found);
    }
  }
  for (const AppRow& row : catalog)
    if (listed.contains(row.bundleID)) rows.push_back(row);
  showRows(rows);
}

// Taking an item out of the layout and deleting it leaves its widget alive, still held by rows_.
// The loop then moves each widget in use from rows_ to kept, so whatever rows_ holds at the end
// has left the list. Bundle IDs in rows must be unique, since kept has room for one view each.
void AppsView::showRows(const std::vector<AppRow>& rows) {
  // Rows keep their widgets across refreshes, so a switch keeps the focus while its row moves.
  while (rowsLayout_->count() > 0) delete rowsLayout_->takeAt(0);
  std::map<std::string, AppRowView*> kept;
  for (const AppRow& row : rows) {
    AppRowView* view;
    if (auto found = rows_.find(row.bundleID); found != rows_.end()) {
      view = found->second;
      rows_.erase(found);
      view->setRow(row);
    } else {
      view = new AppRowView(row, list_);
      // Uses the row that comes with the signal, since the view may have been given a newer one
      // than the row it was made with.
      connect(view, &AppRowView::switched, this, [this](const AppRow& r, bool on) {
        model_.settings().setEnabled(on, r.bundleID, r.name);
      });
    }
    rowsLayout_->addWidget(view);
    view->show();
    kept.emplace(row.bundleID, view);
  }
  // The Tab order is chained anew from the search field down, because reused switches would
  // otherwise keep the order of the previous list.
  QWidget* previous = search_;
  for (const AppRow& row : rows) {
    QWidget* next = kept.at(row.bundleID)->enabledSwitch();
    setTabOrder(previous, next);
    previous = next;
  }
  for (auto& [id, view] : rows_) {
    // deleteLater() frees the view only once control is back in the event loop. Until then it is
    // out of the layout but still a child of list_, so it would stay visible over the other rows.
    view->hide();
    view->deleteLater();
  }
  rows_ = std::move(kept);
  empty_->setVisible(rows.empty());
}

}  // namespace dotaru
