/*
 * Greys and restores the HUD buttons, with the Button's enabled flag as the actual state:
 * SetImgGrey writes it, IsGrey reads it back, and the images merely follow.
 */
#include "game/views/GameBtnView.h"

#include <array>

#include "game/views/GameViewAssets.h"

void GameBtnView::Init() { _imgGreyMat = GameViewAssets::Material("ImageGrey"); }

Engine::Button* GameBtnView::ButtonOf(GameBtnType type) const {
  switch (type) {
    case GameBtnType::Auto: return btnAuto.Get();
    case GameBtnType::UpLv: return btnUp.Get();
    case GameBtnType::X10: return btnX10.Get();
  }
  return nullptr;
}

void GameBtnView::SetImgGrey(GameBtnType type, bool tGrey) {
  // UpLv has three images and the others two; the spare slot stays null and the loop skips it.
  std::array<Engine::Image*, 3> images{};
  switch (type) {
    case GameBtnType::Auto: images = {imgAuto.Get(), btnAutoBg.Get(), nullptr}; break;
    case GameBtnType::UpLv: images = {imgUp.Get(), imgBg.Get(), imgArr.Get()}; break;
    case GameBtnType::X10: images = {imgX10.Get(), btnX10Bg.Get(), nullptr}; break;
    default: return;
  }
  if (Engine::Button* button = ButtonOf(type)) button->SetEnabled(!tGrey);
  for (Engine::Image* image : images) {
    // Restoring sets a null material, not an earlier one, so a material assigned to the image
    // elsewhere is not kept.
    if (image != nullptr) image->material = tGrey ? _imgGreyMat : nullptr;
  }
}

bool GameBtnView::IsGrey(GameBtnType type) const {
  const Engine::Button* button = ButtonOf(type);
  // A missing button counts as not grey.
  return button != nullptr && !button->Enabled();
}
