// Records with public fields to JSON text and back, over nlohmann/json. A record opts in with
// NOTESWIPE_JSON_RECORD(Type, field, ...) next to its definition (same namespace). Writing gives
// compact text (no white space) with the members in the order listed, enumerations as numbers
// and floats in their shortest exact form (0.1f is written 0.1); an empty std::optional is
// written as null, and null reads back as an empty one. Reading never throws to the
// caller: malformed text, a member of the wrong type or an integer out of its field's range gives
// an error text naming the member ("tasks[2].count: ..."); a missing member keeps the record's
// default, and members the record does not know are ignored. Invalid UTF-8 in texts is written as
// U+FFFD. Thread-safe (no shared state).
#pragma once

#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine::Json {

// Objects keep their members in insertion order.
using Value = nlohmann::ordered_json;

template <class T>
struct ReadResult {
  std::optional<T> value;
  std::string error;  // empty when value is there
  explicit operator bool() const { return value.has_value(); }
};

// Thrown inside the mapper only; the readers turn it into an error text.
struct MemberError {
  std::string path;
  std::string problem;
};

namespace Detail {

std::string TypeName(const Value& value);
// The double nearest to the float's shortest decimal form, so that it prints that way.
double ShortestDouble(float value);

template <class T>
concept Sequential = requires(T t) {
  typename T::value_type;
  typename T::allocator_type;
  t.push_back(typename T::value_type{});
} && !std::is_same_v<T, std::string>;

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
concept TextKeyed = requires {
  typename T::key_type;
  typename T::mapped_type;
} && std::is_same_v<typename T::key_type, std::string>;

inline std::string Join(const std::string& outer, const std::string& inner) {
  if (inner.empty()) return outer;
  return inner.front() == '[' ? outer + inner : outer + "." + inner;
}

template <class T>
Value WriteValue(const T& value) {
  if constexpr (IsOptional<T>::value) {
    return value ? WriteValue(*value) : Value(nullptr);
  } else if constexpr (std::is_same_v<T, float>) {
    return Value(ShortestDouble(value));
  } else if constexpr (std::is_enum_v<T>) {
    return Value(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
    return Value(value);
  } else if constexpr (Sequential<T>) {
    Value items = Value::array();
    for (const auto& item : value) items.push_back(WriteValue(item));
    return items;
  } else if constexpr (TextKeyed<T>) {
    Value items = Value::object();
    for (const auto& [key, item] : value) items[key] = WriteValue(item);
    return items;
  } else {
    Value object = Value::object();
    WriteRecord(object, value);
    return object;
  }
}

template <class T>
void ReadInteger(const Value& json, T& out) {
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
}

template <class T>
void ReadValue(const Value& json, T& out) {
  if constexpr (IsOptional<T>::value) {
    if (json.is_null()) {
      out.reset();
    } else {
      typename T::value_type inner{};
      ReadValue(json, inner);
      out = std::move(inner);
    }
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) throw MemberError{{}, "expected a boolean, got " + TypeName(json)};
    out = json.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> number{};
    ReadInteger(json, number);
    out = static_cast<T>(number);
  } else if constexpr (std::is_integral_v<T>) {
    ReadInteger(json, out);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!json.is_number()) throw MemberError{{}, "expected a number, got " + TypeName(json)};
    out = json.get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) throw MemberError{{}, "expected a text, got " + TypeName(json)};
    out = json.get<std::string>();
  } else if constexpr (Sequential<T>) {
    if (!json.is_array()) throw MemberError{{}, "expected an array, got " + TypeName(json)};
    T items;
    for (std::size_t i = 0; i < json.size(); ++i) {
      typename T::value_type item{};
      try {
        ReadValue(json[i], item);
      } catch (MemberError& error) {
        error.path = Join("[" + std::to_string(i) + "]", error.path);
        throw;
      }
      items.push_back(std::move(item));
    }
    out = std::move(items);
  } else if constexpr (TextKeyed<T>) {
    if (!json.is_object()) throw MemberError{{}, "expected an object, got " + TypeName(json)};
    T items;
    for (const auto& [key, value] : json.items()) {
      typename T::mapped_type item{};
      try {
        ReadValue(value, item);
      } catch (MemberError& error) {
        error.path = Join(key, error.path);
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

template <class T>
void ReadMember(const Value& object, const char* name, T& field) {
  const auto it = object.find(name);
  if (it == object.end()) return;
  try {
    ReadValue(*it, field);
  } catch (MemberError& error) {
    error.path = Join(name, error.path);
    throw;
  }
}

}  // namespace Detail

template <class T>
Value ToJson(const T& value) {
  return Detail::WriteValue(value);
}

// Compact text; indent >= 0 pretty-prints with that many spaces.
template <class T>
std::string ToJsonText(const T& value, int indent = -1) {
  return ToJson(value).dump(indent, ' ', false, Value::error_handler_t::replace);
}

ReadResult<Value> ParseJsonText(std::string_view text);

template <class T>
ReadResult<T> FromJson(const Value& json) {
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

#define NOTESWIPE_JSON_DETAIL_WRITE(field) \
  noteswipe_json_object[#field] = ::Engine::Json::Detail::WriteValue(noteswipe_json_record.field);
#define NOTESWIPE_JSON_DETAIL_READ(field) \
  ::Engine::Json::Detail::ReadMember(noteswipe_json_object, #field, noteswipe_json_record.field);

// Gives Type the mapper's writer and checked reader, members in the order listed. Use at
// namespace scope in Type's namespace.
#define NOTESWIPE_JSON_RECORD(Type, ...)                                                                   \
  [[maybe_unused]] inline void WriteRecord(::Engine::Json::Value& noteswipe_json_object,                   \
                                           const Type& noteswipe_json_record) {                            \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NOTESWIPE_JSON_DETAIL_WRITE, __VA_ARGS__))                    \
  }                                                                                                        \
  [[maybe_unused]] inline void ReadRecord(const ::Engine::Json::Value& noteswipe_json_object,              \
                                          Type& noteswipe_json_record) {                                   \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NOTESWIPE_JSON_DETAIL_READ, __VA_ARGS__))                     \
  }
