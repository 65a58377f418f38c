// A second application for the end-to-end tests, a Qt one: one text field. Not enabled in Dotaru;
// a copy under another name is the application installed after launch.
#include <QApplication>
#include <QPlainTextEdit>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QPlainTextEdit edit;
  edit.setWindowTitle("dotaru-e2e-textbox");
  edit.resize(400, 200);
  edit.show();
  return app.exec();
}
