// The base component of every pre-placed panel. Show and Hide set isShowIng and call the virtual
// LShow / LHide (activate / deactivate the object; panels override them to animate). A hide
// callback set with OnPanelHide runs at every hide (with the hide argument) until the next Show
// clears it, so callers attach it after showing: Panel.Show(args).OnPanelHide(callback). The
// creation handler is Awake, which for a panel that starts hidden runs inside its first LShow.
// Arguments are std::any values. Main thread only.
#pragma once

#include <any>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/ui/RectTransform.h"

namespace Nubo {

using PanelHideAction = std::function<void(const std::any&)>;
using PanelShowAction = std::function<void()>;

class UIPanel : public Engine::Component {
 public:
  UIPanel() : addToUIManager(true) {}

  bool isShowIng = false;
  bool addToUIManager;
  Engine::Handle<Engine::RectTransform> panelRect;
  PanelHideAction GetOnPanelHideAction;
  PanelShowAction GetOnPanelShowAction;
  std::vector<std::any> Args;
  std::any hideArg;

  // Keeps args when it is not empty (an empty list keeps the earlier Args), clears both
  // callbacks, counts the panel as shown and calls LShow().
  UIPanel& Show(std::vector<std::any> args = {});
  UIPanel& Hide(std::any arg = {});
  UIPanel& OnPanelHide(PanelHideAction action);
  UIPanel& OnPanelShow(PanelShowAction action);
  void InvokeHideAction();
  void InvokeShowAction();

 protected:
  // Takes panelRect and counts the panel as shown; components classes extend it.
  void Awake() override;
  virtual void LShow();
  // Deactivates, then runs the hide callback. A panel whose closing animation outlives LHide
  // calls this base at the end of the animation.
  virtual void LHide();
  virtual void BindButtonEvent() {}

  // The component of type T on the object at path below this panel ("Back/OkBtn"), or empty.
  template <class T>
  Engine::Handle<T> BindPath(std::string_view path) const {
    Engine::GameObject* found = GetGameObject().FindChild(path);
    return found != nullptr ? Engine::Handle<T>(found->GetComponent<T>()) : Engine::Handle<T>();
  }
  // A lazily bound member: the field while it refers to a live component, else looked up again
  // (and kept) now; null while the path finds nothing.
  template <class T>
  T* LazyBind(Engine::Handle<T>& field, std::string_view path) const {
    if (T* live = field.Get()) return live;
    field = BindPath<T>(path);
    return field.Get();
  }
};

}  // namespace Nubo
