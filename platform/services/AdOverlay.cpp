#include "platform/services/AdOverlay.h"

#include <cmath>

namespace Engine::Services {

std::optional<AdOverlayView> AdOverlay::FullScreen(const StandInAdNetwork& network) {
  const auto show = network.ActiveShow();
  if (!show) return std::nullopt;
  AdOverlayView view;
  view.title = show->kind == AdKind::Rewarded ? "Rewarded video" : "Interstitial";
  const bool over = show->rewardEarned || show->secondsLeft <= 0;
  // Rounded up, so 4.2 seconds left shows "5" and 0.3 still shows "1" rather than "0".
  view.countdown = over ? std::string() : std::to_string(static_cast<int>(std::ceil(show->secondsLeft)));
  view.closeLabel = over && show->kind == AdKind::Rewarded ? "Collect" : "Close";
  view.closeButton = Rect{Width - 220.f, 60.f, 180.f, 100.f};
  return view;
}

std::optional<BannerStripView> AdOverlay::Banner(const StandInAdNetwork& network) {
  const auto banner = network.Banner();
  if (!banner || !banner->visible) return std::nullopt;
  // Relies on the enum's numeric order: values up to TopRight go to the top edge, later ones to
  // the bottom.
  const bool top = static_cast<int>(banner->position) <= static_cast<int>(BannerPosition::TopRight);
  return BannerStripView{"Test banner " + banner->unitId,
                         Rect{0.f, top ? 0.f : Height - BannerHeight, Width, BannerHeight}};
}

bool AdOverlay::HitsClose(const AdOverlayView& view, Vector2 point) {
  const Rect& r = view.closeButton;
  return point.x >= r.x && point.x <= r.x + r.width && point.y >= r.y && point.y <= r.y + r.height;
}

}  // namespace Engine::Services
