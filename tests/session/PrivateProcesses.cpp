/*
 * Starts helper programs for tests and takes them down together with what they spawned. Both start
 * and startBus go through prepare, which keeps the QProcess in processes_; stop lists the
 * descendants from /proc, ends the program, then signals those. The destructor stops in reverse
 * order, so programs go before a bus started ahead of them.
 */
#include "PrivateProcesses.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/prctl.h>
#include <unistd.h>

namespace dotaru::test {
namespace {

// The processes whose parent is pid, their own children included.
std::vector<pid_t> descendantsOf(pid_t pid) {
  std::vector<std::pair<pid_t, pid_t>> parents;  // (pid, parent)
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // The program name in parentheses may itself hold spaces or brackets, so the last one counts:
    // "17 (a) b) S 4" leaves "S 4", state S and parent 4.
    const auto close = line.rfind(')');
    // A process that ended since the listing gives an empty line.
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    parents.emplace_back(std::stoi(name), parent);
  }
  std::vector<pid_t> found{pid};
  // found grows while it is walked, hence the index: from 10, the pairs (11, 10) and (12, 11) add
  // 11, then 12.
  for (std::size_t i = 0; i < found.size(); ++i)
    for (auto [child, parent] : parents)
      if (parent == found[i]) found.push_back(child);
  found.erase(found.begin());
  return found;
}

}  // namespace

PrivateProcesses::~PrivateProcesses() {
  for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) stop(**it);
}

QProcess& PrivateProcesses::prepare(const QString& program, const QStringList& arguments,
                                    const QProcessEnvironment& environment) {
  // Held by pointer, so references handed out stay valid when the vector grows.
  auto& process = *processes_.emplace_back(std::make_unique<QProcess>());
  process.setProgram(program);
  process.setArguments(arguments);
  process.setProcessEnvironment(environment);
  // Runs in the child before the program starts.
  process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
  return process;
}

QProcess& PrivateProcesses::start(const QString& program, const QStringList& arguments,
                                  const QProcessEnvironment& environment, const QString& log) {
  QProcess& process = prepare(program, arguments, environment);
  if (log.isEmpty()) {
    process.setProcessChannelMode(QProcess::ForwardedChannels);
  } else {
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardOutputFile(log, QIODevice::Append);
  }
  process.start();
  process.waitForStarted();
  return process;
}

QString PrivateProcesses::startBus(const QProcessEnvironment& environment) {
  QProcess& bus = prepare("dbus-daemon", {"--session", "--nofork", "--print-address"}, environment);
  bus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  bus.start();
  // Ends on a full line, or when the bus exits or stays silent for ten seconds; the address is
  // then empty.
  while (!bus.canReadLine() && bus.waitForReadyRead(10000)) {
  }
  return QString::fromUtf8(bus.readLine()).trimmed();
}

void PrivateProcesses::stop(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return;
  // Taken while the program still runs: once it ends, its children get another parent and can't be
  // traced to it.
  const std::vector<pid_t> left = descendantsOf(static_cast<pid_t>(process.processId()));
  process.terminate();
  if (!process.waitForFinished(5000)) {
    process.kill();
    process.waitForFinished(5000);
  }
  for (pid_t pid : left) kill(pid, SIGTERM);
}

}  // namespace dotaru::test
