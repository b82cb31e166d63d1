// The address form of prize deliveries in the game scene's setup.
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIScreen.h"
#include "reward/cards/RdmRedeemManager.h"
#include "reward/redeem/RdmSdkManager.h"
#include "tests/reward/submit/SubmitScene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <any>
#include <array>
#include <string>
#include <vector>

namespace SubmitTests {
namespace {

using SubmitAddressInfoPanelTest = SubmitScene;

// The six fields in the order the form stores them.
std::array<Engine::InputField*, 6> Fields(SubmitAddressInfoPanel& form) {
  // The position is the contract here: Type, Complete and MissingCase all index this array, so 0
  // is the name, 1 the phone, 2 the email, 3 and 4 the address lines and 5 the city.
  return {form.NameInputInput(),         form.PhoneNumberInputInput(),  form.EmailInputInput(),
          form.AddressLine1InputInput(), form.AddressLine2InputInput(), form.CityInputInput()};
}

// Sets the texts directly, with no taps, keyboard or frames, so a test that needs the UI to catch
// up calls Run afterwards.
void Type(SubmitAddressInfoPanel& form, const std::array<const char*, 6>& texts) {
  const auto fields = Fields(form);
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->SetText(texts[i]);
}

// The spaces around the name and after the city matter: they show that a stored address is not
// trimmed.
constexpr std::array<const char*, 6> Complete{" Ann Lee ", "+1 555 0100", "ann@example.org",
                                              "12 Harbour Road", "Flat 3", "Portsmouth "};

// The listener keeps a reference to hides, so the vector has to outlive every hide of this
// showing.
SubmitAddressInfoPanel& ShowAddressForm(std::vector<std::any>& hides) {
  SubmitAddressInfoPanel& form = SubmitAddressInfoPanel::ShowPanel();
  form.OnPanelHide([&hides](const std::any& arg) { hides.push_back(arg); });
  return form;
}

// Stored as typed, in the form's order, and the opener hears true.
TEST_F(SubmitAddressInfoPanelTest, ACompleteAddressIsStoredAsTypedAndHandsTrue) {
  std::vector<std::any> hides;
  SubmitAddressInfoPanel& form = ShowAddressForm(hides);
  for (Engine::InputField* field : Fields(form)) EXPECT_EQ(field->GetText(), "") << "a fresh install stores nulls";
  Run(0.1f);
  // Only the name goes through a real tap and the keyboard; the other five are set directly, since
  // one field is enough to cover that path.
  TypeInto(*form.NameInputInput(), Complete[0]);
  for (std::size_t i = 1; i < Complete.size(); ++i) Fields(form)[i]->SetText(Complete[i]);
  Tap(form.SubmitBtnBtn->GetGameObject());

  EXPECT_FALSE(form.isShowIng);
  ASSERT_EQ(hides.size(), 1u);
  // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
  // argument ends the test here, before the value is read.
  ASSERT_NE(std::any_cast<bool>(&hides[0]), nullptr);
  EXPECT_TRUE(std::any_cast<bool>(hides[0]));
  EXPECT_FALSE(ResultBox().isShowIng);
  // Parsing first makes the comparison independent of the key order and spacing of the stored
  // text. Text that is not JSON would throw.
  const nlohmann::json stored = nlohmann::json::parse(Engine::Prefs::GetString(RdmRedeemManager::AddressJsonPrefKey));
  EXPECT_EQ(stored, nlohmann::json({{"name", " Ann Lee "},
                                    {"phoneNumber", "+1 555 0100"},
                                    {"email", "ann@example.org"},
                                    {"addressLine1", "12 Harbour Road"},
                                    {"addressLine2", "Flat 3"},
                                    {"city", "Portsmouth "}}));

  // The next showing shows what was stored.
  ShowAddressForm(hides);
  // The reference from the first showing is read again, so this relies on ShowPanel bringing back
  // the same panel.
  const auto fields = Fields(form);
  for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i]->GetText(), Complete[i]) << i;
}

// One way to spoil a complete address: field is an index into Fields and text replaces what was
// typed there.
struct MissingCase {
  std::size_t field;
  const char* text;
};

class IncompleteAddress : public SubmitScene, public ::testing::WithParamInterface<MissingCase> {};

// Any field left blank refuses the whole address with the GIFT look's result box, and nothing
// is stored; the form stays open.
TEST_P(IncompleteAddress, IsRefusedAndNothingIsStored) {
  std::vector<std::any> hides;
  SubmitAddressInfoPanel& form = ShowAddressForm(hides);
  // The store is compared with its own earlier content, so the test needs no assumption about what
  // a fresh store holds.
  const std::string before = Engine::Prefs::GetString(RdmRedeemManager::AddressJsonPrefKey);
  Type(form, Complete);
  // Overwrites a single field of an otherwise complete form, so that field alone can be the cause
  // of the refusal.
  Fields(form)[GetParam().field]->SetText(GetParam().text);
  Run(0.1f);
  Tap(form.SubmitBtnBtn->GetGameObject());

  SubmitResultPanel& box = ResultBox();
  ASSERT_TRUE(box.isShowIng);
  EXPECT_EQ(box.Shown(), SubmitResultType::AddressError);
  EXPECT_EQ(box.TitleText()->GetText(), "ERROR");
  EXPECT_EQ(box.ResultText()->GetText(), "Please make sure your information is correct.");
  EXPECT_EQ(box.BackImg()->Sprite(), box.backSprites.at(2));
  EXPECT_TRUE(form.isShowIng);
  EXPECT_TRUE(hides.empty());
  EXPECT_EQ(Engine::Prefs::GetString(RdmRedeemManager::AddressJsonPrefKey), before);
}

// Covers empty text in the second address line and the email, spaces in the city and a tab in the
// name. Text of white space alone counts as blank, although the spaces around real text are kept.
INSTANTIATE_TEST_SUITE_P(AddressForm, IncompleteAddress,
                         ::testing::Values(MissingCase{4, ""}, MissingCase{5, "   "}, MissingCase{0, "\t"},
                                           MissingCase{2, ""}));

// Only the fields a player can see count: a hidden second address line may stay empty.
TEST_F(SubmitAddressInfoPanelTest, AHiddenFieldIsNotRequired) {
  std::vector<std::any> hides;
  SubmitAddressInfoPanel& form = ShowAddressForm(hides);
  Type(form, Complete);
  form.AddressLine2InputInput()->SetText("");
  // The same empty second line is refused while visible, as MissingCase{4, ""} shows, so hiding
  // the field is what makes the difference.
  form.AddressLine2InputInput()->GetGameObject().SetActive(false);
  form.OnSubmitBtnBtnClick();
  EXPECT_FALSE(ResultBox().isShowIng);
  ASSERT_EQ(hides.size(), 1u);
  // The field has to hold empty text: an optional without a value would not compare equal to "".
  EXPECT_EQ(RdmRedeemManager::Instance()->Address().addressLine2, "");
}

// The form is filled in completely first, so nothing but the way it was closed can keep the
// address from being stored. The opener tells the two endings apart by the argument: an empty any
// here, a bool after a submission.
TEST_F(SubmitAddressInfoPanelTest, CloseHandsNothingAndStoresNothing) {
  std::vector<std::any> hides;
  SubmitAddressInfoPanel& form = ShowAddressForm(hides);
  Type(form, Complete);
  Run(0.1f);
  Tap(form.CloseBtnBtn->GetGameObject());
  EXPECT_FALSE(form.isShowIng);
  ASSERT_EQ(hides.size(), 1u);
  EXPECT_FALSE(hides[0].has_value());
  EXPECT_FALSE(RdmRedeemManager::Instance()->Address().name.has_value());
}

// A screen as width and height, and the scale expected on both axes of the form's box.
struct RatioCase {
  Engine::Vector2 screen;
  float scale;
};

class AddressFormOnScreens : public SubmitScene, public ::testing::WithParamInterface<RatioCase> {};

// Squat screens (height / width below 1.44) get the box at 0.8 from its creation on.
TEST_P(AddressFormOnScreens, ScalesItsBoxOnSquatScreens) {
  // SetUp has already run at 1080 x 1920, so the new size is set and the manager reset before the
  // form is shown for the first time.
  Engine::UIScreen::SetSize(GetParam().screen);
  RdmSdkManager::ResetForNewRun();
  std::vector<std::any> hides;
  SubmitAddressInfoPanel& form = ShowAddressForm(hides);
  const Engine::GameObject& back = form.BackImg()->GetGameObject();
  EXPECT_FLOAT_EQ(back.LocalScale().x, GetParam().scale);
  EXPECT_FLOAT_EQ(back.LocalScale().y, GetParam().scale);
  form.OnCloseBtnBtnClick();
  // A second showing must leave the scale alone: applied again to itself, 0.8 would become 0.64.
  ShowAddressForm(hides);
  EXPECT_FLOAT_EQ(back.LocalScale().x, GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(AddressForm, AddressFormOnScreens,
                         ::testing::Values(RatioCase{{1536.f, 2048.f}, 0.8f}, RatioCase{{1000.f, 1430.f}, 0.8f},
                                           RatioCase{{1000.f, 1440.f}, 1.f}, RatioCase{{1080.f, 1920.f}, 1.f}));

}  // namespace
}  // namespace SubmitTests
