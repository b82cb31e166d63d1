/*
 * Turns the loosely typed arguments of a show request into a filled box. LShow checks the argument
 * count and types, looks up the wording and converts the id, and touches the widgets only once
 * nothing can refuse the request any more. Refuse is the way out for bad input and leaves the
 * panel inactive. LookIndex, WordingOf and IdToText are static and work from their argument alone,
 * so they can be used without a panel.
 */
#include "reward/submit/SubmitResultPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "sdk/redeem/RdmBase.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace {

constexpr std::string_view IdPrefix = "ID:";

// The pointer form of any_cast matches the exact stored type and gives null otherwise, so each
// integer type needs its own instantiation: an id stored as long is not found by IntegerText<int>.
template <class Int>
std::optional<std::string> IntegerText(const std::any& id) {
  if (const auto* value = std::any_cast<Int>(&id)) return std::to_string(*value);
  return std::nullopt;
}

}  // namespace

std::size_t SubmitResultPanel::LookIndex(CurrencyName currencyName) {
  switch (currencyName) {
    case CurrencyName::USD:
      return 0;
    case CurrencyName::Amazon:
      return 1;
    default:
      return 2;
  }
}

std::optional<SubmitResultPanel::Wording> SubmitResultPanel::WordingOf(SubmitResultType type) {
  switch (type) {
    case SubmitResultType::EmailError:
      return Wording{"ERROR", "Email address error."};
    case SubmitResultType::AccountError:
      return Wording{"ERROR", "Account error."};
    case SubmitResultType::SubmitSuccess:
      return Wording{"SUBMITTED", "Your redeem request has been submitted."};
    case SubmitResultType::SubmitFailed:
      return Wording{"FAIL TO SUBMIT", "Server not responding."};
    case SubmitResultType::AddressError:
      return Wording{"ERROR", "Please make sure your information is correct."};
    case SubmitResultType::SubmitPending:
      return Wording{"IN REVIEW", "Your request may still be reviewed. Try again later."};
  }
  // Reached only by a number cast to the type without being one of its enumerators, such as 6;
  // LShow then refuses to show.
  return std::nullopt;
}

std::optional<std::string> SubmitResultPanel::IdToText(const std::any& id) {
  if (const auto* text = std::any_cast<std::string>(&id)) return *text;
  if (const auto* view = std::any_cast<std::string_view>(&id)) return std::string(*view);
  // A null pointer becomes empty text, because building a std::string from null is undefined. The
  // id still counts as present, so the line shows a bare "ID:".
  if (const auto* chars = std::any_cast<const char*>(&id)) return *chars != nullptr ? std::string(*chars) : std::string();
  // At most one of these can match, so their order does not matter. Types not listed, such as
  // short or bool, fall through to the end and give no text.
  for (const auto& integer : {IntegerText<int>, IntegerText<long>, IntegerText<long long>, IntegerText<unsigned>,
                              IntegerText<unsigned long>, IntegerText<unsigned long long>}) {
    if (auto text = integer(id)) return text;
  }
  if (const auto* number = std::any_cast<float>(&id)) return RdmNS::RdmBase::FloatToStirng(*number);
  if (const auto* number = std::any_cast<double>(&id)) {
    // to_chars writes the shortest text that reads back as the same double, 0.1 as "0.1". That
    // takes at most 24 characters, so the buffer cannot run out; no terminator is written, hence
    // the explicit end.
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), *number).ptr;
    return std::string(buffer.data(), end);
  }
  return std::nullopt;
}

void SubmitResultPanel::BindButtonEvent() {
  if (Engine::Button* ok = OkBtnBtn.Get()) _okBtnBtnClick = ok->OnClick().Connect([this] { OnOkBtnBtnClick(); });
}

void SubmitResultPanel::OnOkBtnBtnClick() {
  if (isShowIng) Hide();
}

// The base LShow has already run by now, so the state is put back here. With isShowIng false,
// Shown() reports nothing and OK clicks are ignored.
void SubmitResultPanel::Refuse(const std::string& why) {
  Engine::Log::Error("SubmitResultPanel on '" + GetGameObject().Path() + "' was shown with " + why +
                     "; it needs {CurrencyName, SubmitResultType[, id]} and does not appear");
  _shown.reset();
  isShowIng = false;
  GetGameObject().SetActive(false);
}

void SubmitResultPanel::LShow() {
  SubmitResultPanelComponents::LShow();
  // The count is tested before any element is read, and a failed currency cast also leaves type
  // null, so the one test below covers a wrong count and either wrong type.
  const auto* currency = Args.size() == 2 || Args.size() == 3 ? std::any_cast<CurrencyName>(&Args[0]) : nullptr;
  const auto* type = currency != nullptr ? std::any_cast<SubmitResultType>(&Args[1]) : nullptr;
  if (type == nullptr) {
    Refuse(std::to_string(Args.size()) + " arguments of other types");
    return;
  }
  const std::optional<Wording> wording = WordingOf(*type);
  if (!wording) {
    Refuse("the outcome " + std::to_string(static_cast<std::int32_t>(*type)));
    return;
  }
  // A missing or unwritable id does not refuse the box: the success is still shown and the gap
  // logged. For other outcomes a third argument is accepted and ignored.
  std::optional<std::string> id;
  if (*type == SubmitResultType::SubmitSuccess) {
    id = Args.size() == 3 ? IdToText(Args[2]) : std::nullopt;
    if (!id) {
      Engine::Log::Error("SubmitResultPanel on '" + GetGameObject().Path() + "' shows a submission without " +
                         (Args.size() == 3 ? "an id it can write" : "an id") + ": the id line stays hidden");
    }
  }
  _shown = *type;

  const std::size_t look = LookIndex(*currency);
  SubmitLooks::ApplySprite(BackImg(), backSprites, look, "SubmitResultPanel", "backSprites");
  SubmitLooks::ApplySprite(IconImg(), iconSprites, look, "SubmitResultPanel", "iconSprites");
  SubmitLooks::ApplySprite(OkBtnImg(), okSprites, look, "SubmitResultPanel", "okSprites");
  SubmitLooks::ApplyColor(ResultText(), desTextColor, look, "SubmitResultPanel", "desTextColor");
  SubmitLooks::ApplyColor(IdText(), idTextColor, look, "SubmitResultPanel", "idTextColor");

  if (Engine::Text* title = TitleText()) title->SetText(wording->title);
  if (Engine::Text* result = ResultText()) result->SetText(wording->result);
  if (Engine::Text* idLine = IdText()) {
    // Set at every show because the panel is reused: a failure after a success must hide the
    // earlier id. An int 42 passes IdToText as "42" and reads "ID:42".
    idLine->GetGameObject().SetActive(id.has_value());
    if (id) idLine->SetText(std::string(IdPrefix) + *id);
  }
}
