/*
 * Carries a quit signal into the Qt event loop over a socket pair: handle writes one byte, and the
 * notifier reads it and calls quit. The pair is global because a signal handler is given no object
 * to work on.
 */
#include "Dotaru/app/QuitOnSignals.h"

#include <csignal>

#include <QCoreApplication>

#include <sys/socket.h>
#include <unistd.h>

namespace dotaru {

namespace {

// A signal handler may only write to a descriptor; the event loop reads the other end.
int signalPipe[2] = {-1, -1};
constexpr int quitSignals[] = {SIGTERM, SIGINT, SIGHUP};

}  // namespace

QuitOnSignals::QuitOnSignals(QObject* parent) : QObject(parent) {
  // Without the pair no handler is installed, and the signals keep their earlier effect.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
  notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [] {
    char byte;
    [[maybe_unused]] auto ignored = ::read(signalPipe[1], &byte, 1);
    QCoreApplication::quit();
  });
  struct sigaction action {};
  action.sa_handler = &QuitOnSignals::handle;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : quitSignals) sigaction(signal, &action, nullptr);
}

QuitOnSignals::~QuitOnSignals() {
  // Handlers go before the descriptors, so that handle never writes to a closed one.
  for (int signal : quitSignals) std::signal(signal, SIG_DFL);
  for (int& fd : signalPipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

void QuitOnSignals::handle(int) {
  const char byte = 1;
  [[maybe_unused]] auto ignored = ::write(signalPipe[0], &byte, 1);
}

}  // namespace dotaru
