#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "DotaruCore/KeyValueStore.h"

namespace dotaru {

// How the settings file (JsonFileStore's format) holds a value: a Boolean as itself, data as
// {"data": "<base64>"}, anything else kept as it is.
namespace JsonFileValues {

nlohmann::json fromData(const KeyValueStore::Data& bytes);
// The bytes of a data member; nothing when the member is not one.
std::optional<KeyValueStore::Data> dataOf(const nlohmann::json& member);
KeyValueStore::Value valueOf(const nlohmann::json& member);

}  // namespace JsonFileValues
}  // namespace dotaru
