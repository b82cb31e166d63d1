/*
 * Serves idle objects by runtime type, and empties or enlarges the ring behind them.
 */
#include "framework/events/ReferenceCollection.h"

#include <utility>

namespace Qorvin {

std::unique_ptr<IReference> ReferenceCollection::Acquire(const Type& type) {
  if (_taken == _released) return type.CreateAs<IReference>();
  return TakeOldest();
}

void ReferenceCollection::Clear() {
  for (auto& slot : _idle) slot.reset();
  _taken = 0;
  _released = 0;
}

void ReferenceCollection::Grow() {
  std::vector<std::unique_ptr<IReference>> grown(_idle.size() * 2);
  const std::size_t count = RefCount();
  // Reads through the old mask: with 8 slots and _taken at 6, counts 6, 7, 8 move from slots 6, 7,
  // 0 to 0, 1, 2.
  for (std::size_t i = 0; i < count; ++i) grown[i] = std::move(SlotAt(_taken + i));
  _idle = std::move(grown);
  _mask = _idle.size() - 1;
  _taken = 0;
  _released = count;
}

}  // namespace Qorvin
