// A Qt 6 text field that writes its whole text to a file on every change, for the input-method
// tests: `dotaru-im-qt-client FILE`. The input method is the one the environment chooses
// (QT_IM_MODULE). The file is replaced by rename, so a reader never sees half a text; it appears,
// empty, once the window is active.
#include <QApplication>
#include <QSaveFile>
#include <QTextEdit>
#include <QWindow>

namespace {

void save(const QString& path, const QString& text) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(text.toUtf8());
  file.commit();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) return 2;
  const QString path = QString::fromLocal8Bit(argv[1]);
  QTextEdit edit;
  edit.setAcceptRichText(false);
  edit.setWindowTitle("dotaru-im-qt6");
  edit.resize(600, 400);
  QObject::connect(&edit, &QTextEdit::textChanged, [&] { save(path, edit.toPlainText()); });
  QObject::connect(&app, &QGuiApplication::focusWindowChanged, [&](QWindow* window) {
    if (window) save(path, edit.toPlainText());
  });
  edit.show();
  return app.exec();
}
