/*
 * Keeps the note images, the number's colour and the recorded picture and name in step. Stage
 * changes and special draws both end in ShowSkin, which takes its texture from SkinTexture and its
 * ink from NumberColourOf. The flag _skinIsGold decides whether a stage change gets as far as
 * ShowSkin. InitRealMoney has to run first, since it finds the image and the parent that the other
 * methods use.
 */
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
  if (Engine::Text* label = txtRealMoneyNum.Get()) label->SetText(std::to_string(num));
}

Engine::Color RealMoneyView::NumberColourOf(std::string_view skin) {
  struct Ink {
    std::string_view skin;
    Engine::Color colour;
  };
  // The pictures' number fields are the paper lightened; the star note's is navy.
  static constexpr Ink Inks[] = {
      {"1", Engine::Color::FromRgba8(0x17, 0x5C, 0x35)},    {"2", Engine::Color::FromRgba8(0x18, 0x3E, 0x80)},
      {"3", Engine::Color::FromRgba8(0x44, 0x25, 0x78)},    {"4", Engine::Color::FromRgba8(0x8A, 0x43, 0x0C)},
      {"5", Engine::Color::FromRgba8(0x76, 0x1C, 0x2A)},    {"6", Engine::Color::FromRgba8(0x0C, 0x58, 0x58)},
      {"7", Engine::Color::FromRgba8(0x70, 0x22, 0x52)},    {"Gold", Engine::Color::FromRgba8(0x6B, 0x4A, 0x05)},
      {"Cow", Engine::Color::FromRgba8(0x11, 0x11, 0x11)},  {"Star", Engine::Color::FromRgba8(0xFF, 0xE0, 0x7A)},
  };
  for (const Ink& ink : Inks) {
    if (ink.skin == skin) return ink.colour;
  }
  // A name outside the table gets the ink of skin "1".
  return Inks[0].colour;
}

std::shared_ptr<const Engine::Texture> RealMoneyView::SkinTexture(const std::string& name) {
  for (const auto& [skin, texture] : _skins) {
    if (skin == name) return texture;
  }
  auto texture = GameViewAssets::Texture("Money/" + name);
  // A missing picture is looked up again next time (it may be there by then).
  if (texture != nullptr) _skins.emplace_back(name, texture);
  return texture;
}

void RealMoneyView::ShowSkin(std::string name) {
  currSprite = SkinTexture(name);
  if (Engine::Image* image = _selfImg.Get()) image->SetSprite(currSprite);
  for (const Engine::Handle<Engine::Image>& under : stackImages) {
    if (Engine::Image* image = under.Get()) image->SetSprite(currSprite);
  }
  if (Engine::Text* label = txtRealMoneyNum.Get()) label->color = NumberColourOf(name);
  // Moved last, because the lookup and the colour above still read name.
  strCurrSprite = std::move(name);
}

// While a special skin shows, the level is dropped, not stored; ResetBeforeSkin takes it afresh
// from the player data. Level 7 shows skin "7", while 8 and above go back to "1".
void RealMoneyView::SetRealMoneyTexture(int disLv) {
  if (_skinIsGold) return;
  ShowSkin(std::to_string(ComputeAssetMoneyNumber(disLv)));
}

void RealMoneyView::ChangeRealMoneyAndMove(int disLv) {
  SetRealMoneyTexture(disLv);
  Engine::RectTransform* parent = _realMParent.Get();
  if (parent == nullptr) return;
  // A slide still running would go on writing over the position set below.
  Engine::Tween::KillTarget(parent->Self());
  // Starts one screen width to the left: at a width of 1080, x runs from -1080 to 0 while y stays
  // as it was.
  parent->SetAnchoredPosition({-Engine::UIScreen::Width(), parent->AnchoredPosition().y});
  Engine::UITweens::AnchorPosX(*parent, 0.f, MoveSeconds).SetEase(Engine::Ease::OutBack);
}

void RealMoneyView::SetRealMoneyTexOnClickX10() {
  _skinIsGold = true;
  const auto& names = GameAssetsConfig::SpecialMoneyes;
  // Goes to ShowSkin directly, as SetRealMoneyTexture returns early once the flag is set.
  ShowSkin(std::string(names[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(names.size())))]));
}

void RealMoneyView::ResetBeforeSkin() {
  // Cleared first, or the call below would return without changing the picture.
  _skinIsGold = false;
  SetRealMoneyTexture(DataManager::Instance().playerInfo.realMoneyIndex);
}
