#pragma once

#include <map>
#include <string>

#include <QFile>
#include <QString>
#include <QXmlStreamReader>

namespace dotaru {

// The members of one interface of an introspection document, each with its signature: "in->out"
// for a method, the arguments' types for a signal. Empty when the document does not parse.
inline std::map<std::string, std::string> interfaceMembers(const QString& xml, const QString& interface) {
  QXmlStreamReader reader(xml);
  std::map<std::string, std::string> members;
  bool inside = false, method = false;
  std::string member, in, out;
  while (!reader.atEnd()) {
    reader.readNext();
    const auto name = reader.name();
    if (name == u"interface") {
      inside = reader.isStartElement() && reader.attributes().value("name") == interface;
    } else if (!inside) {
      continue;
    } else if (reader.isStartElement() && (name == u"method" || name == u"signal")) {
      member = reader.attributes().value("name").toString().toStdString();
      method = name == u"method";
      in.clear();
      out.clear();
    } else if (reader.isStartElement() && name == u"arg") {
      const auto type = reader.attributes().value("type").toString().toStdString();
      // Signal arguments have no direction (Qt writes "out" on them).
      (method && reader.attributes().value("direction") == u"out" ? out : in) += type;
    } else if (reader.isEndElement() && (name == u"method" || name == u"signal")) {
      members[member] = method ? in + "->" + out : in;
    }
  }
  return reader.hasError() ? std::map<std::string, std::string>() : members;
}

// The same from one of the files in dbus/, named after its interface.
inline std::map<std::string, std::string> statedMembers(const QString& interface) {
  QFile file(QStringLiteral(DOTARU_DBUS_DIR "/") + interface + ".xml");
  if (!file.open(QIODevice::ReadOnly)) return {};
  return interfaceMembers(QString::fromUtf8(file.readAll()), interface);
}

}  // namespace dotaru
