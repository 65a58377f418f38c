#pragma once

#include <fstream>
#include <string>

namespace dotaru::test {

// IBus's engines do nothing one can see with US letters; this one (clients/upper_engine.py)
// commits each letter in upper case. It is installed the way Dotaru's engine is, as a component
// file in the session's component folder, so its cases show that such a component is found,
// started and chosen.
constexpr const char* kTestEngine = "test-upper";

// Writes its component file into `folder`; gives the file.
inline std::string writeTestEngineComponent(const std::string& folder) {
  const std::string file = folder + "/dotaru-test-upper.xml";
  std::ofstream(file) << R"(<?xml version="1.0" encoding="utf-8"?>
<component>
  <name>org.dotaru.test.UpperEngine</name>
  <description>Upper case (test)</description>
  <exec>/usr/bin/python3 )" DOTARU_UPPER_ENGINE R"( --ibus</exec>
  <version>1</version>
  <license>GPL-3.0-or-later</license>
  <author>Dotaru tests</author>
  <homepage>https://dotaru.org</homepage>
  <textdomain>dotaru</textdomain>
  <engines>
    <engine>
      <name>test-upper</name>
      <language>en</language>
      <license>GPL-3.0-or-later</license>
      <author>Dotaru tests</author>
      <layout>us</layout>
      <longname>Upper case (test)</longname>
      <description>Upper case (test)</description>
      <rank>0</rank>
    </engine>
  </engines>
</component>
)";
  return file;
}

}  // namespace dotaru::test
