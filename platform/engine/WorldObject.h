// The common base of everything a Handle can point to (scene objects and components). It only
// carries the {slot, generation} pair the world assigned; the world owns every WorldObject. Their
// memory comes from the object blocks (ObjectMemory.h), reused by size once destroyed.
#pragma once

#include <cstdint>

#include "platform/engine/ObjectMemory.h"

namespace Engine {

class WorldObject : public Detail::ObjectBlockAllocated {
 public:
  WorldObject(const WorldObject&) = delete;
  WorldObject& operator=(const WorldObject&) = delete;
  virtual ~WorldObject() = default;

  // True for scene objects (false for components): the world's destroy queue asks this for
  // every entry, without a cast.
  virtual bool IsGameObject() const { return false; }

  std::uint32_t HandleSlot() const { return _slot; }
  // 0 while the object is not registered with a world (then no handle resolves to it).
  std::uint64_t HandleGeneration() const { return _generation; }

 protected:
  WorldObject() = default;

 private:
  friend class World;
  std::uint32_t _slot = 0;
  std::uint64_t _generation = 0;
};

}  // namespace Engine
