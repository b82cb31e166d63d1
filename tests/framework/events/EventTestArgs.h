// Argument classes and a recording receiver shared by the event tests.
#pragma once

#include <string>
#include <vector>

#include "framework/events/GlobalEventArgs.h"

namespace EventTests {

class MoneyArgs : public Qorvin::GlobalEventArgs {
 public:
  int Id() const override { return static_cast<int>(Qorvin::GlobalEventConfig::DrawoutMoney); }
  void ClearRef() override {
    amount = 0;
    ++clears;
  }
  int amount = 0;
  int clears = 0;
};

// A class derived from another argument class, with its own id and more to clear: held through
// a MoneyArgs pointer it must still be dispatched, cleared and filed as itself.
class BigMoneyArgs : public MoneyArgs {
 public:
  int Id() const override { return static_cast<int>(Qorvin::GlobalEventConfig::ClickX10); }
  void ClearRef() override {
    MoneyArgs::ClearRef();
    bonus = 0;
  }
  int bonus = 0;
};

class BgArgs : public Qorvin::GlobalEventArgs {
 public:
  int Id() const override { return static_cast<int>(Qorvin::GlobalEventConfig::ChangeBg); }
};

struct Receiver {
  std::string name;
  std::vector<std::string>* calls = nullptr;
  void OnEvent(const void* sender, Qorvin::GlobalEventArgs& e) {
    (void)sender;
    const auto* money = dynamic_cast<MoneyArgs*>(&e);
    calls->push_back(name + ":" + std::to_string(money != nullptr ? money->amount : -1));
  }
  void Other(const void*, Qorvin::GlobalEventArgs&) { calls->push_back(name + ":other"); }
};

}  // namespace EventTests
