#include "Dotaru/platform/qt/QtScheduler.h"

#include <QObject>
#include <QTimer>

namespace dotaru {
namespace {

class QtTimer : public Scheduler::Timer {
 public:
  QtTimer(Scheduler::Duration interval, std::function<void()> callback) : timer_(new QTimer) {
    QObject::connect(timer_, &QTimer::timeout, std::move(callback));
    timer_->start(interval);
  }
  // The handle may go away inside the timer's own callback: let Qt delete the timer afterwards.
  ~QtTimer() override {
    timer_->stop();
    timer_->deleteLater();
  }
  void stop() override { timer_->stop(); }

 private:
  QTimer* timer_;
};

}  // namespace

void QtScheduler::after(Duration delay, std::function<void()> callback) {
  QTimer::singleShot(delay, std::move(callback));
}

std::unique_ptr<Scheduler::Timer> QtScheduler::every(Duration interval, std::function<void()> callback) {
  return std::make_unique<QtTimer>(interval, std::move(callback));
}

}  // namespace dotaru
