/*
 * Reads scene and template JSON into plain data trees and refuses the whole text at the first
 * problem. ParseObject produces the JSON value, then ReadObject and ReadComponent walk it, passing
 * down a growing location text, so an error reads like "objects[0].children[2].position: expected
 * a number". Failures travel up as exceptions, and both Parse functions turn them into the error
 * text and an empty result. Component type names and field values are not judged here beyond their
 * shape and depth; they are kept for whoever builds the objects.
 */
#include "platform/engine/SceneData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <stdexcept>

namespace Engine {
namespace {

using nlohmann::json;

// Deep enough for any real scene; stops hostile input from exhausting the stack.
constexpr int MaxDepth = 64;

// Empties value's containers leaves first, so destroying it makes no scratch list. Values nested
// deeper than scenes may be are left to the library's own teardown.
void EmptyLeavesFirst(json& value, int depth) {
  if (!value.is_structured() || depth > MaxDepth) return;
  // Children go first, so that by the time clear() destroys them they hold no elements of their
  // own.
  for (json& item : value) EmptyLeavesFirst(item, depth + 1);
  if (value.is_array()) {
    // get_ref throws if the requested type is not the stored one, so the array test has to choose
    // the branch.
    value.get_ref<json::array_t&>().clear();
  } else {
    value.get_ref<json::object_t&>().clear();
  }
}

struct ParseFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw ParseFailure(where + ": " + what); }

// Refuses unknown keys, so a misspelling such as "postion" is reported instead of silently leaving
// the default.
void CheckKeys(const json& value, const std::string& where, std::initializer_list<const char*> allowed) {
  for (const auto& [key, unused] : value.items()) {
    bool known = false;
    for (const char* name : allowed) known = known || key == name;
    if (!known) Fail(where, "unknown key \"" + key + "\"");
  }
}

float Number(const json& value, const std::string& where) {
  if (!value.is_number()) Fail(where, "expected a number");
  const double d = value.get<double>();
  // The check is made on the float, not the double: 1e39 is finite as a double but becomes
  // infinite as a float, and is refused.
  if (!std::isfinite(static_cast<float>(d))) Fail(where, "number out of range");
  return static_cast<float>(d);
}

// The caller picks the missing z: 0 for a position, 1 for a scale, so that [2, 2] does not flatten
// the object's depth to nothing.
Vector3 ReadVector(const json& value, const std::string& where, float defaultZ) {
  if (!value.is_array() || value.size() < 2 || value.size() > 3) Fail(where, "expected [x, y] or [x, y, z]");
  return {Number(value[0], where), Number(value[1], where), value.size() > 2 ? Number(value[2], where) : defaultZ};
}

// How deep a value nests, counting no further than just past MaxDepth.
int NestingOf(const json& value, int depth) {
  // Stopping just past the limit bounds the recursion itself. For {"a": [1]} the object is at 0,
  // the list at 1 and the number at 2, so the result is 2.
  if (depth > MaxDepth || !value.is_structured()) return depth;
  int deepest = depth;
  for (const auto& item : value) deepest = std::max(deepest, NestingOf(item, depth + 1));
  return deepest;
}

ComponentData ReadComponent(const json& value, const std::string& where) {
  if (!value.is_object()) Fail(where, "a component must be an object");
  CheckKeys(value, where, {"type", "enabled", "fields"});
  ComponentData data;
  const auto type = value.find("type");
  // The order matters: the iterator is tested before it is used, and the type before get, which
  // would throw the library's own message without the location.
  if (type == value.end() || !type->is_string() || type->get<std::string>().empty()) {
    Fail(where, "\"type\" (a component type name) is missing");
  }
  data.type = type->get<std::string>();
  if (const auto it = value.find("enabled"); it != value.end()) {
    if (!it->is_boolean()) Fail(where + ".enabled", "expected true or false");
    data.enabled = it->get<bool>();
  }
  if (const auto it = value.find("fields"); it != value.end()) {
    if (!it->is_object()) Fail(where + ".fields", "expected an object of field values");
    // This is the same limit as in EmptyLeavesFirst, so any fields accepted here are emptied
    // completely on destruction.
    if (NestingOf(*it, 0) > MaxDepth) Fail(where + ".fields", "values nested deeper than " + std::to_string(MaxDepth));
    // A copy, so the data does not depend on the parsed document, which is gone once Parse
    // returns.
    data.fields = *it;
  }
  return data;
}

// Reads one object and everything below it. Absent keys keep the struct's defaults, and the given
// flags record which keys were written, so that an entry copying a template can tell a default
// from a deliberate value.
ObjectData ReadObject(const json& value, const std::string& where, int depth) {
  // Tested before anything else, so the recursion stops one level past the limit whatever the
  // entry holds.
  if (depth > MaxDepth) Fail(where, "objects nested deeper than " + std::to_string(MaxDepth));
  if (!value.is_object()) Fail(where, "an object entry must be a JSON object");
  CheckKeys(value, where,
            {"template", "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"});
  ObjectData data;
  // Read before the name, because a template path makes the name optional.
  if (const auto it = value.find("template"); it != value.end()) {
    if (!it->is_string() || it->get<std::string>().empty()) Fail(where + ".template", "expected a logical path");
    data.templatePath = it->get<std::string>();
  }
  const auto name = value.find("name");
  if (name != value.end()) {
    if (!name->is_string()) Fail(where + ".name", "expected a text");
    data.name = name->get<std::string>();
    data.given.name = true;
    // Object paths are split at '/', so an object with a slash in its name could not be reached by
    // path.
    if (data.name.find('/') != std::string::npos) Fail(where + ".name", "a name cannot contain '/'");
  } else if (data.templatePath.empty()) {
    Fail(where, "\"name\" (a text) is missing");
  }
  if (const auto it = value.find("tag"); it != value.end()) {
    if (!it->is_string()) Fail(where + ".tag", "expected a text");
    data.tag = it->get<std::string>();
    data.given.tag = true;
  }
  if (const auto it = value.find("layer"); it != value.end()) {
    // Read as 64 bits and compared before narrowing, so 3000000000 is refused instead of wrapping
    // to a negative layer.
    if (!it->is_number_integer() || it->get<std::int64_t>() < std::numeric_limits<int>::min() ||
        it->get<std::int64_t>() > std::numeric_limits<int>::max()) {
      Fail(where + ".layer", "expected an integer");
    }
    data.layer = it->get<int>();
    data.given.layer = true;
  }
  if (const auto it = value.find("active"); it != value.end()) {
    if (!it->is_boolean()) Fail(where + ".active", "expected true or false");
    data.active = it->get<bool>();
    data.given.active = true;
  }
  if (const auto it = value.find("position"); it != value.end()) {
    data.position = ReadVector(*it, where + ".position", 0.0f);
    data.given.position = true;
  }
  if (const auto it = value.find("rotation"); it != value.end()) {
    data.rotation = Number(*it, where + ".rotation");
    data.given.rotation = true;
  }
  if (const auto it = value.find("scale"); it != value.end()) {
    data.scale = ReadVector(*it, where + ".scale", 1.0f);
    data.given.scale = true;
  }
  // Components and children have no given flag: an entry's lists are added to those of its
  // template and do not replace them.
  if (const auto it = value.find("components"); it != value.end()) {
    if (!it->is_array()) Fail(where + ".components", "expected a list");
    for (std::size_t i = 0; i < it->size(); ++i) {
      data.components.push_back(ReadComponent((*it)[i], where + ".components[" + std::to_string(i) + "]"));
    }
  }
  if (const auto it = value.find("children"); it != value.end()) {
    if (!it->is_array()) Fail(where + ".children", "expected a list");
    for (std::size_t i = 0; i < it->size(); ++i) {
      // The index goes into the location, and depth + 1 is what makes the nesting limit work.
      data.children.push_back(ReadObject((*it)[i], where + ".children[" + std::to_string(i) + "]", depth + 1));
    }
  }
  return data;
}

// Parses text into a JSON object, or sets error.
std::optional<json> ParseObject(std::string_view text, std::string& error) {
  try {
    json value = json::parse(text.begin(), text.end());
    // Checked here because both callers go on to look up keys, which only an object has.
    if (!value.is_object()) {
      error = "the top level must be a JSON object";
      return std::nullopt;
    }
    return value;
  } catch (const json::exception& e) {
    error = std::string("bad JSON: ") + e.what();
    return std::nullopt;
  }
}

}  // namespace

// Does nothing for null fields, such as those left behind by a move.
ComponentData::~ComponentData() { EmptyLeavesFirst(fields, 0); }

// error is written only on failure; on success the caller's text is left as it was.
std::optional<SceneData> SceneData::Parse(std::string_view text, std::string& error) {
  std::optional<json> value = ParseObject(text, error);
  if (!value) return std::nullopt;
  try {
    CheckKeys(*value, "scene", {"objects"});
    SceneData data;
    const auto objects = value->find("objects");
    // The list must be present but may be empty, which gives a scene without roots.
    if (objects == value->end() || !objects->is_array()) Fail("scene", "\"objects\" (a list of root objects) is missing");
    for (std::size_t i = 0; i < objects->size(); ++i) {
      data.roots.push_back(ReadObject((*objects)[i], "objects[" + std::to_string(i) + "]", 0));
    }
    return data;
  } catch (const std::exception& e) {
    // Catches every standard exception, so library errors raised while reading end up in the error
    // text too.
    error = e.what();
    return std::nullopt;
  }
}

std::optional<TemplateData> TemplateData::Parse(std::string_view text, std::string& error) {
  std::optional<json> value = ParseObject(text, error);
  if (!value) return std::nullopt;
  try {
    CheckKeys(*value, "template", {"root"});
    const auto root = value->find("root");
    if (root == value->end()) Fail("template", "\"root\" (the template's root object) is missing");
    // A template has exactly one root, read by the same rules as a scene's, so it may itself copy
    // another template.
    return TemplateData{ReadObject(*root, "root", 0)};
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace Engine
