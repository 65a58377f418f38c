#include "Dotaru/views/AppsView.h"

#include <QAction>
#include <QPointer>

#include "Dotaru/views/AppRowView.h"
#include "Dotaru/views/GreenSwitch.h"
#include "Dotaru/views/ViewStyle.h"
#include "DotaruCore/AppCatalog.h"

namespace dotaru {

AppsView::AppsView(AppModel& model, QWidget* parent)
    : QWidget(parent), model_(model), search_(new QLineEdit), list_(new QWidget), rowsLayout_(new QVBoxLayout) {
  search_->setPlaceholderText(tr("Search apps"));
  search_->setAccessibleName(tr("Search apps"));
  search_->setClearButtonEnabled(true);
  search_->addAction(ViewStyle::symbol("search", ViewStyle::secondaryText(this)), QLineEdit::LeadingPosition);
  search_->setMinimumHeight(30);

  rowsLayout_->setContentsMargins(0, 4, 0, 4);
  rowsLayout_->setSpacing(0);
  auto* listLayout = new QVBoxLayout(list_);
  listLayout->setContentsMargins(8, 0, 8, 8);
  listLayout->addLayout(rowsLayout_);
  listLayout->addStretch(1);
  auto* scroll = new QScrollArea;
  scroll->setWidget(list_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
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

  connect(search_, &QLineEdit::textChanged, this, &AppsView::refresh);
  connect(&model_, &AppModel::installedChanged, this, &AppsView::refresh);
  subscriptions_.push_back(model_.settings().enabledAppsObservers.observe([self = QPointer(this)] {
    if (self) self->refresh();
  }));
  refresh();
}

void AppsView::setQuery(const QString& query) {
  if (search_->text() != query) search_->setText(query);
}

std::vector<AppRowView*> AppsView::rowViews() const {
  std::vector<AppRowView*> views;
  for (int i = 0; i < rowsLayout_->count(); ++i) {
    if (auto* view = qobject_cast<AppRowView*>(rowsLayout_->itemAt(i)->widget())) views.push_back(view);
  }
  return views;
}

void AppsView::refresh() {
  const auto& enabled = *model_.settings().enabledApps();
  const std::map<std::string, std::string> enabledMap(enabled.begin(), enabled.end());
  const auto rows = AppCatalog::rows(model_.installed(), enabledMap, search_->text().toStdString());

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
      connect(view, &AppRowView::switched, this, [this](const AppRow& r, bool on) {
        model_.settings().setEnabled(on, r.bundleID, r.name);
      });
    }
    rowsLayout_->addWidget(view);
    view->show();
    kept.emplace(row.bundleID, view);
  }
  QWidget* previous = search_;
  for (const AppRow& row : rows) {
    QWidget* next = kept.at(row.bundleID)->enabledSwitch();
    setTabOrder(previous, next);
    previous = next;
  }
  for (auto& [id, view] : rows_) {
    view->hide();
    view->deleteLater();
  }
  rows_ = std::move(kept);
}

}  // namespace dotaru
