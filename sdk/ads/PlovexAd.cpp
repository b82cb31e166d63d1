/*
 * Keeps the shared ad interface behind a mutex and creates it lazily. The lock covers making or
 * replacing the pointer, not the use of the reference handed out, so SetInstance must not run
 * while a caller still uses one.
 */
#include "sdk/ads/PlovexAd.h"

#include "sdk/ads/MediationAdapter.h"

#include <mutex>

namespace PlovexNS {
namespace {

std::mutex adLock;
std::shared_ptr<AdapterInterface>& Instance() {
  static std::shared_ptr<AdapterInterface> adapter;
  return adapter;
}

}  // namespace

AdapterInterface& PlovexAd::instance() {
  std::lock_guard lock(adLock);
  if (!Instance()) Instance() = AdapterFactory::GetAdapter();
  return *Instance();
}

void PlovexAd::SetInstance(std::shared_ptr<AdapterInterface> adapter) {
  std::lock_guard lock(adLock);
  Instance() = std::move(adapter);
}

std::shared_ptr<AdapterInterface> AdapterFactory::GetAdapter() { return std::make_shared<MediationAdapter>(); }

}  // namespace PlovexNS
