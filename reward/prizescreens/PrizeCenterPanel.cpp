/*
 * Fills the prize center and reacts to its buttons. Showing the panel runs UpdateInfo, which pairs
 * prize i with row i, making rows through Row as the list needs them, and then deals random prizes
 * to the piece items. The same UpdateInfo runs again when the lucky draw panel hides, so rows are
 * reused and refilled rather than rebuilt. Button clicks are connected once, from the base class's
 * Awake.
 */
#include "reward/prizescreens/PrizeCenterPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/ScrollRect.h"
#include "reward/prize/PrizeCenterManager.h"
#include "reward/prizescreens/PrizeLuckyDrawPanel.h"
#include "reward/submit/SubmitAddressInfoPanel.h"

#include <algorithm>
#include <any>
#include <string>

void PrizeCenterPanel::BindButtonEvent() {
  const auto bind = [](const Engine::Handle<Engine::Button>& button, Engine::Connection& connection, auto handler) {
    // A button missing from the scene is skipped, so the rest of the panel still works without it.
    if (Engine::Button* live = button.Get()) connection = live->OnClick().Connect(handler);
  };
  bind(LuckyDrawEntryBtnBtn, _luckyDrawClick, [this] { OnLuckyDrawEntryBtnBtnClick(); });
  bind(BackBtnBtn, _backClick, [this] { OnBackBtnBtnClick(); });
  bind(AddressInputButtonBtn, _addressClick, [this] { OnAddressInputButtonBtnClick(); });
}

void PrizeCenterPanel::LShow() {
  PrizeCenterPanelComponents::LShow();
  // The rows are made and filled before the list is put at its top.
  UpdateInfo();
  ScrollToTop();
}

// The list opens at its top, at rest. Setting the anchored position also places the content
// now: a list that was never laid out (the panel starts hidden) would otherwise be read by the
// scroll area at a stale place in its first frame and pulled away from the top.
void PrizeCenterPanel::ScrollToTop() {
  Engine::Image* content = PrizeContentImg();
  if (content == nullptr) return;
  Engine::RectTransform& rect = content->GetRectTransform();
  // Only y is reset; x keeps its present value.
  rect.SetAnchoredPosition({rect.AnchoredPosition().x, 0.f});
  if (Engine::RectTransform* mask = PrizeMaskRect()) {
    if (auto* scroll = mask->GetGameObject().GetComponent<Engine::ScrollRect>()) scroll->StopMovement();
  }
}

// Returns the row at index, making it when the list is that short. New rows are appended, so
// indices have to be asked in ascending order, as UpdateInfo does; otherwise slot and name would
// disagree.
PrizeProgressUI* PrizeCenterPanel::Row(std::size_t index) {
  if (index < prizeProgressUis.size()) return prizeProgressUis[index].Get();
  Engine::Image* content = PrizeContentImg();
  if (content == nullptr || prizeProgressUiTemplate == nullptr) {
    Engine::Log::Error("PrizeCenterPanel: no prize list or no row template; the prizes are not listed");
    return nullptr;
  }
  Engine::GameObject* made = Engine::GameObject::Instantiate(*prizeProgressUiTemplate, &content->GetGameObject());
  made->SetName(RowNamePrefix + std::to_string(index));
  PrizeProgressUI* row = made->GetComponent<PrizeProgressUI>();
  if (row == nullptr) Engine::Log::Error("PrizeCenterPanel: the row template has no PrizeProgressUI");
  // Stored even when null: the slot keeps later rows at their prize's index, and the next update
  // does not instantiate another copy for it.
  prizeProgressUis.emplace_back(row);
  return row;
}

void PrizeCenterPanel::UpdateInfo() {
  const PrizeCenterManager* manager = PrizeCenterManager::Instance();
  if (manager == nullptr) {
    Engine::Log::Error("PrizeCenterPanel: no PrizeCenterManager in the scene; there are no prizes to show");
    return;
  }
  const std::vector<PrizeConfig>& prizes = manager->prizeConfigs;
  for (std::size_t i = 0; i < prizes.size(); ++i) {
    if (PrizeProgressUI* row = Row(i)) row->UpdateInfo(prizes[i]);
  }
  // With 6 piece items and 4 prizes, pieces is 4: items 0 to 3 show a prize, items 4 and 5 are
  // switched off. The loop reads drawn up to pieces - 1, so GetRandomPrizeConfig has to return
  // that many.
  const std::size_t pieces = std::min(prizePuzzlePopUis.size(), prizes.size());
  const std::vector<PrizeConfig> drawn = manager->GetRandomPrizeConfig(pieces);
  for (std::size_t j = 0; j < prizePuzzlePopUis.size(); ++j) {
    PrizePuzzlePopUI* item = prizePuzzlePopUis[j].Get();
    if (item == nullptr) continue;
    item->GetGameObject().SetActive(j < pieces);
    if (j < pieces) item->UpdateInfo(drawn[j]);
  }
}

void PrizeCenterPanel::OnLuckyDrawEntryBtnBtnClick() {
  // The callback holds a handle instead of this, because the center may be gone by the time the
  // draw panel hides.
  const Engine::Handle<Engine::Component> self = Self();
  PrizeLuckyDrawPanel::ShowPanel().OnPanelHide([self](const std::any&) {
    if (auto* center = dynamic_cast<PrizeCenterPanel*>(self.Get())) center->UpdateInfo();
  });
}

void PrizeCenterPanel::OnBackBtnBtnClick() { Hide(); }

void PrizeCenterPanel::OnAddressInputButtonBtnClick() { SubmitAddressInfoPanel::ShowPanel(); }
