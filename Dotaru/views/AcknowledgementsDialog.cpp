/*
 * Lays out two credits, each a wrapped sentence above a scrolling licence text, over a "Done"
 * button that accepts the dialog. The licence texts come from Qt resources through readLicense()
 * and are held in function-local statics, so the text or notice chosen at the first call stays for
 * the whole process.
 */
#include "Dotaru/views/AcknowledgementsDialog.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "Dotaru/views/ViewStyle.h"

namespace dotaru {

namespace {

QWidget* licenseText(const QString& text) {
  auto* view = new QPlainTextEdit(text);
  view->setReadOnly(true);
  view->setLineWrapMode(QPlainTextEdit::NoWrap);  // licence texts keep their own lines
  view->setFixedHeight(140);
  QFont mono("monospace");
  // Makes Qt look for another fixed-pitch font when no family is called "monospace".
  mono.setStyleHint(QFont::Monospace);
  mono.setPointSizeF(ViewStyle::font(0.85).pointSizeF());
  view->setFont(mono);
  view->setAccessibleName(AcknowledgementsDialog::tr("Licence"));
  return view;
}

QLabel* sentence(const QString& text) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  return label;
}

}  // namespace

QString AcknowledgementsDialog::readLicense(const QString& path, const QString& fallback) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return fallback;
  const QByteArray bytes = file.readAll();
  QStringDecoder decode(QStringDecoder::Utf8);
  // Storing the result as a QString is what runs the decoder; with auto, hasError() would be asked
  // before anything was decoded. One invalid byte is enough to drop the whole text for the
  // fallback.
  const QString text = decode(bytes);
  return decode.hasError() ? fallback : text;
}

const QString& AcknowledgementsDialog::patternsLicense() {
  // The notice passes through tr() at the first call, so it keeps the language in use at that
  // moment.
  static const QString text = readLicense(":/dotaru/licenses/turkish-mode-LICENSE.txt",
                                          tr("turkish.el by Deniz Yuret, under the MIT licence."));
  return text;
}

const QString& AcknowledgementsDialog::signaturesLicense() {
  static const QString text = readLicense(":/dotaru/licenses/libsodium-LICENSE.txt",
                                          tr("libsodium by Frank Denis, under the ISC licence."));
  return text;
}

AcknowledgementsDialog::AcknowledgementsDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Acknowledgements"));
  setWindowModality(Qt::WindowModal);
  setFixedSize(520, 520);

  auto* sections = new QVBoxLayout;
  sections->setContentsMargins(20, 20, 20, 16);
  sections->setSpacing(10);
  sections->addWidget(sentence(tr("The correction engine is a port of turkish.el, the Turkish deasciifier by Deniz "
                                  "Yuret, whose context patterns decide every letter.")));
  sections->addWidget(licenseText(patternsLicense()));
  sections->addSpacing(10);
  sections->addWidget(sentence(tr("Updates are checked with Dotaru's own updater; their signatures are verified with "
                                  "libsodium.")));
  sections->addWidget(licenseText(signaturesLicense()));
  sections->addStretch(1);

  auto* done = new QPushButton(tr("Done"));
  done->setDefault(true);
  done->setAutoDefault(true);
  connect(done, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(16, 16, 16, 16);
  buttons->addStretch(1);
  buttons->addWidget(done);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(sections, 1);
  layout->addWidget(ViewStyle::divider());
  layout->addLayout(buttons);
  // Comes after the layouts have made the button a child of the dialog. Before that the button is
  // a window of its own, and the focus would not be the dialog's.
  done->setFocus();
}

}  // namespace dotaru
