/*
 * Swaps two image layers so that a new background can slide in while the old one slides out.
 * InitBg has to run first, because it sets the slide distance and fills both layers. _ind names
 * the shown layer and changes only when a slide completes.
 */
#include "game/views/BgView.h"

#include <string>

#include "game/core/DataManager.h"
#include "game/core/GameAssetsConfig.h"
#include "game/views/GameViewAssets.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITweens.h"

void BgView::ShowBg(int layer, int number) {
  if (Engine::Image* image = bgArr[static_cast<std::size_t>(layer)].Get()) {
    image->SetSprite(GameViewAssets::Texture("GameBg/" + std::to_string(number)));
  }
}

void BgView::InitBg(int disLv) {
  _ind = 0;
  _xMoveVal = Engine::UIScreen::Width();
  // From 4 on the number falls back to 1: disLv 5 shows picture 1 and puts picture 2 on the
  // waiting layer.
  const int shown = ComputeAssetBgNumber(disLv);
  ShowBg(0, shown);
  ShowBg(1, shown >= GameAssetsConfig::AllBgCount ? 1 : shown + 1);
}

void BgView::ChangeGameBg(Qorvin::QorvinAction<> changedCall) {
  const int incoming = _ind == 0 ? 1 : 0;
  Engine::Image* inImage = bgArr[static_cast<std::size_t>(incoming)].Get();
  Engine::Image* outImage = bgArr[static_cast<std::size_t>(_ind)].Get();
  if (inImage == nullptr || outImage == nullptr) {
    // With a layer missing there is nothing to slide, but the caller still gets its callback, at
    // once.
    if (changedCall) changedCall();
    return;
  }
  Engine::RectTransform& inRect = inImage->GetRectTransform();
  Engine::RectTransform& outRect = outImage->GetRectTransform();
  // Completing a running slide first leaves both layers where the next slide expects them.
  Engine::Tween::KillTarget(inRect.Self(), true);
  Engine::Tween::KillTarget(outRect.Self(), true);
  // The picture follows the stored bgIndex, so the caller has to update that before asking for the
  // slide.
  ShowBg(incoming, ComputeAssetBgNumber(DataManager::Instance().playerInfo.bgIndex));
  // Only x is replaced, so the layer keeps its height when it is parked.
  Engine::Vector2 parked = outRect.AnchoredPosition();
  parked.x = _xMoveVal;
  Engine::UITweens::AnchorPosX(outRect, -_xMoveVal, changeSpeed).SetEase(Engine::Ease::InOutQuad);
  // The tween can outlive the view or its layer, so the completion goes through handles.
  const Engine::Handle<BgView> self = Engine::HandleCast<BgView>(Self());
  const Engine::Handle<Engine::RectTransform> outHandle(&outRect);
  Engine::UITweens::AnchorPosX(inRect, 0.f, changeSpeed)
      .SetEase(Engine::Ease::InOutQuad)
      .OnComplete([self, outHandle, parked, incoming, changedCall = std::move(changedCall)] {
        if (Engine::RectTransform* out = outHandle.Get()) out->SetAnchoredPosition(parked);
        if (BgView* view = self.Get()) view->_ind = incoming;
        // Called last, so the callback already sees the new layer as the shown one.
        if (changedCall) changedCall();
      });
}
