/*
 * Asks the server once, at construction, whether it has both RECORD and XTEST; without a display
 * the answer is no.
 */
#include "Dotaru/platform/x11/X11Permissions.h"

#include "Dotaru/platform/x11/X11Connection.h"

#include <X11/Xlib.h>

namespace dotaru {

X11Permissions::X11Permissions(X11Connection& connection) {
  auto* display = connection.display();
  int opcode = 0, event = 0, error = 0;
  granted_ = display && XQueryExtension(display, "RECORD", &opcode, &event, &error) &&
             XQueryExtension(display, "XTEST", &opcode, &event, &error);
}

}  // namespace dotaru
