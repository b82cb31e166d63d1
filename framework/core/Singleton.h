// Base for plain (non-component) singletons: Instance() builds T on first use with its parameterless
// constructor (which may be private when T befriends Singleton<T>) and keeps it for the process.
// Safe to call from any thread: racing first callers get one instance.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace Qorvin {

template <typename T>
class Singleton {
 public:
  static T& Instance() {
    T* instance = _instance.load(std::memory_order_acquire);
    if (instance == nullptr) {
      std::lock_guard guard(SyncObject);
      instance = _instance.load(std::memory_order_relaxed);
      if (instance == nullptr) {
        _owned.reset(new T());
        instance = _owned.get();
        _instance.store(instance, std::memory_order_release);
      }
    }
    return *instance;
  }

 protected:
  Singleton() = default;
  ~Singleton() = default;

 private:
  inline static std::mutex SyncObject;
  inline static std::atomic<T*> _instance{nullptr};
  inline static std::unique_ptr<T> _owned;
};

}  // namespace Qorvin
