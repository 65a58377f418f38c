#pragma once

#include <QIcon>
#include <QString>

namespace dotaru {

// Icons of installed applications, read from their desktop entries' Icon key and kept.
namespace AppIcons {

// The icon named by the desktop entry at path (theme name or file); the generic one when none.
QIcon forDesktopEntry(const QString& path);
QIcon generic();

}  // namespace AppIcons
}  // namespace dotaru
