/*
 * Registers a frame hook at construction that hands the client's finished responses over.
 */
#include "platform/net/HttpService.h"

#include "platform/engine/World.h"

namespace Engine::Net {

// The hook captures `this`, so the service must keep its address while connected.
HttpService::HttpService(World& world)
    : _delivery(world.AddFrameHook(FramePhase::Routines, [this] { _client.DeliverCompleted(); }, DeliveryOrder)) {}

}  // namespace Engine::Net
