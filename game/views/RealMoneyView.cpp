#include "game/views/RealMoneyView.h"

#include "game/core/DataManager.h"
#include "game/core/GameAssetsConfig.h"
#include "game/views/GameViewAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITweens.h"

void RealMoneyView::InitRealMoney(int num, int disLv) {
  _selfImg = GetGameObject().GetComponent<Engine::Image>();
  if (Engine::GameObject* parent = GetGameObject().Parent()) _realMParent = parent->GetComponent<Engine::RectTransform>();
  SetTxtRealMoneyNum(num);
  SetRealMoneyTexture(disLv);
}

void RealMoneyView::SetTxtRealMoneyNum(int num) {
  if (Engine::Text* label = txtRealMoneyNum.Get()) label->text = std::to_string(num);
}

void RealMoneyView::ShowSkin(std::string name) {
  currSprite = GameViewAssets::Texture("Money/" + name);
  strCurrSprite = std::move(name);
  if (Engine::Image* image = _selfImg.Get()) image->sprite = currSprite;
}

void RealMoneyView::SetRealMoneyTexture(int disLv) {
  if (_skinIsGold) return;
  ShowSkin(std::to_string(ComputeAssetMoneyNumber(disLv)));
}

void RealMoneyView::ChangeRealMoneyAndMove(int disLv) {
  SetRealMoneyTexture(disLv);
  Engine::RectTransform* parent = _realMParent.Get();
  if (parent == nullptr) return;
  Engine::Tween::KillTarget(parent->Self());
  parent->SetAnchoredPosition({-Engine::UIScreen::Width(), parent->AnchoredPosition().y});
  Engine::UITweens::AnchorPosX(*parent, 0.f, MoveSeconds).SetEase(Engine::Ease::OutBack);
}

void RealMoneyView::SetRealMoneyTexOnClickX10() {
  _skinIsGold = true;
  const auto& names = GameAssetsConfig::SpecialMoneyes;
  ShowSkin(std::string(names[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(names.size())))]));
}

void RealMoneyView::ResetBeforeSkin() {
  _skinIsGold = false;
  SetRealMoneyTexture(DataManager::Instance().playerInfo.realMoneyIndex);
}
