#include "app/noteswipe/AdOverlayPresenter.h"

#include "platform/engine/GameObject.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/StandInAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"

namespace App {
namespace {

using Engine::Services::AdOverlay;

// Places an object by a rectangle of the 1080 x 1920 reference canvas, origin top left, y down.
void Place(Engine::GameObject& object, const Engine::Rect& rect) {
  // Both anchors and the pivot sit at the parent's top left corner, where y points up, so y is
  // negated: a rectangle at y 520 lands at anchored y -520. The object must already have a
  // RectTransform, which MakeChild adds before placing.
  auto* transform = object.GetComponent<Engine::RectTransform>();
  transform->SetAnchorMin({0.f, 1.f});
  transform->SetAnchorMax({0.f, 1.f});
  transform->SetPivot({0.f, 1.f});
  transform->SetSizeDelta({rect.width, rect.height});
  transform->SetAnchoredPosition({rect.x, -rect.y});
}

Engine::GameObject& MakeChild(const char* name, Engine::GameObject& parent, const Engine::Rect& rect) {
  Engine::GameObject& object = Engine::GameObject::Create(name, &parent);
  object.AddComponent<Engine::RectTransform>();
  Place(object, rect);
  return object;
}

Engine::Text& MakeLabel(const char* name, Engine::GameObject& parent, const Engine::Rect& rect, int size) {
  Engine::Text& text = MakeChild(name, parent, rect).AddComponent<Engine::Text>();
  text.SetFontSize(size);
  text.SetFontStyle(Engine::FontStyle::Bold);
  text.SetAlignment(Engine::TextAnchor::MiddleCenter);
  // Text stays out of hit tests, so a tap on the close caption reaches the button's own image
  // beneath it.
  text.SetRaycastTarget(false);
  return text;
}

Engine::Services::StandInAdNetwork* Network() {
  return dynamic_cast<Engine::Services::StandInAdNetwork*>(Engine::Services::PlatformServices::Ads().get());
}

}  // namespace

// Call it once: it does not look for an earlier overlay. Build runs before the return, so the
// handles LateUpdate uses are already set.
AdOverlayPresenter& AdOverlayPresenter::Create() {
  Engine::GameObject& root = Engine::GameObject::Create("AdOverlay");
  Engine::GameObject::KeepAcrossLoads(root.Self());
  root.AddComponent<Engine::RectTransform>();
  auto& canvas = root.AddComponent<Engine::Canvas>();
  canvas.renderMode = Engine::CanvasRenderMode::ScreenSpaceOverlay;
  canvas.sortingOrder = 30000;
  root.AddComponent<Engine::GraphicRaycaster>();
  auto& presenter = root.AddComponent<AdOverlayPresenter>();
  presenter.Build();
  return presenter;
}

void AdOverlayPresenter::Build() {
  Engine::GameObject& root = GetGameObject();
  const Engine::Rect whole{0.f, 0.f, AdOverlay::Width, AdOverlay::Height};

  Engine::GameObject& screen = MakeChild("AdScreen", root, whole);
  // The full-screen ad takes every tap that is not on its close button.
  screen.AddComponent<Engine::Image>().color = Engine::Color{0.06f, 0.07f, 0.1f, 0.96f};
  _title = MakeLabel("AdTitle", screen, {0.f, 520.f, AdOverlay::Width, 120.f}, 72);
  _countdown = MakeLabel("AdCountdown", screen, {0.f, 760.f, AdOverlay::Width, 260.f}, 200);
  MakeLabel("AdNote", screen, {0.f, 1060.f, AdOverlay::Width, 80.f}, 40).SetText("Test ad of the stand-in ad network");
  // The 10 by 10 size is a placeholder; LateUpdate places the button where the ad wants it. As a
  // child of the screen it hides with it, and since the screen covers the canvas from its top left
  // corner, canvas coordinates apply unchanged.
  Engine::GameObject& close = MakeChild("AdClose", screen, {0.f, 0.f, 10.f, 10.f});
  auto& closeBack = close.AddComponent<Engine::Image>();
  closeBack.color = Engine::Color{0.95f, 0.62f, 0.16f, 1.f};
  auto& button = close.AddComponent<Engine::Button>();
  _closeLabel = MakeLabel("AdCloseLabel", close, {0.f, 0.f, 10.f, 10.f}, 44);
  _closeClick = button.OnClick().Connect([] {
    if (auto* network = Network()) network->CloseShow();
  });
  _screen = screen.Self();
  _close = close.Self();

  Engine::GameObject& banner = MakeChild("AdBanner", root, {0.f, 0.f, AdOverlay::Width, AdOverlay::BannerHeight});
  auto& strip = banner.AddComponent<Engine::Image>();
  strip.color = Engine::Color{0.12f, 0.14f, 0.2f, 0.92f};
  strip.SetRaycastTarget(true);
  _bannerLabel = MakeLabel("AdBannerLabel", banner, {0.f, 0.f, AdOverlay::Width, AdOverlay::BannerHeight}, 40);
  _banner = banner.Self();
  screen.SetActive(false);
  banner.SetActive(false);
}

void AdOverlayPresenter::LateUpdate() {
  Engine::Services::StandInAdNetwork* network = Network();
  const auto full = network != nullptr ? AdOverlay::FullScreen(*network) : std::nullopt;
  if (_screen) _screen->SetActive(full.has_value());
  if (full) {
    _title->SetText(full->title);
    _countdown->SetText(full->countdown);
    _closeLabel->SetText(full->closeLabel);
    Place(*_close, full->closeButton);
    // The label's position inside the button stays at the corner Build gave it; just its size must
    // follow the button's.
    auto* labelTransform = _closeLabel->GetGameObject().GetComponent<Engine::RectTransform>();
    labelTransform->SetSizeDelta({full->closeButton.width, full->closeButton.height});
  }
  const auto strip = network != nullptr ? AdOverlay::Banner(*network) : std::nullopt;
  if (_banner) _banner->SetActive(strip.has_value());
  if (strip) {
    _bannerLabel->SetText(strip->label);
    Place(*_banner, strip->strip);
  }
  // The game's forms keep clear of the strip, as they would of a real banner.
  Engine::ScreenInsets insets;
  // A strip at y 0 or above counts as a top banner, any other as a bottom one: y 0 with height 150
  // sets the top inset to 150. The insets start afresh each frame, so a banner that goes away
  // leaves none behind.
  if (strip) (strip->strip.y <= 0.f ? insets.top : insets.bottom) = strip->strip.height;
  Engine::SafeArea::SetInsets(insets);
}

}  // namespace App
