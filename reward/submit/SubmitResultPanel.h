// The result box of every submission: the account form's refusals, the server's answer to a
// cash-out and the address form's refusal. One panel in the scene, opened by type with
// {CurrencyName, SubmitResultType} or, for SubmitSuccess, {CurrencyName, SubmitResultType, id}
// (the id is any text or number and is shown as "ID:" followed by it). The currency picks the
// look (0 USD, 1 Amazon, 2 any other) from the editor arrays; the outcome picks the title and the
// result text; the id line shows only for SubmitSuccess. OK hides it. Arguments of another shape
// are logged and the box does not appear. Main thread only.
#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/Signal.h"
#include "reward/common/CurrencyName.h"
#include "reward/submit/SubmitLooks.h"
#include "reward/submit/SubmitResultPanelComponents.h"
#include "reward/submit/SubmitResultType.h"
#include "ui/panels/UIManager.h"

#include <any>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class SubmitResultPanel : public SubmitResultPanelComponents, public Nubo::PanelEntry<SubmitResultPanel> {
 public:
  struct Wording {
    std::string_view title;
    std::string_view result;
  };

  // One entry per look.
  SubmitLooks::Sprites backSprites;
  SubmitLooks::Sprites iconSprites;
  SubmitLooks::Sprites okSprites;
  SubmitLooks::Colors desTextColor;
  SubmitLooks::Colors idTextColor;

  static std::size_t LookIndex(CurrencyName currencyName);
  // The title and result text of an outcome; none for a value outside the enumeration.
  static std::optional<Wording> WordingOf(SubmitResultType type);
  // The id as the box writes it: texts as they are, numbers in decimal (floats in their
  // shortest form); none for any other type.
  static std::optional<std::string> IdToText(const std::any& id);

  // The outcome shown, while shown.
  std::optional<SubmitResultType> Shown() const { return isShowIng ? _shown : std::nullopt; }

  void OnOkBtnBtnClick();

 protected:
  void BindButtonEvent() override;
  void LShow() override;

 private:
  void Refuse(const std::string& why);

  std::optional<SubmitResultType> _shown;
  Engine::Connection _okBtnBtnClick;
};
