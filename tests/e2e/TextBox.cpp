// A second application for the end-to-end tests: one text field, not enabled in Dotaru.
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
