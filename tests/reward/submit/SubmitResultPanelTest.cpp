// The result box: the five outcomes' wording, the three looks and the id line.
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/reward/submit/SubmitScene.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <string>

namespace SubmitTests {
namespace {

using SubmitResultPanelTest = SubmitScene;

// What the box must show for one outcome; idShown tells whether the id line is visible as well.
struct OutcomeCase {
  SubmitResultType type;
  const char* title;
  const char* result;
  bool idShown;
};

class ResultOutcomes : public SubmitScene, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(ResultOutcomes, ShowTheirTitleResultAndOnlyASuccessItsId) {
  const OutcomeCase& c = GetParam();
  // The id is handed over for every outcome, so a hidden id line comes from the outcome and not
  // from a missing argument.
  SubmitResultPanel& box = SubmitResultPanel::ShowPanel(CurrencyName::USD, c.type, std::int32_t{1767225600});
  ASSERT_TRUE(box.isShowIng);
  EXPECT_EQ(box.Shown(), c.type);
  EXPECT_EQ(box.TitleText()->GetText(), c.title);
  EXPECT_EQ(box.ResultText()->GetText(), c.result);
  EXPECT_EQ(box.IdText()->GetGameObject().ActiveSelf(), c.idShown);
  // The text of a hidden id line is left unchecked, as no player sees it.
  if (c.idShown) {
    EXPECT_EQ(box.IdText()->GetText(), "ID:1767225600");
  }
}

// Three outcomes share the title ERROR and differ only in the result line, so both texts are
// needed to tell the cases apart.
INSTANTIATE_TEST_SUITE_P(
    ResultBox, ResultOutcomes,
    ::testing::Values(OutcomeCase{SubmitResultType::EmailError, "ERROR", "Email address error.", false},
                      OutcomeCase{SubmitResultType::AccountError, "ERROR", "Account error.", false},
                      OutcomeCase{SubmitResultType::SubmitSuccess, "SUBMITTED",
                                  "Your redeem request has been submitted.", true},
                      OutcomeCase{SubmitResultType::SubmitFailed, "FAIL TO SUBMIT", "Server not responding.", false},
                      OutcomeCase{SubmitResultType::AddressError, "ERROR",
                                  "Please make sure your information is correct.", false},
                      OutcomeCase{SubmitResultType::SubmitPending, "IN REVIEW",
                                  "Your request may still be reviewed. Try again later.", false}));

// USD look 0, Amazon look 1, GIFT look 2; a later showing takes its own look back.
TEST_F(SubmitResultPanelTest, EachCurrencyHasItsLook) {
  struct LookCase {
    CurrencyName currency;
    std::size_t look;
    const char* suffix;
  };
  // USD comes first and last, so the final round would catch any sprite or colour left over from
  // the GIFT look.
  for (const LookCase& c : {LookCase{CurrencyName::USD, 0, "_USD"}, LookCase{CurrencyName::Amazon, 1, "_Amazon"},
                            LookCase{CurrencyName::GIFT, 2, "_GIFT"}, LookCase{CurrencyName::USD, 0, "_USD"}}) {
    SCOPED_TRACE(std::string(ToName(c.currency)));
    EXPECT_EQ(SubmitResultPanel::LookIndex(c.currency), c.look);
    SubmitResultPanel& box = SubmitResultPanel::ShowPanel(c.currency, SubmitResultType::SubmitSuccess, std::string("7"));
    EXPECT_EQ(box.BackImg()->Sprite(), box.backSprites.at(c.look));
    EXPECT_EQ(box.IconImg()->Sprite(), box.iconSprites.at(c.look));
    EXPECT_EQ(box.OkBtnImg()->Sprite(), box.okSprites.at(c.look));
    EXPECT_EQ(box.ResultText()->color, box.desTextColor.at(c.look));
    EXPECT_EQ(box.IdText()->color, box.idTextColor.at(c.look));
    // Matching the box's own lists proves only that the index was right. The name's suffix also
    // proves that the lists hold the art of the right currency at that index.
    for (const Engine::Image* image : {box.BackImg(), box.IconImg(), box.OkBtnImg()}) {
      ASSERT_NE(image->Sprite(), nullptr);
      EXPECT_TRUE(image->Sprite()->Name().ends_with(c.suffix)) << image->Sprite()->Name();
    }
    // Hides the box so that the next round starts from a closed one.
    box.OnOkBtnBtnClick();
  }
}

// The id is whatever the opener has: the server's timestamp, a prize screen's text.
TEST_F(SubmitResultPanelTest, TheIdIsWrittenAsText) {
  struct IdCase {
    std::any id;
    const char* shown;
  };
  // Each entry puts a different type into the any: two integer widths, a std::string, a plain
  // const char* from the literal, and a float. An empty string is still an id, so its line stays
  // visible as "ID:".
  const IdCase cases[] = {{std::int32_t{1767225600}, "ID:1767225600"},
                          {std::int64_t{-42}, "ID:-42"},
                          {std::string("PZ-0042"), "ID:PZ-0042"},
                          {"A7", "ID:A7"},
                          {std::string(), "ID:"},
                          {2.5f, "ID:2.5"}};
  // The box is not hidden between rounds, so each showing also has to replace the id of the one
  // before it.
  for (const IdCase& c : cases) {
    SubmitResultPanel& box = SubmitResultPanel::ShowPanel(CurrencyName::GIFT, SubmitResultType::SubmitSuccess, c.id);
    EXPECT_EQ(box.IdText()->GetText(), c.shown);
    EXPECT_TRUE(box.IdText()->GetGameObject().ActiveSelf());
  }
  // A success whose id the box cannot write still reports the success, without an id line.
  struct Opaque {};
  // Opaque is local to this test, so the box cannot have a conversion for it. The id line was
  // visible after the loop, which makes its absence here a real change.
  SubmitResultPanel& box = SubmitResultPanel::ShowPanel(CurrencyName::USD, SubmitResultType::SubmitSuccess, Opaque{});
  EXPECT_EQ(box.Shown(), SubmitResultType::SubmitSuccess);
  EXPECT_FALSE(box.IdText()->GetGameObject().ActiveSelf());
  EXPECT_TRUE(Engine::Log::RecentContains("without an id it can write"));
}

// Goes through the pointer instead of calling the click handler, so the button's place on the
// screen and its wiring are covered too. The counter shows that one tap hides the box once.
TEST_F(SubmitResultPanelTest, OkHidesTheBoxThroughARealTap) {
  // No id is passed: the argument is optional, and this outcome shows none.
  SubmitResultPanel& box = SubmitResultPanel::ShowPanel(CurrencyName::Amazon, SubmitResultType::SubmitFailed);
  int hides = 0;
  box.OnPanelHide([&hides](const std::any&) { ++hides; });
  Run(0.1f);
  Tap(box.OkBtnBtn->GetGameObject());
  EXPECT_FALSE(box.isShowIng);
  EXPECT_FALSE(box.GetGameObject().ActiveSelf());
  EXPECT_EQ(hides, 1);
}

TEST_F(SubmitResultPanelTest, ArgumentsOfAnotherShapeAreLoggedAndTheBoxStaysHidden) {
  SubmitResultPanel& box = ResultBox();
  // In order: the outcome is missing, the currency is text instead of the enum, the outcome is a
  // plain int, and the outcome has the right type but a value outside the known ones. An any
  // matches only the exact type, so the int 2 is no SubmitResultType.
  const std::vector<std::vector<std::any>> shapes{
      {std::any(CurrencyName::USD)},
      {std::any(std::string("USD")), std::any(SubmitResultType::EmailError)},
      {std::any(CurrencyName::USD), std::any(2)},
      {std::any(CurrencyName::USD), std::any(static_cast<SubmitResultType>(9))},
  };
  for (const auto& args : shapes) {
    // The raw list goes straight to Show, which has to check it before it changes anything on the
    // box.
    box.Show(args);
    EXPECT_FALSE(box.isShowIng) << args.size();
    EXPECT_FALSE(box.GetGameObject().ActiveSelf());
    // A refused call must not leave an outcome behind either, or Shown would report something that
    // never appeared.
    EXPECT_FALSE(box.Shown().has_value());
  }
  // The first message covers arguments of the wrong shape, the second names the number of an
  // unknown outcome.
  EXPECT_TRUE(Engine::Log::RecentContains("it needs {CurrencyName, SubmitResultType[, id]} and does not appear"));
  EXPECT_TRUE(Engine::Log::RecentContains("the outcome 9"));
}

}  // namespace
}  // namespace SubmitTests
