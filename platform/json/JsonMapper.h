// Records with public fields to JSON text and back, over nlohmann/json. A record opts in with
// NOTESWIPE_JSON_RECORD(Type, field, ...) next to its definition (same namespace). Reading never
// throws to the caller: malformed text, a member of the wrong type or an integer out of its
// field's range gives an error text naming the member ("tasks[2].count: ..."); a member that is
// missing keeps the record's default, and members the record does not know are ignored.
// Invalid UTF-8 in texts is written as U+FFFD. Thread-safe (no shared state).
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine::Json {

template <class T>
struct ReadResult {
  std::optional<T> value;
  std::string error;  // empty when value is there
  explicit operator bool() const { return value.has_value(); }
};

// Thrown inside the mapper only; FromJsonText turns it into an error text.
struct MemberError {
  std::string path;
  std::string problem;
};

namespace Detail {

std::string TypeName(const nlohmann::json& value);

template <class T>
void ReadValue(const nlohmann::json& json, T& out);

template <class T>
void ReadMember(const nlohmann::json& object, const char* name, T& field) {
  const auto it = object.find(name);
  if (it == object.end()) return;
  try {
    ReadValue(*it, field);
  } catch (MemberError& error) {
    error.path = error.path.empty() || error.path.front() == '[' ? name + error.path : std::string(name) + "." + error.path;
    throw;
  }
}

template <class T>
void ReadValue(const nlohmann::json& json, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) throw MemberError{{}, "expected a boolean, got " + TypeName(json)};
    out = json.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (json.is_number_unsigned()) {
      const auto v = json.get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
        throw MemberError{{}, std::to_string(v) + " is out of range"};
      }
      out = static_cast<T>(v);
    } else if (json.is_number_integer()) {
      const auto v = json.get<std::int64_t>();
      if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
          (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))) {
        throw MemberError{{}, std::to_string(v) + " is out of range"};
      }
      out = static_cast<T>(v);
    } else {
      throw MemberError{{}, "expected an integer, got " + TypeName(json)};
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!json.is_number()) throw MemberError{{}, "expected a number, got " + TypeName(json)};
    out = json.get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) throw MemberError{{}, "expected a text, got " + TypeName(json)};
    out = json.get<std::string>();
  } else if constexpr (requires { typename T::value_type; typename T::allocator_type; out.push_back({}); }) {
    if (!json.is_array()) throw MemberError{{}, "expected an array, got " + TypeName(json)};
    T items;
    for (std::size_t i = 0; i < json.size(); ++i) {
      typename T::value_type item{};
      try {
        ReadValue(json[i], item);
      } catch (MemberError& error) {
        error.path = "[" + std::to_string(i) + "]" + (error.path.empty() || error.path.front() == '[' ? "" : ".") + error.path;
        throw;
      }
      items.push_back(std::move(item));
    }
    out = std::move(items);
  } else if constexpr (requires { typename T::key_type; typename T::mapped_type; }) {
    static_assert(std::is_same_v<typename T::key_type, std::string>, "maps need text keys");
    if (!json.is_object()) throw MemberError{{}, "expected an object, got " + TypeName(json)};
    T items;
    for (const auto& [key, value] : json.items()) {
      typename T::mapped_type item{};
      try {
        ReadValue(value, item);
      } catch (MemberError& error) {
        error.path = key + (error.path.empty() || error.path.front() == '[' ? "" : ".") + error.path;
        throw;
      }
      items.emplace(key, std::move(item));
    }
    out = std::move(items);
  } else {
    if (!json.is_object()) throw MemberError{{}, "expected an object, got " + TypeName(json)};
    ReadRecord(json, out);
  }
}

}  // namespace Detail

// Compact text; indent >= 0 pretty-prints with that many spaces.
template <class T>
std::string ToJsonText(const T& value, int indent = -1) {
  return nlohmann::json(value).dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

ReadResult<nlohmann::json> ParseJsonText(std::string_view text);

template <class T>
ReadResult<T> FromJson(const nlohmann::json& json) {
  T value{};
  try {
    Detail::ReadValue(json, value);
  } catch (const MemberError& error) {
    return {std::nullopt, error.path.empty() ? error.problem : error.path + ": " + error.problem};
  } catch (const std::exception& error) {
    return {std::nullopt, error.what()};
  }
  return {std::move(value), {}};
}

template <class T>
ReadResult<T> FromJsonText(std::string_view text) {
  auto parsed = ParseJsonText(text);
  if (!parsed) return {std::nullopt, std::move(parsed.error)};
  return FromJson<T>(*parsed.value);
}

}  // namespace Engine::Json

#define NOTESWIPE_JSON_DETAIL_TO(field) nlohmann_json_j[#field] = nlohmann_json_t.field;
#define NOTESWIPE_JSON_DETAIL_FROM(field) ::Engine::Json::Detail::ReadMember(nlohmann_json_j, #field, nlohmann_json_t.field);

// Gives Type a writer (to_json, so it also works inside nlohmann::json) and the mapper's checked
// reader. Use at namespace scope in Type's namespace.
#define NOTESWIPE_JSON_RECORD(Type, ...)                                                       \
  [[maybe_unused]] inline void to_json(nlohmann::json& nlohmann_json_j, const Type& nlohmann_json_t) { \
    nlohmann_json_j = nlohmann::json::object();                                                \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NOTESWIPE_JSON_DETAIL_TO, __VA_ARGS__))            \
  }                                                                                            \
  [[maybe_unused]] inline void ReadRecord(const nlohmann::json& nlohmann_json_j, Type& nlohmann_json_t) { \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NOTESWIPE_JSON_DETAIL_FROM, __VA_ARGS__))          \
  }
