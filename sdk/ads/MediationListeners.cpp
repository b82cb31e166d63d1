/*
 * Each handler turns one ad callback into up to three effects: a debug log line, an analytics
 * record and a call on the game's listener. The first two are made before the handler returns; the
 * third goes through CallGame, which queues a closure on MainThreadDispatcher and lets a routine
 * wait a frame before the call. Load results and the interstitial's show failure stop short of the
 * game. The reward's play failure and both closes reach the game without an analytics record.
 */
#include "sdk/ads/MediationListeners.h"

#include "platform/routine/Awaitables.h"
#include "sdk/ads/MainThreadDispatcher.h"
#include "sdk/ads/Plovex.h"
#include "sdk/ads/PlovexBase.h"
#include "sdk/ads/PlovexEvent.h"

namespace PlovexNS {
namespace {

// Takes the call by value so that it lives in the coroutine's own frame; a reference would dangle
// after the wait, when the code that started the routine has long returned.
Engine::Routine NextFrameThen(std::function<void()> call) {
  co_await Engine::NextFrame();
  call();
}

}  // namespace

// Only a weak pointer travels with the queued call, so the call neither keeps the base alive nor
// touches a destroyed one; it is skipped instead. weak_from_this gives an empty pointer unless a
// shared_ptr owns the object, so a base created any other way would never reach the game.
template <class Call>
void BaseRewardListener::CallGame(Call call) {
  // A local class of a member function has that function's access rights, which lets Run read the
  // private _listener of the base it is given.
  struct Invoker {
    static void Run(BaseRewardListener& base, const Call& call) {
      // _listener is read at this late point, not when the callback arrives. That keeps the plain
      // shared_ptr off the network's thread, where a read could race with SetListener.
      if (base._listener) call(*base._listener);
    }
  };
  std::weak_ptr<BaseRewardListener> self = weak_from_this();
  MainThreadDispatcher::Enqueue([self, call]() {
    // The queued item is a function that makes the routine, so the coroutine is created when the
    // dispatcher calls it and not on the callback's thread.
    return NextFrameThen([self, call] {
      // The locked pointer holds the base for the length of the call, so a listener that releases
      // the last other reference to it cannot destroy it midway.
      if (auto live = self.lock()) Invoker::Run(*live, call);
    });
  });
}

// Takes the same path as the reward version and likewise needs a shared_ptr to own the base; only
// the listener's type differs.
template <class Call>
void BaseIntersitialListener::CallGame(Call call) {
  struct Invoker {
    static void Run(BaseIntersitialListener& base, const Call& call) {
      if (base._listener) call(*base._listener);
    }
  };
  std::weak_ptr<BaseIntersitialListener> self = weak_from_this();
  MainThreadDispatcher::Enqueue([self, call]() {
    return NextFrameThen([self, call] {
      if (auto live = self.lock()) Invoker::Run(*live, call);
    });
  });
}

void BaseRewardListener::onRewardedVideoAdLoaded(const std::string& unitId) {
  PlovexBase::Log("[BaseRewardListener]Reward had load " + unitId);
  Plovex::Log(PlovexEvent::BuildAdLoad(PlovexAdType::reward, unitId));
}

void BaseRewardListener::onRewardedVideoAdLoadFail(const std::string& unitId, const std::string& code,
                                                   const std::string& message) {
  PlovexBase::Log("[BaseRewardListener]onRewardedVideoAdLoadFail " + unitId + " " + code + " " + message);
  Plovex::Log(PlovexEvent::BuildAdLoadFail(PlovexAdType::reward, unitId, code, message));
}

void BaseRewardListener::onRewardedVideoAdPlayFail(const std::string& unitId, const std::string& code,
                                                   const std::string& message) {
  PlovexBase::Log("[BaseRewardListener]Reward play fail!" + unitId);
  // The strings are captured by value: the references belong to the caller and may be gone when
  // the game is called.
  CallGame([unitId, code, message](PlovexRewardedVideoListener& game) {
    game.onRewardedVideoAdPlayFail(unitId, code, message);
  });
}

// callbackInfo must not be null, because the deferred call dereferences it without a check.
void BaseRewardListener::onRewardedVideoAdPlayStart(const std::string& unitId,
                                                    std::shared_ptr<const CallbackInfo> callbackInfo) {
  PlovexBase::Log("[BaseRewardListener]Reward play start!" + unitId);
  // The record builder gets a raw pointer, valid here because the parameter holds a share. The
  // closure below captures the shared_ptr itself, which keeps the info alive until the game has
  // been called.
  Plovex::Log(PlovexEvent::BuildAdShow(PlovexAdType::reward, unitId, callbackInfo.get()));
  CallGame([unitId, callbackInfo](PlovexRewardedVideoListener& game) {
    game.onRewardedVideoAdPlayStart(unitId, *callbackInfo);
  });
}

void BaseRewardListener::onRewardedVideoAdPlayClicked(const std::string& unitId,
                                                      std::shared_ptr<const CallbackInfo> callbackInfo) {
  PlovexBase::Log("[BaseRewardListener]Reward play click!" + unitId);
  Plovex::Log(PlovexEvent::BuildAdClick(PlovexAdType::reward, unitId, callbackInfo.get()));
  CallGame([unitId, callbackInfo](PlovexRewardedVideoListener& game) {
    game.onRewardedVideoAdPlayClicked(unitId, *callbackInfo);
  });
}

// isReward is captured by value, so the game gets the flag as it stood at the close, whatever
// happens to the controller's own flag during the wait.
void BaseRewardListener::onRewardedVideoAdPlayClosed(const std::string& unitId, bool isReward,
                                                     std::shared_ptr<const CallbackInfo> callbackInfo) {
  PlovexBase::Log("[BaseRewardListener]Reward play close!" + unitId + " " + (isReward ? "True" : "False"));
  CallGame([unitId, isReward, callbackInfo](PlovexRewardedVideoListener& game) {
    game.onRewardedVideoAdPlayClosed(unitId, isReward, *callbackInfo);
  });
}

void BaseIntersitialListener::onInterstitialAdLoad(const std::string& unitId) {
  PlovexBase::Log("[BaseIntersitialListener]Interstitial ad load!" + unitId);
  Plovex::Log(PlovexEvent::BuildAdLoad(PlovexAdType::interstitial, unitId));
}

void BaseIntersitialListener::onInterstitialAdLoadFail(const std::string& unitId, const std::string& code,
                                                       const std::string& message) {
  PlovexBase::Log("[BaseIntersitialListener]onInterstitialAdLoadFail " + unitId + " " + code + " " + message);
  Plovex::Log(PlovexEvent::BuildAdLoadFail(PlovexAdType::interstitial, unitId, code, message));
}

void BaseIntersitialListener::onInterstitialAdShow(const std::string& unitId,
                                                   std::shared_ptr<const CallbackInfo> callbackInfo) {
  PlovexBase::Log("[BaseIntersitialListener]Interstitial ad show!" + unitId);
  Plovex::Log(PlovexEvent::BuildAdShow(PlovexAdType::interstitial, unitId, callbackInfo.get()));
  CallGame([unitId, callbackInfo](PlovexInterstitialAdListener& game) {
    game.onInterstitialAdShow(unitId, *callbackInfo);
  });
}

void BaseIntersitialListener::onInterstitialAdFailedToShow(const std::string& unitId) {
  PlovexBase::Log("[BaseIntersitialListener]Interstitial ad show fail!" + unitId);
}

void BaseIntersitialListener::onInterstitialAdClose(const std::string& unitId,
                                                    std::shared_ptr<const CallbackInfo> callbackInfo) {
  PlovexBase::Log("[BaseIntersitialListener]Interstitial ad close!");
  CallGame([unitId, callbackInfo](PlovexInterstitialAdListener& game) {
    game.onInterstitialAdClose(unitId, *callbackInfo);
  });
}

// Both banner handlers finish their work before they return, so this base defers nothing and needs
// no weak pointer to itself.
void BaseBannerListener::onAdLoad(const std::string& unitId) {
  PlovexBase::Log("[BaseBannerListener]banner ad load!");
  Plovex::Log(PlovexEvent::BuildAdLoad(PlovexAdType::banner, unitId));
}

void BaseBannerListener::onAdLoadFail(const std::string& unitId, const std::string& code, const std::string& message) {
  PlovexBase::Log("[BaseBannerListener]banner ad load fail " + unitId + " " + code + " " + message);
  Plovex::Log(PlovexEvent::BuildAdLoadFail(PlovexAdType::banner, unitId, code, message));
}

}  // namespace PlovexNS
