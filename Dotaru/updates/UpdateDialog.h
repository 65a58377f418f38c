#pragma once

#include <functional>
#include <vector>

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;

namespace dotaru {

// The one window of an update check. Each step replaces its sentence, details and buttons.
class UpdateDialog : public QDialog {
  Q_OBJECT

 public:
  struct Button {
    QString text;
    std::function<void()> action;
    bool isDefault = false;
  };

  explicit UpdateDialog(QWidget* parent = nullptr);

  // A new step. onClose runs when the window is closed without a button (Escape, the frame).
  void showStep(const QString& title, const QString& message, std::vector<Button> buttons,
                std::function<void()> onClose = {});
  void setMessage(const QString& message);
  // Release notes; empty hides them.
  void setNotes(const QString& notes);
  // total 0: busy without a measure.
  void setProgress(qint64 value, qint64 total);

  QString title() const;
  QString message() const;
  QStringList buttonTexts() const;
  // Presses the button with that text (tests, keyboard users through Qt's own shortcuts).
  bool press(const QString& text);
  // Escape or the window's close button.
  void reject() override;

 private:
  void clicked(std::size_t index);

  QLabel* title_;
  QLabel* message_;
  QLabel* notesLabel_;
  QPlainTextEdit* notes_;
  QProgressBar* progress_;
  QDialogButtonBox* buttonBox_;
  std::vector<Button> buttons_;
  std::function<void()> onClose_;
  int step_ = 0;
};

}  // namespace dotaru
