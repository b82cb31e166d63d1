/*
 * Carries routines from any thread to the main thread through one process-wide queue guarded by a
 * mutex. Awake claims the queue for the first component, Enqueue adds factories while an owner
 * exists, and the owner's Update takes the whole batch and starts it. OnDestroy gives the queue up
 * and drops what has not started.
 */
#include "sdk/ads/MainThreadDispatcher.h"

#include "platform/log/Log.h"
#include "platform/routine/RoutineRunner.h"

#include <mutex>
#include <stdexcept>
#include <vector>

namespace PlovexNS {
namespace {

struct Queue {
  std::mutex mutex;
  const MainThreadDispatcher* owner = nullptr;
  std::vector<MainThreadDispatcher::RoutineFactory> pending;
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

}  // namespace

void MainThreadDispatcher::Enqueue(RoutineFactory factory) {
  Queue& queue = TheQueue();
  std::lock_guard lock(queue.mutex);
  // Checked under the lock OnDestroy also takes, so no entry can slip in after the owner has
  // cleared the queue.
  if (queue.owner == nullptr) {
    throw std::logic_error("no main-thread dispatcher exists: add a MainThreadDispatcher to the scene first");
  }
  queue.pending.push_back(std::move(factory));
}

bool MainThreadDispatcher::Exists() {
  Queue& queue = TheQueue();
  std::lock_guard lock(queue.mutex);
  return queue.owner != nullptr;
}

std::size_t MainThreadDispatcher::Pending() {
  Queue& queue = TheQueue();
  std::lock_guard lock(queue.mutex);
  return queue.pending.size();
}

void MainThreadDispatcher::Awake() {
  Queue& queue = TheQueue();
  std::lock_guard lock(queue.mutex);
  if (queue.owner == nullptr) queue.owner = this;
}

void MainThreadDispatcher::Update() {
  std::vector<RoutineFactory> ready;
  {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    if (queue.owner != this) return;
    // Swapping the batch out lets the factories run without the lock. A factory may therefore call
    // Enqueue without deadlock, and its entry waits for the next Update.
    ready.swap(queue.pending);
  }
  for (RoutineFactory& factory : ready) {
    // One failing entry must not take the rest of the frame's queue with it.
    try {
      Engine::StartRoutine(*this, factory());
    } catch (const std::exception& e) {
      Engine::Log::Error(std::string("ss: a dispatched routine failed to start: ") + e.what());
    }
  }
}

void MainThreadDispatcher::OnDestroy() {
  Queue& queue = TheQueue();
  std::lock_guard lock(queue.mutex);
  if (queue.owner != this) return;
  queue.owner = nullptr;
  queue.pending.clear();
}

}  // namespace PlovexNS
