/*
 * Switches between two bar groups and animates the fill of the one in use; UsePacing must have set
 * currFill before SetProgress can show anything.
 */
#include "game/views/ProgressCanvasView.h"

#include "game/core/PPSystem.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UITweens.h"

namespace {

void SetShown(Engine::CanvasGroup* group, bool shown) {
  if (group == nullptr) return;
  group->alpha = shown ? 1.f : 0.f;
  group->SetInteractable(shown);
  group->SetBlocksRaycasts(shown);
}

}  // namespace

void ProgressCanvasView::Awake() { UsePacing(PPSystem::IsOpenPpSystem()); }

void ProgressCanvasView::UsePacing(bool pacingOn) {
  _pacingOn = pacingOn;
  SetShown(commonPro.Get(), !pacingOn);
  SetShown(ppPro.Get(), pacingOn);
  currFill = pacingOn ? ppFill : commonFill;
}

void ProgressCanvasView::SetProgress(float old, float newV) {
  Engine::Image* fill = currFill.Get();
  if (fill == nullptr) return;
  // The running tween is stopped before the fill is set to old, or it would go on writing over the
  // new animation.
  Engine::Tween::KillTarget(fill->Self());
  fill->SetFillAmount(old);
  Engine::UITweens::FillAmount(*fill, newV, FillSeconds).SetEase(Engine::Ease::OutQuad);
}
