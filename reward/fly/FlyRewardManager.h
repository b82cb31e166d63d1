// The flying reward's clock and the choose-four cards' reward definitions, a component of the
// game scene created once. While the redeem module is open it counts scaled seconds without a
// reward on screen: any reward popup (of any currency) or the choose-four panel showing sets the
// count back to 0; at 30 s it starts again from 0 and shows the flyer (RdmFlyPanel) through the
// panel manager. A flyer already on its way does not stop the count. A scene without the flyer
// panel logs an error at each due time and nothing flies. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "reward/fly/ChooseFourRewardData.h"

#include <vector>

class FlyRewardManager : public Engine::Component {
 public:
  static constexpr float ShowFlyAfterSeconds = 30.f;

  // Seconds since the count was last set back.
  float showFlyTimer = 0.f;
  // The cards' rewards; the choose-four panel reads the first four (scene data).
  std::vector<ChooseFourRewardData> dataList;

  // The component while it lives, else null.
  static FlyRewardManager* Instance();

  // Whether a reward popup or the choose-four panel is showing: either holds the flyer back.
  static bool IsRewardScreenShowing();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static void ShowFlyPanel();

  inline static Engine::Handle<FlyRewardManager> _instance;
};
