/*
 * Keeps the last state given, initially false, and announces it when it differs.
 */
#include "Dotaru/platform/inputmethod/CorrectionAdaptor.h"

namespace dotaru {

void CorrectionAdaptor::set(bool correcting) {
  if (correcting == correcting_) return;
  correcting_ = correcting;
  emit CorrectingChanged(correcting);
}

}  // namespace dotaru
