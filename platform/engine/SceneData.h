// Scenes and templates as data: trees of objects with components and their raw field values.
// Parsing checks the structure only (field values are checked by the component registry when
// a copy is built). Errors come back as text naming where the problem is; nothing throws.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"

namespace Engine {

struct ComponentData {
  std::string type;
  bool enabled = true;
  nlohmann::json fields = nlohmann::json::object();

  ComponentData() = default;
  ComponentData(const ComponentData&) = default;
  ComponentData(ComponentData&&) noexcept = default;
  ComponentData& operator=(const ComponentData&) = default;
  ComponentData& operator=(ComponentData&&) noexcept = default;
  // Empties the fields leaves first: the JSON library's own teardown makes a scratch list for
  // every container that still holds values, and templates are dropped from the asset cache
  // during play.
  ~ComponentData();
};

// Which placement keys an entry gave; on a template instance only those replace the copy's.
struct GivenKeys {
  bool name = false;
  bool tag = false;
  bool layer = false;
  bool active = false;
  bool position = false;
  bool rotation = false;
  bool scale = false;
};

struct ObjectData {
  // When set, this entry is a copy of that template (a logical path resolved through the asset
  // provider): the keys given here replace the copy root's, and the components and children
  // listed here are added to it.
  std::string templatePath;
  GivenKeys given;
  std::string name;
  std::string tag;
  int layer = 0;
  bool active = true;
  Vector3 position{};
  float rotation = 0.0f;
  Vector3 scale{1.0f, 1.0f, 1.0f};
  std::vector<ComponentData> components;
  std::vector<ObjectData> children;
};

struct SceneData {
  std::vector<ObjectData> roots;

  // nullopt and error set when the text is not a valid scene.
  static std::optional<SceneData> Parse(std::string_view json, std::string& error);
};

struct TemplateData {
  ObjectData root;

  static std::optional<TemplateData> Parse(std::string_view json, std::string& error);
};

}  // namespace Engine
