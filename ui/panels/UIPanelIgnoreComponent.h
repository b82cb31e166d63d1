// Marker for the components-class generator: the scene object carrying it, and its whole subtree,
// give no members. Nothing reads it at run time.
#pragma once

#include "platform/engine/Component.h"

namespace Nubo {

class UIPanelIgnoreComponent : public Engine::Component {};

}  // namespace Nubo
