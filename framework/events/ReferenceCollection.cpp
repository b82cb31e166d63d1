#include "framework/events/ReferenceCollection.h"

#include <utility>

namespace Qorvin {

std::unique_ptr<IReference> ReferenceCollection::Acquire(const Type& type) {
  if (_referenceQueue.Empty()) return type.CreateAs<IReference>();
  return _referenceQueue.Pop();
}

void ReferenceCollection::Clear() { _referenceQueue.Clear(); }

}  // namespace Qorvin
