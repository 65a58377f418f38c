#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace dotaru {

// JSON parsing that is safe on any input. Nesting is limited because printing, copying and
// comparing nlohmann values recurse, so a deeply nested value read from a file could overflow
// the stack later. A leading UTF-8 byte order mark is accepted (nlohmann skips it); invalid
// UTF-8 inside strings fails. Of duplicate member names the last one wins.
namespace BoundedJson {

inline constexpr int maxDepth = 64;

// The parsed value, or nothing with a description of what is wrong in error (when given).
std::optional<nlohmann::json> parse(std::string_view text, std::string* error = nullptr);

// Compact JSON with non-ASCII characters written as UTF-8; invalid UTF-8 becomes U+FFFD.
std::string compact(const nlohmann::json& value);

}  // namespace BoundedJson
}  // namespace dotaru
