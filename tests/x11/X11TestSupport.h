#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "TestDesktop.h"

namespace dotaru::test {

// The desktop of this test run (started by main before Qt).
TestDesktop& desktop();

// Runs Qt's event loop a little: the X connections are read there.
void pump();
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(5));
// Runs a command while the event loop keeps running (our X clients must answer meanwhile).
std::string run(const std::vector<std::string>& argv, int* status = nullptr);
void xdotool(const std::vector<std::string>& args);
// mousepad in front with an empty document.
TestDesktop::Window emptyMousepad();
std::string mousepadText();

}  // namespace dotaru::test
