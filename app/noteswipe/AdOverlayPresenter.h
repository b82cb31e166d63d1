// Shows what the stand-in ad network is doing: the full-screen test ad (its kind, the seconds
// left and a close button that takes taps through the real input path) and the banner strip,
// on a canvas above every other. Made once by Create() on a kept object; reads the network's
// state every frame, so it needs no callbacks from the network's thread. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Signal.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace App {

class AdOverlayPresenter final : public Engine::Component {
 public:
  // Builds the overlay's objects ("AdOverlay" with "AdScreen", "AdClose", "AdBanner") kept
  // across scene loads.
  static AdOverlayPresenter& Create();

 protected:
  void LateUpdate() override;

 private:
  void Build();

  Engine::Handle<Engine::GameObject> _screen;
  Engine::Handle<Engine::Text> _title;
  Engine::Handle<Engine::Text> _countdown;
  Engine::Handle<Engine::GameObject> _close;
  Engine::Handle<Engine::Text> _closeLabel;
  Engine::Handle<Engine::GameObject> _banner;
  Engine::Handle<Engine::Text> _bannerLabel;
  Engine::Connection _closeClick;
};

}  // namespace App
