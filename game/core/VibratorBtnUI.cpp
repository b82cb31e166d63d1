/*
 * Ties a button to the shared haptics switch: a press changes VibratorManager, whose listener call
 * comes back through UpdateInfo and swaps the picture.
 */
#include "game/core/VibratorBtnUI.h"

#include "game/core/VibratorManager.h"
#include "platform/engine/GameObject.h"

void VibratorBtnUI::Awake() {
  if (btn.IsNull()) btn = GetGameObject().GetComponent<Engine::Button>();
  if (btnImg.IsNull()) btnImg = GetGameObject().GetComponent<Engine::Image>();
  if (VibratorManager::IsiPadOriPod()) {
    GetGameObject().SetActive(false);
    return;
  }
  if (Engine::Button* button = btn.Get()) _click = button->OnClick().Connect([this] { OnClick(); });
}

void VibratorBtnUI::Start() {
  const Engine::Handle<VibratorBtnUI> self = Engine::HandleCast<VibratorBtnUI>(Self());
  // The listener list is static and may outlive this button, so the listener holds a handle.
  // Binding also calls it at once, which sets the first picture.
  VibratorManager::BindEvent([self](bool on) {
    if (VibratorBtnUI* button = self.Get()) button->UpdateInfo(on);
  });
}

void VibratorBtnUI::OnClick() {
  // Switched first, so the pulse plays only when the press has turned haptics on.
  VibratorManager::Switch();
  VibratorManager::Trigger(HapticTypes::Selection);
}

void VibratorBtnUI::UpdateInfo(bool isVibratorEnable) {
  if (Engine::Image* image = btnImg.Get()) image->SetSprite(isVibratorEnable ? vibratorOnSprite : vibratorOffSprite);
}
