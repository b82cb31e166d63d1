// The bank-note stack the player swipes (component on the stack's image): the skin of the
// current stage ("Money/1" to "Money/7"), a random special skin ("Gold", "Cow", "Star") between
// the start and the end of a special or ten-times swipe, and the money value level as a number.
// Stage skins are not applied while a special skin shows. currSprite / strCurrSprite are the
// picture shown now and its name (flying notes and waves copy them); the images of stackImages
// (the notes under the top one and the stack's shadow) show it too, and the level number takes
// the colour that reads on that skin's number field. Slides take scaled time. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class RealMoneyView : public Engine::Component {
 public:
  static constexpr float MoveSeconds = 0.5f;

  Engine::Handle<Engine::Text> txtRealMoneyNum;
  // Set in the scene: the lower notes and the shadow, drawn with the stack's picture.
  std::vector<Engine::Handle<Engine::Image>> stackImages;
  std::shared_ptr<const Engine::Texture> currSprite;
  std::string strCurrSprite;

  void InitRealMoney(int num, int disLv);
  void SetTxtRealMoneyNum(int num);
  static int ComputeAssetMoneyNumber(int disLv) { return disLv < 8 ? disLv : 1; }
  void SetRealMoneyTexture(int disLv);
  void ChangeRealMoneyAndMove(int disLv);
  void SetRealMoneyTexOnClickX10();
  void ResetBeforeSkin();
  bool SkinIsGold() const { return _skinIsGold; }
  // The level number's colour on a skin: the skin's own dark ink, light gold on the dark star note.
  static Engine::Color NumberColourOf(std::string_view skin);

 private:
  void ShowSkin(std::string name);

  // The stack's pictures by skin name, looked up once each: a swipe that switches between a
  // special skin and the stage skin then builds no asset path (ten skins at most).
  std::shared_ptr<const Engine::Texture> SkinTexture(const std::string& name);
  std::vector<std::pair<std::string, std::shared_ptr<const Engine::Texture>>> _skins;

  Engine::Handle<Engine::Image> _selfImg;
  bool _skinIsGold = false;
  Engine::Handle<Engine::RectTransform> _realMParent;
};
