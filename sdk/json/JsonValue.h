// The value tree of the SDK JSON reader and writer: null (the absent value), booleans, signed
// and unsigned 64-bit integers, 32-bit and 64-bit floats, texts (UTF-8), lists and objects.
// Objects keep their members in the order they were first set; setting an existing key again
// replaces its value in place. A small object finds a key by looking through its members; a
// large one keeps a hash table of member positions beside them (no second copy of the keys).
// A plain value type; not thread-safe to mutate concurrently.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace RdmNS {

class JsonValue;
struct JsonMember;

using JsonArray = std::vector<JsonValue>;

class JsonObject {
 public:
  using Member = JsonMember;
  using const_iterator = std::vector<JsonMember>::const_iterator;

  JsonObject();
  JsonObject(std::initializer_list<Member> members);
  // Declared here, defaulted below where JsonMember is complete (the tree is recursive).
  JsonObject(const JsonObject& other);
  JsonObject(JsonObject&& other) noexcept;
  JsonObject& operator=(const JsonObject& other);
  JsonObject& operator=(JsonObject&& other) noexcept;
  ~JsonObject();

  // Adds the member at the end, or replaces the value of an existing key where it stands.
  void Set(std::string key, JsonValue value);
  // The member's value, or nullptr when the key is missing.
  const JsonValue* Find(std::string_view key) const;
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  std::size_t Size() const;
  bool Empty() const;

  const_iterator begin() const;
  const_iterator end() const;

  friend bool operator==(const JsonObject& a, const JsonObject& b);

 private:
  // Up to this many members a lookup compares keys in order, which beats hashing them.
  static constexpr std::size_t SmallSize = 16;

  // The position of the member with `key`, or Size() when there is none.
  std::size_t IndexOf(std::string_view key) const;
  void InsertSlot(std::size_t memberIndex);
  void Rehash();

  std::vector<Member> _members;
  // Empty while the object is small; then open addressing over a power-of-two table at least
  // twice the member count, each slot holding a member position + 1 (0 is a free slot).
  std::vector<std::uint32_t> _slots;
};

enum class JsonKind { Null, Boolean, Integer, Unsigned, Float, Double, String, Array, Object };

class JsonValue {
 public:
  JsonValue() = default;
  JsonValue(std::nullptr_t) {}
  JsonValue(bool value) : _value(value) {}
  JsonValue(int value) : _value(static_cast<std::int64_t>(value)) {}
  JsonValue(long value) : _value(static_cast<std::int64_t>(value)) {}
  JsonValue(long long value) : _value(static_cast<std::int64_t>(value)) {}
  JsonValue(unsigned value) : _value(static_cast<std::uint64_t>(value)) {}
  JsonValue(unsigned long value) : _value(static_cast<std::uint64_t>(value)) {}
  JsonValue(unsigned long long value) : _value(static_cast<std::uint64_t>(value)) {}
  JsonValue(float value) : _value(value) {}
  JsonValue(double value) : _value(value) {}
  JsonValue(std::string value) : _value(std::move(value)) {}
  JsonValue(std::string_view value) : _value(std::string(value)) {}
  JsonValue(const char* value) : _value(std::string(value)) {}
  JsonValue(JsonArray value) : _value(std::move(value)) {}
  JsonValue(JsonObject value) : _value(std::move(value)) {}

  JsonKind Kind() const { return static_cast<JsonKind>(_value.index()); }
  bool IsNull() const { return Kind() == JsonKind::Null; }

  // The value when it holds exactly that type, else nullptr.
  template <class T>
  const T* GetIf() const { return std::get_if<T>(&_value); }
  template <class T>
  T* GetIf() { return std::get_if<T>(&_value); }

  friend bool operator==(const JsonValue& a, const JsonValue& b) { return a._value == b._value; }

 private:
  std::variant<std::nullptr_t, bool, std::int64_t, std::uint64_t, float, double, std::string, JsonArray, JsonObject>
      _value;
};

struct JsonMember {
  std::string first;  // the key
  JsonValue second;   // the value
  friend bool operator==(const JsonMember&, const JsonMember&) = default;
};

inline JsonObject::JsonObject() = default;
inline JsonObject::JsonObject(const JsonObject& other) = default;
inline JsonObject::JsonObject(JsonObject&& other) noexcept = default;
inline JsonObject& JsonObject::operator=(const JsonObject& other) = default;
inline JsonObject& JsonObject::operator=(JsonObject&& other) noexcept = default;
inline JsonObject::~JsonObject() = default;

inline JsonObject::JsonObject(std::initializer_list<Member> members) {
  for (const Member& member : members) Set(member.first, member.second);
}
inline std::size_t JsonObject::Size() const { return _members.size(); }
inline bool JsonObject::Empty() const { return _members.empty(); }
inline JsonObject::const_iterator JsonObject::begin() const { return _members.begin(); }
inline JsonObject::const_iterator JsonObject::end() const { return _members.end(); }
inline bool operator==(const JsonObject& a, const JsonObject& b) { return a._members == b._members; }

}  // namespace RdmNS
