/*
 * Turns the arguments into a Result and prints those that do not lead to a run. parse neither
 * prints nor exits: it reports help, version and errors as an outcome with a text, which print
 * sends to the right stream and turns into an exit status. A run carries a request for a toggle or
 * a section, or none for a plain launch.
 */
#include "Dotaru/app/CommandLine.h"

#include <cstdio>

#include <QCommandLineParser>

#include "Dotaru/app/InstanceRequests.h"

namespace dotaru {

CommandLine::Result CommandLine::parse(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Corrects ASCII-typed Turkish while you type, in the applications you enable.\n"
      "One Dotaru runs per desktop session: launched again, it hands the request to the running one.\n"
      "Without a request it starts, or shows the running one's window.");
  const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
  const QCommandLineOption version({"v", "version"}, "Show the version and exit.");
  const QCommandLineOption toggle("toggle", "Switch correction on or off.");
  const QCommandLineOption show("show", QString("Open a section of the main window: %1.")
                                            .arg(QString::fromUtf8(InstanceRequests::sectionNames.data(),
                                                                   InstanceRequests::sectionNames.size())),
                                "section");
  parser.addOptions({help, version, toggle, show});

  const auto usageError = [](const QString& message) {
    return Result{Outcome::usageError, std::nullopt, message.toStdString()};
  };
  // parse, unlike QCommandLineParser::process, leaves errors to the caller instead of ending the
  // program. An unknown option fails here, even beside --help.
  if (!parser.parse(arguments)) return usageError(parser.errorText());
  // Help, then version, come before the remaining checks, so "--help --toggle --show x" still
  // prints the help.
  if (parser.isSet(help)) return {Outcome::help, std::nullopt, parser.helpText().toStdString()};
  if (parser.isSet(version))
    return {Outcome::version, std::nullopt, (QCoreApplication::applicationName() + " " + DOTARU_VERSION + "\n").toStdString()};
  if (!parser.positionalArguments().isEmpty())
    return usageError("unexpected argument \"" + parser.positionalArguments().first() + "\"");
  if (parser.isSet(toggle) && parser.isSet(show)) return usageError("--toggle and --show do not go together");
  // A repeated option collects its values, and value() below would quietly take the last one.
  if (parser.values(show).size() > 1) return usageError("--show takes one section");

  if (parser.isSet(toggle)) return {Outcome::run, InstanceRequest{InstanceRequest::Kind::toggle, {}}, {}};
  if (parser.isSet(show)) {
    const std::string section = parser.value(show).toStdString();
    // Checked in this launch, so a misspelt section is reported in the terminal where it was typed
    // and never becomes a request.
    if (!InstanceRequests::sectionNamed(section))
      return usageError(QString("unknown section \"%1\"; the sections are %2")
                            .arg(QString::fromStdString(section),
                                 QString::fromUtf8(InstanceRequests::sectionNames.data(),
                                                   InstanceRequests::sectionNames.size())));
    return {Outcome::run, InstanceRequest{InstanceRequest::Kind::show, section}, {}};
  }
  return {};
}

int CommandLine::print(const Result& result) {
  if (result.outcome == Outcome::usageError) {
    // The error message comes without a line end, so the format adds it; the help and version
    // texts bring their own.
    std::fprintf(stderr, "dotaru: %s\nTry 'dotaru --help'.\n", result.text.c_str());
    return 1;
  }
  std::fputs(result.text.c_str(), stdout);
  return 0;
}

}  // namespace dotaru
