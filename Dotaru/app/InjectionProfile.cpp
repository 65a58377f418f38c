#include "Dotaru/app/InjectionProfile.h"

namespace dotaru {

// LibreOffice Writer handles typed characters before the Backspaces sent ahead of them, the
// user's as well as ours, so a key rewrite there deletes the wrong characters. Its documents
// take an edit of their text through accessibility, at any moment, in place.
InjectionProfile injectionProfileFor(std::string_view bundleID) {
  return bundleID == "libreoffice-writer" ? InjectionProfile::accessibleText : InjectionProfile::keys;
}

}  // namespace dotaru
