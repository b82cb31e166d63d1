// A condition row of the gift detail screen: the condition's text with its required value
// ("Active 3 days"; a name without a text leaves the label as it is), its progress as a bar and
// "{0}/{1}", and a tick once achieved (current progress at least the required value). Main
// thread only (reads the live redeem module).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sdk/redeem/RdmConfig.h"

class GiftDetailConditionUI : public Engine::Component {
 public:
  Engine::Handle<Engine::Text> desText;
  Engine::Handle<Engine::Image> progressFill;
  Engine::Handle<Engine::Text> progressPercentText;
  // Shown once the condition is achieved (optional).
  Engine::Handle<Engine::Image> achievedImage;

  GiftDetailConditionUI& Init(const RdmNS::RdmItemCondition& condition);
  void UpdateInfo();
  bool IsAchieved() const;

  const RdmNS::RdmItemCondition& Condition() const { return _condition; }

 private:
  RdmNS::RdmItemCondition _condition;
};
