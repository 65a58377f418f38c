/*
 * Builds the main window and keeps its sidebar, title and section view in step with one shared
 * value, the section held by Navigation. A sidebar click only writes that value; the
 * sectionChanged signal then leads to showSection, which also serves requests made elsewhere
 * through Navigation. showSection selects the row, sets the title and swaps the old view for one
 * from build. The header and the sidebar column are made once and outlive these swaps. Tray
 * changes touch only the hint above the quit button.
 */
#include "Dotaru/views/MainView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>

#include "Dotaru/views/AboutView.h"
#include "Dotaru/views/AppsView.h"
#include "Dotaru/views/HelpView.h"
#include "Dotaru/views/DictionaryView.h"
#include "Dotaru/views/OnOffHeader.h"
#include "Dotaru/views/SectionInfo.h"
#include "Dotaru/views/SettingsView.h"
#include "Dotaru/views/TrayAvailability.h"
#include "Dotaru/views/ViewStyle.h"

namespace dotaru {

MainView::MainView(AppModel& model, Updater& updates, Navigation& navigation, const ViewServices& services,
                   QWidget* parent)
    : QWidget(parent),
      model_(model),
      updates_(updates),
      navigation_(navigation),
      services_(services),
      sidebar_(new QListWidget),
      header_(new OnOffHeader(model.settings())),
      detail_(new QVBoxLayout) {
  setMinimumSize(minimumWindowSize);
  setWindowIcon(ViewStyle::appIcon());

  sidebar_->setAccessibleName(tr("Sections"));
  sidebar_->setMinimumWidth(150);
  sidebar_->setMaximumWidth(220);
  sidebar_->setFixedWidth(170);
  sidebar_->setIconSize(QSize(18, 18));
  sidebar_->setFrameShape(QFrame::NoFrame);
  sidebar_->setSpacing(1);
  // The sidebar reads as a panel of its own, a shade off the window.
  sidebar_->setStyleSheet(
      "QListWidget { background: palette(window); padding: 10px 8px; outline: none; }"
      "QListWidget::item { padding: 6px 6px; border-radius: 6px; }"
      "QListWidget::item:selected { background: palette(highlight); color: palette(highlighted-text); }");
  const QColor symbolColor = ViewStyle::secondaryText(sidebar_);
  for (Section section : SectionInfo::all) {
    auto* item = new QListWidgetItem(ViewStyle::symbol(SectionInfo::symbol(section), symbolColor,
                                                       sidebar_->palette().color(QPalette::HighlightedText)),
                                     SectionInfo::title(section), sidebar_);
    item->setData(Qt::UserRole, static_cast<int>(section));
  }

  // The header and the divider go into this layout first and stay there. showSection later appends
  // the section's view below them, so replacing a view means removing only the last widget.
  auto* detail = new QWidget;
  detail_->setContentsMargins(0, 0, 0, 0);
  detail_->setSpacing(0);
  detail_->addWidget(header_);
  detail_->addWidget(ViewStyle::divider());
  detail->setLayout(detail_);
  detail->setAutoFillBackground(true);
  detail->setBackgroundRole(QPalette::Base);

  auto* split = new QHBoxLayout(this);
  split->setContentsMargins(0, 0, 0, 0);
  split->setSpacing(0);
  split->addWidget(sidebarColumn());
  // The divider is turned into a vertical line: its height limits are lifted so it can fill the
  // window's height, and its width is pinned to one pixel.
  auto* edge = ViewStyle::divider();
  edge->setMinimumHeight(0);
  edge->setMaximumHeight(QWIDGETSIZE_MAX);
  edge->setFixedWidth(1);
  split->addWidget(edge);
  split->addWidget(detail, 1);

  // The row is an index into SectionInfo::all, so the items must be added in that array's order.
  // Row 2, for example, is Section::settings. Nothing is drawn here: setSection emits
  // sectionChanged, and showSection does the rest.
  connect(sidebar_, &QListWidget::currentRowChanged, this, [this](int row) {
    // A cleared selection keeps the section shown.
    if (row < 0) return showSection(navigation_.section());
    navigation_.setSection(SectionInfo::all[static_cast<std::size_t>(row)]);
  });
  // A selection can be cleared while the current row stays the same, and then currentRowChanged is
  // not emitted. This second connection catches that case and has the row selected again.
  connect(sidebar_, &QListWidget::itemSelectionChanged, this, [this] {
    if (sidebar_->selectedItems().isEmpty()) showSection(navigation_.section());
  });
  connect(&navigation_, &Navigation::sectionChanged, this, &MainView::showSection);
  // Navigation emits only on a change, so the section it already holds has to be shown by a direct
  // call.
  showSection(navigation_.section());
  if (services_.tray) connect(services_.tray, &TrayAvailability::availabilityChanged, this, &MainView::showTrayState);
  // Needs noTrayHint_, which sidebarColumn created above.
  showTrayState();
}

// Creates the hint, the quit button and both window actions as well as the column, so it has to
// run before anything uses those members.
QWidget* MainView::sidebarColumn() {
  noTrayHint_ = new QLabel(tr("Dotaru keeps correcting when this window is closed. Run Dotaru again from the "
                              "applications menu to show this window."));
  noTrayHint_->setWordWrap(true);
  QPalette hintPalette = noTrayHint_->palette();
  hintPalette.setColor(QPalette::WindowText, ViewStyle::secondaryText(noTrayHint_));
  noTrayHint_->setPalette(hintPalette);

  quitAction_ = new QAction(tr("Quit Dotaru"), this);
  quitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  quitAction_->setShortcutContext(Qt::WindowShortcut);
  // The queued connection lets the click or key press that triggered the action finish before the
  // application quits from the event loop.
  connect(quitAction_, &QAction::triggered, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
  // A shortcut works only once its action belongs to a widget, so both actions are added to this
  // window although no menu shows them.
  addAction(quitAction_);
  closeAction_ = new QAction(tr("Close Window"), this);
  closeAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
  closeAction_->setShortcutContext(Qt::WindowShortcut);
  connect(closeAction_, &QAction::triggered, this, &QWidget::close);
  addAction(closeAction_);
  quitButton_ = new QPushButton(tr("Quit Dotaru"));
  quitButton_->setToolTip(quitAction_->shortcut().toString(QKeySequence::NativeText));
  // The button triggers the action instead of quitting by itself, so the click and the shortcut
  // share one path.
  connect(quitButton_, &QPushButton::clicked, quitAction_, &QAction::trigger);

  auto* column = new QWidget;
  // The sidebar's fixed width is already set at this point, so the column takes the same 170
  // pixels and the hint wraps within it.
  column->setFixedWidth(sidebar_->width());
  column->setAutoFillBackground(true);
  column->setBackgroundRole(QPalette::Window);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 12);
  layout->setSpacing(8);
  layout->addWidget(sidebar_, 1);
  // The element type is spelled out because a label pointer and a button pointer have no common
  // type that a plain braced list could deduce.
  for (QWidget* bottom : std::initializer_list<QWidget*>{noTrayHint_, quitButton_}) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(12, 0, 12, 0);
    row->addWidget(bottom);
    layout->addLayout(row);
  }
  return column;
}

// Escape reaches the window only when the control with the focus has no use for it (a search
// field clears itself first, a recorder cancels).
void MainView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void MainView::showTrayState() {
  // Without a tray service at all the hint stays hidden; it shows only when the service exists and
  // reports that no tray is available.
  noTrayHint_->setVisible(services_.tray && !services_.tray->isAvailable());
}

// Safe to call again for the section already shown: it then restores a lost selection and the
// title but keeps the view, with whatever the user has typed in it.
void MainView::showSection(Section section) {
  const int row = static_cast<int>(std::find(SectionInfo::all.begin(), SectionInfo::all.end(), section) -
                                   SectionInfo::all.begin());
  if (sidebar_->currentRow() != row || sidebar_->selectedItems().isEmpty()) {
    // Without the blocker, selecting the row would emit currentRowChanged and write to Navigation
    // again from inside its own notification.
    const QSignalBlocker blocker(sidebar_);
    sidebar_->setCurrentRow(row);
  }
  setWindowTitle(SectionInfo::windowTitle(section));
  // The view carries its section as a property, which is compared here, so no separate member has
  // to be kept in step with section_.
  if (section_ && section_->property("section").toInt() == static_cast<int>(section)) return;
  if (section_) {
    detail_->removeWidget(section_);
    // Deletion waits for the event loop, because the request for another section may come from a
    // handler of the old view that is still running.
    section_->deleteLater();
  }
  section_ = build(section);
  section_->setProperty("section", static_cast<int>(section));
  detail_->addWidget(section_, 1);
}

QWidget* MainView::build(Section section) {
  switch (section) {
    case Section::apps: return new AppsView(model_);
    case Section::dictionary: return new DictionaryView(model_, services_.dialogs);
    case Section::settings: return new SettingsView(model_, services_);
    case Section::help: return new HelpView(services_.shortcuts);
    case Section::about: return new AboutView(updates_);
  }
  // Reached only for a value outside the enumeration. The caller sets a property on the result at
  // once, so it must not be null.
  return new QWidget;
}

}  // namespace dotaru
