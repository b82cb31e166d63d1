/*
 * Turns target names and points given by a script into UI actions. Named targets are resolved by
 * FindTarget, after which presses and releases are queued on PointerInput, while typing goes
 * straight to the field. A target that cannot be used is reported before anything is queued or
 * focused. "Class:Path" targets fail until a class finder has been installed.
 */
#include "platform/ui/UIScript.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/InputModule.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

namespace {

// A function-local static is built on first use, so the finder can be installed at any point of
// start-up. It is shared by all worlds.
UIScript::ShownClassFinder& ClassFinder() {
  static UIScript::ShownClassFinder finder;
  return finder;
}

GameObject* FindBelowShownClass(std::string_view className, std::string_view path, std::string& error) {
  GameObject* root = ClassFinder() ? ClassFinder()(className) : nullptr;
  if (root == nullptr) {
    error = "no shown panel or form of class '" + std::string(className) + "'";
    return nullptr;
  }
  // An empty path, as in "Shop:", means the root itself, which must be active like any other
  // target.
  GameObject* object = path.empty() ? root : root->FindChild(path);
  if (object == nullptr || !object->ActiveInHierarchy()) {
    error = "no active object '" + std::string(path) + "' below the shown " + std::string(className);
    return nullptr;
  }
  return object;
}

}  // namespace

void UIScript::SetShownClassFinder(ShownClassFinder finder) { ClassFinder() = std::move(finder); }

GameObject* UIScript::FindTarget(std::string_view target, std::string& error) {
  if (target.empty()) {
    error = "no target named";
    return nullptr;
  }
  // Splits at the first colon: "Shop:List/Buy" gives class "Shop" and path "List/Buy". An object
  // whose own name contains a colon is therefore not reachable by bare name.
  if (const auto colon = target.find(':'); colon != std::string_view::npos) {
    return FindBelowShownClass(target.substr(0, colon), target.substr(colon + 1), error);
  }
  GameObject* object = GameObject::Find(target);
  if (object == nullptr || !object->ActiveInHierarchy()) {
    error = "no active object '" + std::string(target) + "'";
    return nullptr;
  }
  return object;
}

bool UIScript::ScreenCenterOf(const GameObject& object, Vector2& screenPoint) {
  const auto* rect = object.GetComponent<RectTransform>();
  if (rect == nullptr) return false;
  screenPoint = rect->ScreenCenter();
  return true;
}

bool UIScript::PointerAtTarget(std::string_view target, bool release, std::string& error) {
  // The target is looked up on each call, so a release goes to the centre as it is then, even if
  // the object moved after the press.
  GameObject* object = FindTarget(target, error);
  if (object == nullptr) return false;
  Vector2 point;
  if (!ScreenCenterOf(*object, point)) {
    error = "'" + std::string(target) + "' has no rectangle to tap";
    return false;
  }
  if (release) PointerInput::Current().ReleaseAt(point.x, point.y);
  else PointerInput::Current().PressAt(point.x, point.y);
  return true;
}

void UIScript::PointerAtReference(float x, float y, bool release) {
  if (release) PointerInput::Current().ReleaseAt(x, y, PointerSpace::Reference);
  else PointerInput::Current().PressAt(x, y, PointerSpace::Reference);
}

Vector2 UIScript::ReferenceToScreen(Vector2 reference) { return PointerInput::ReferenceToScreen(reference); }

bool UIScript::TypeInto(std::string_view target, std::string_view text, std::string& error) {
  GameObject* object = FindTarget(target, error);
  if (object == nullptr) return false;
  InputField* field = object->GetComponentInChildren<InputField>();
  if (field == nullptr) {
    error = "'" + std::string(target) + "' has no input field";
    return false;
  }
  if (!field->IsInteractable()) {
    error = "the input field '" + std::string(target) + "' is not interactable";
    return false;
  }
  // The field is selected and activated before it gets the text. The text bypasses the TextInput
  // queue, so it neither waits for the Input phase nor gets cleared at its end.
  InputModule::Current().SetSelectedGameObject(&field->GetGameObject());
  field->ActivateInputField();
  field->AppendTyped(text);
  return true;
}

}  // namespace Engine
