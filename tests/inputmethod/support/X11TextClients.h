#pragma once

#include <map>

#include "TestDesktop.h"
#include "TextClient.h"

namespace dotaru::test {

// The text clients of an X11 test desktop, each started once and reused by every case.
class X11TextClients {
 public:
  explicit X11TextClients(TestDesktop& desktop) : desktop_(desktop) {}

  // The client of that kind, started on first use; made the active window, its text emptied.
  TextClient& client(TextClient::Kind kind);
  // Stops every client started; the next use starts a new one.
  void stopAll();

 private:
  TextClient start(TextClient::Kind kind);
  TextClient startChromium();

  TestDesktop& desktop_;
  std::map<TextClient::Kind, TextClient> clients_;
};

}  // namespace dotaru::test
