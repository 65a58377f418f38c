#pragma once

#include "Dotaru/app/AppDelegate.h"
#include "Dotaru/views/ViewServices.h"

class QApplication;

namespace dotaru {

// Plugs the windows, the tray icon and the variant menu into the application delegate.
namespace ViewParts {

// Before anything is shown: the texts in the session's language (Turkish or English), the
// application icon, staying alive in the tray when the window closes, and Return pressing the
// focused button.
void prepareApplication(QApplication& app);

// Fills parts.windows, parts.statusItem and parts.variantMenu. The services must outlive the
// delegate. Without a tray on the desktop, the main window opens at start instead; the tray is
// followed from then on (services.tray, or a watcher of the desktop's tray when null).
void fill(AppDelegate::Parts& parts, const ViewServices& services);

}  // namespace ViewParts
}  // namespace dotaru
