#pragma once

#include <string>

#include "PipedProcess.h"

namespace dotaru::test {

// The tray application as the input-method engine sees it on the session bus: the name
// org.dotaru.Dotaru and IsCorrecting/CorrectingChanged (clients/fake_tray.py), for the cases that
// run the engine without the real tray. Gone, with the name, when destroyed.
class FakeTray {
 public:
  FakeTray(bool correcting, const std::string& logFolder);
  void setCorrecting(bool correcting);

  // The program its process runs, as the engine finds it: the interpreter's resolved path.
  static std::string program();

 private:
  PipedProcess process_;
};

}  // namespace dotaru::test
