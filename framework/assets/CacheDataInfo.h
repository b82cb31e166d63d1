// One entry of the asset cache: the asset (possibly none: failed loads are cached too), the path
// it was loaded under and when it was last loaded or hit (real seconds since start).
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Assets.h"

namespace Qorvin {

struct CacheDataInfo {
  float StartTick = 0.0f;
  std::shared_ptr<const Engine::Asset> CacheObj;
  std::string CacheName;
};

}  // namespace Qorvin
