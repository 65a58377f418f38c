#include "DotaruCore/BoundedJson.h"

namespace dotaru::BoundedJson {
namespace {

struct TooDeep {};

// "[json.exception.parse_error.101] parse error at line 1, column 2: ..." -> "line 1, column 2: ..."
std::string describe(const nlohmann::json::exception& e) {
  std::string message = e.what();
  for (std::string_view prefix : {"parse error at ", "] "}) {
    if (const auto at = message.find(prefix); at != std::string::npos) return message.substr(at + prefix.size());
  }
  return message;
}

}  // namespace

std::optional<nlohmann::json> parse(std::string_view text, std::string* error) {
  // Depth is the number of enclosing values, so the top level is 0.
  const nlohmann::json::parser_callback_t limit = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                       event == nlohmann::json::parse_event_t::array_start;
    if (opens && depth >= maxDepth) throw TooDeep{};
    return true;
  };
  // nlohmann takes a NUL byte for the end of the input and would ignore whatever follows it.
  if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
    if (error) *error = "a NUL byte at offset " + std::to_string(nul);
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text.begin(), text.end(), limit);
  } catch (const TooDeep&) {
    if (error) *error = "arrays and objects are nested more than " + std::to_string(maxDepth) + " levels deep";
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = describe(e);
  }
  return std::nullopt;
}

std::string compact(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace dotaru::BoundedJson
