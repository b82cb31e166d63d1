// What a component field setter may ask while a scene or template copy is built: objects of
// the same copy by path, and assets by logical path. Setters report bad values by throwing
// FieldError; the builder logs it with the scene, object, component and field names and goes on.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/Assets.h"

namespace Engine {

class GameObject;

class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // Paths start at a scene root ("Canvas/Panel") or, in a template, below the template's root
  // ("Panel/Button"; "" is the root itself). nullptr when nothing matches.
  virtual GameObject* ResolveObject(std::string_view path) = 0;
  // nullptr when there is no provider or no such asset.
  virtual std::shared_ptr<const Asset> LoadAsset(std::string_view logicalPath, AssetType type) = 0;
};

}  // namespace Engine
