// The per-currency panel registry over a small hierarchy made in code: a wallet-like and a
// popup-like panel class, marked per currency, some inactive.
#include "reward/redeem/RdmReUsePanelMark.h"
#include "reward/redeem/RdmReusePanelManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "ui/panels/UIPanel.h"

#include <gtest/gtest.h>

// The two probe types add nothing to UIPanel, so a lookup can tell them apart by class alone. The
// tests also find them by the text of the class name, so renaming one means changing those strings
// too.
class ReuseProbeWallet : public Nubo::UIPanel {};
class ReuseProbePopup : public Nubo::UIPanel {};

namespace {

using Engine::GameObject;

class RdmReusePanelManagerTest : public ::testing::Test {
 protected:
  // The recent log outlives a single test, so it is emptied here to keep an earlier test's message
  // from satisfying RecentContains.
  void SetUp() override { Engine::Log::ClearRecent(); }

  // Puts the currency mark and the panel on the same object, which hangs directly under root when
  // no parent is given. Nothing is registered here: the tests add the manager to root after their
  // panels are in place.
  template <class Panel>
  Panel& Place(const std::string& name, CurrencyName currency, bool active, GameObject* parent = nullptr) {
    GameObject& object = GameObject::Create(name);
    object.SetParent(parent != nullptr ? parent : root);
    object.SetActive(active);
    object.AddComponent<RdmReUsePanelMark>().currencyName = currency;
    return object.AddComponent<Panel>();
  }

  Engine::World world;
  // Declared after world because members are initialized in declaration order, so the world exists
  // before this object is created.
  GameObject* root = &GameObject::Create("RdmReusePanels");
};

TEST_F(RdmReusePanelManagerTest, HandsOutTheInstanceOfEachTypeAndCurrencyInactiveOnesIncluded) {
  auto& usdWallet = Place<ReuseProbeWallet>("UsdWallet", CurrencyName::USD, false);
  GameObject& group = GameObject::Create("Hidden group");
  group.SetParent(root);
  // The Amazon wallet below is active itself but sits under this inactive group, while the USD
  // wallet is switched off directly. The lookup has to reach both kinds of hidden panel.
  group.SetActive(false);
  auto& amazonWallet = Place<ReuseProbeWallet>("AmazonWallet", CurrencyName::Amazon, true, &group);
  auto& usdPopup = Place<ReuseProbePopup>("UsdPopup", CurrencyName::USD, false);
  root->AddComponent<RdmReusePanelManager>();

  EXPECT_EQ(&RdmReusePanelManager::GetPanel<ReuseProbeWallet>(CurrencyName::USD), &usdWallet);
  EXPECT_EQ(&RdmReusePanelManager::GetPanel<ReuseProbeWallet>(CurrencyName::Amazon), &amazonWallet);
  EXPECT_EQ(&RdmReusePanelManager::GetPanel("ReuseProbePopup", CurrencyName::USD), &usdPopup);
  EXPECT_TRUE(RdmReusePanelManager::HasPanel("ReuseProbePopup", CurrencyName::USD));
  // No GIFT popup was placed. HasPanel answers false for a missing pair, while GetPanel throws for
  // one.
  EXPECT_FALSE(RdmReusePanelManager::HasPanel("ReuseProbePopup", CurrencyName::GIFT));
  EXPECT_THROW(RdmReusePanelManager::GetPanel<ReuseProbePopup>(CurrencyName::Amazon), Nubo::PanelLookupError);
  EXPECT_THROW(RdmReusePanelManager::GetPanel("NoSuchPanel", CurrencyName::USD), Nubo::PanelLookupError);
}

TEST_F(RdmReusePanelManagerTest, AnyShowingInstanceOfATypeCountsAsShowing) {
  auto& usd = Place<ReuseProbePopup>("UsdPopup", CurrencyName::USD, false);
  auto& amazon = Place<ReuseProbePopup>("AmazonPopup", CurrencyName::Amazon, false);
  root->AddComponent<RdmReusePanelManager>();
  EXPECT_FALSE(RdmReusePanelManager::IsPanelShowing<ReuseProbePopup>());
  // The instance placed second is the one shown, so a check that stopped at the first popup would
  // miss it.
  amazon.Show({});
  EXPECT_TRUE(RdmReusePanelManager::IsPanelShowing<ReuseProbePopup>()) << "USD hidden, Amazon showing";
  EXPECT_EQ(RdmReusePanelManager::FindShowingPanel("ReuseProbePopup"), &amazon);
  EXPECT_FALSE(RdmReusePanelManager::IsPanelShowing<ReuseProbeWallet>()) << "a type without instances";
  // The showing instance is swapped, so the search has to follow the panels' present state and not
  // an earlier answer.
  amazon.Hide({});
  usd.Show({});
  EXPECT_EQ(RdmReusePanelManager::FindShowingPanel("ReuseProbePopup"), &usd);
}

TEST_F(RdmReusePanelManagerTest, ASecondInstanceForOneCurrencyIsLoggedAndTheFirstKept) {
  auto& first = Place<ReuseProbePopup>("First", CurrencyName::GIFT, false);
  Place<ReuseProbePopup>("Second", CurrencyName::GIFT, false);
  root->AddComponent<RdmReusePanelManager>();
  EXPECT_EQ(&RdmReusePanelManager::GetPanel<ReuseProbePopup>(CurrencyName::GIFT), &first);
  EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Error, "a second ReuseProbePopup for GIFT"));
}

// Root exists but carries no manager, so the static calls run without an instance: the question
// answers false and the lookup throws.
TEST_F(RdmReusePanelManagerTest, WithoutAManagerNothingIsFoundAndLookupsThrow) {
  EXPECT_EQ(RdmReusePanelManager::Instance(), nullptr);
  EXPECT_FALSE(RdmReusePanelManager::IsPanelShowing("ReuseProbePopup"));
  EXPECT_THROW(RdmReusePanelManager::GetPanel("ReuseProbePopup", CurrencyName::USD), Nubo::PanelLookupError);
}

}  // namespace
