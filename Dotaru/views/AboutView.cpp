/*
 * Builds the about page once, in the constructor: a centred column of labels and links, then
 * either the update settings or a note about the package manager, depending on whether the updater
 * has a feed. The version, links and licence name come from build-time macros. The
 * acknowledgements open in a dialog created anew for each click.
 */
#include "Dotaru/views/AboutView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Dotaru/views/AcknowledgementsDialog.h"
#include "Dotaru/views/UpdateSettingsSection.h"
#include "Dotaru/views/ViewStyle.h"

namespace dotaru {

AboutView::AboutView(Updater& updates, QWidget* parent)
    : QWidget(parent) {
  // The widgets start without a parent and get one when their layout is attached to content below.
  auto* icon = new QLabel;
  icon->setPixmap(ViewStyle::appIcon().pixmap(80, 80));
  icon->setAlignment(Qt::AlignCenter);
  icon->setContentsMargins(0, 0, 0, 8);
  auto* name = new QLabel(tr("Dotaru"));
  name->setFont(ViewStyle::font(22.0 / 13.0, QFont::Bold));
  auto* version = new QLabel(versionText());
  version->setObjectName("version");
  ViewStyle::makeSecondary(version, 0.9);
  auto* description = new QLabel(tr("Turns ASCII Turkish into proper Turkish while you type, in the apps you choose."));
  ViewStyle::makeSecondary(description, 0.9);
  description->setContentsMargins(0, 4, 0, 0);
  auto* credit = link(tr("Made by the Dotaru developers."), homepage());
  credit->setObjectName("credit");
  auto* licence = new QLabel(tr("Free software under the %1 licence.").arg(licenceName()));
  licence->setObjectName("licence");
  ViewStyle::makeSecondary(licence, 0.9);
  auto* report = link(tr("Report a problem"), problemReports());
  report->setObjectName("reportProblem");
  auto* acknowledgements = new QPushButton(tr("Acknowledgements"));
  acknowledgements->setFlat(true);
  acknowledgements->setCursor(Qt::PointingHandCursor);
  acknowledgements->setFont(ViewStyle::font(0.9));
  acknowledgements->setStyleSheet("QPushButton { color: palette(link); border: none; padding: 2px 6px; }"
                                  "QPushButton:focus { text-decoration: underline; }");
  connect(acknowledgements, &QPushButton::clicked, this, &AboutView::showAcknowledgements);

  auto* header = new QVBoxLayout;
  header->setSpacing(4);
  header->setContentsMargins(32, 24, 32, 0);
  for (QLabel* label : {icon, name, version, description, credit, licence, report}) {
    label->setAlignment(Qt::AlignCenter);
    // Wrapping is turned on before heightForWidth() below, which has to measure the text as it
    // will be broken into lines.
    label->setWordWrap(true);
    label->setFixedWidth(320);
    // A centred item gets no height for its width: give wrapped text its lines.
    if (const int height = label->heightForWidth(320); height > 0) label->setMinimumHeight(height);
    header->addWidget(label, 0, Qt::AlignHCenter);
  }
  header->addSpacing(4);
  header->addWidget(acknowledgements, 0, Qt::AlignHCenter);

  auto* content = new QWidget;
  auto* stack = new QVBoxLayout(content);
  stack->setSpacing(20);
  stack->setContentsMargins(20, 0, 20, 24);
  stack->addLayout(header);
  // The branch not taken does not assign its member here, so code that uses updateSettings_ or
  // packageManagerNote_ cannot count on both.
  if (updates.hasFeed()) {
    updateSettings_ = new UpdateSettingsSection(updates);
    // At most 520 wide, centred: stretchable margins on both sides.
    updateSettings_->setMaximumWidth(520);
    // In a row 720 wide the section stops at 520 and the two stretches share the rest, about 100
    // each. In a row narrower than 520 they shrink away and the section takes the width.
    auto* centred = new QHBoxLayout;
    centred->addStretch(0);
    centred->addWidget(updateSettings_, 1);
    centred->addStretch(0);
    stack->addLayout(centred);
  } else {
    packageManagerNote_ = new QLabel(tr("Updates come with the system's package manager."));
    packageManagerNote_->setObjectName("packageManagerNote");
    packageManagerNote_->setWordWrap(true);
    packageManagerNote_->setAlignment(Qt::AlignCenter);
    ViewStyle::makeSecondary(packageManagerNote_, 0.9);
    stack->addWidget(packageManagerNote_);
  }
  // Takes up spare height, so the content stays at the top of a tall window.
  stack->addStretch(1);

  ViewStyle::fillWithScrollingPage(this, content);
}

QString AboutView::versionText(const QString& version, const QString& build) {
  const QString unknown = tr("unknown");
  return tr("Version %1 (%2)").arg(version.isEmpty() ? unknown : version, build.isEmpty() ? unknown : build);
}

// QStringLiteral accepts only a string literal, so the build must define this macro with its
// quotes; the same holds for the macros below.
QString AboutView::homepage() { return QStringLiteral(DOTARU_HOMEPAGE_URL); }

QString AboutView::problemReports() { return QStringLiteral(DOTARU_PROBLEM_REPORTS_URL); }

QString AboutView::licenceName() { return QStringLiteral(DOTARU_LICENCE); }

QLabel* AboutView::link(const QString& text, const QString& url) {
  // Both parts are escaped so that a quote or "&" cannot break the markup. A single arg() call
  // fills both places in one pass; with chained calls, the "%2" of a "%2F" in the address would be
  // taken for a placeholder.
  auto* label = new QLabel(QString("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), text.toHtmlEscaped()));
  label->setTextFormat(Qt::RichText);
  // Opened by the desktop's browser, through xdg-open, like any link; reachable with Tab.
  label->setOpenExternalLinks(true);
  label->setTextInteractionFlags(Qt::TextBrowserInteraction);
  label->setFont(ViewStyle::font(0.9));
  // Gives assistive tools the plain text instead of the anchor markup.
  label->setAccessibleName(text);
  label->setToolTip(url);
  return label;
}

QString AboutView::versionText() { return versionText(QStringLiteral(DOTARU_VERSION), QStringLiteral(DOTARU_BUILD_NUMBER)); }

void AboutView::showAcknowledgements() {
  // open() returns at once, so the dialog lives on the heap. It deletes itself when closed, and as
  // a child it is deleted with this view if the view goes first.
  auto* sheet = new AcknowledgementsDialog(this);
  sheet->setAttribute(Qt::WA_DeleteOnClose);
  sheet->open();
}

}  // namespace dotaru
