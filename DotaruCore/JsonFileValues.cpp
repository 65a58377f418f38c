/*
 * Converts values between their stored form and JSON, with a small Base64 codec underneath.
 * Writing goes through fromData. Reading goes through decodedData, which dataOf exposes as it is
 * and valueOf tries after the Boolean case, so both agree on what counts as data.
 */
#include "DotaruCore/JsonFileValues.h"

#include <cstring>

#include "DotaruCore/BoundedJson.h"

namespace dotaru::JsonFileValues {
namespace {

using nlohmann::json;

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // n source bytes fill n + 1 characters and '=' fills the rest: the single byte 0x41 gives
    // "QQ==".
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k)
      group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (std::size_t k = 0; k < 4; ++k) out.push_back(k <= n ? kBase64[(group >> (18 - 6 * k)) & 63] : '=');
  }
  return out;
}

std::optional<std::string> fromBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  // Only a trailing '=' is padding; one elsewhere is not in kBase64 and fails the decoding.
  const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t sextet = 0;
    if (i < text.size() - padding) {
      // strchr would find the terminator for a zero character and yield 64, so zero is ruled out
      // first.
      const char* at = text[i] ? std::strchr(kBase64, text[i]) : nullptr;
      if (!at) return std::nullopt;
      sextet = static_cast<std::uint32_t>(at - kBase64);
    }
    group = group << 6 | sextet;
    if (i % 4 == 3) {
      for (int shift : {16, 8, 0}) out.push_back(static_cast<char>((group >> shift) & 0xFF));
      group = 0;
    }
  }
  // Padding was decoded as zero bits: "QQ==" made three bytes, of which the last two go.
  out.resize(out.size() - padding);
  return out;
}

std::optional<std::string> decodedData(const json& value) {
  // An object with further members is not data, so valueOf keeps it whole as Other.
  if (!value.is_object() || value.size() != 1) return std::nullopt;
  const auto member = value.find("data");
  if (member == value.end() || !member->is_string()) return std::nullopt;
  return fromBase64(member->get_ref<const std::string&>());
}

}  // namespace

json fromData(const KeyValueStore::Data& bytes) { return json{{"data", base64(bytes)}}; }

std::optional<KeyValueStore::Data> dataOf(const json& member) { return decodedData(member); }

KeyValueStore::Value valueOf(const json& member) {
  if (member.is_boolean()) return member.get<bool>();
  if (auto bytes = decodedData(member)) return std::move(*bytes);
  return KeyValueStore::Other{BoundedJson::compact(member)};
}

}  // namespace dotaru::JsonFileValues
