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
};

struct ObjectData {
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
