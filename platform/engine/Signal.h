// Signals with RAII connections: Connect() returns a Connection that disconnects when it is
// destroyed. A slot may connect or disconnect any slot (itself included) while the signal is
// being emitted: slots connected during an emission first run at the next one, a disconnected
// slot never runs again. Emitting does not allocate. Main thread only; exceptions from slots
// propagate to the emitter.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/ObjectMemory.h"

namespace Engine {

namespace Detail {
class SignalStateBase {
 public:
  virtual ~SignalStateBase() = default;
  virtual void Disconnect(std::uint64_t id) = 0;
  virtual bool IsConnected(std::uint64_t id) const = 0;
};
}  // namespace Detail

// Owns one connection to a signal; move-only. A connection outliving its signal is harmless.
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<Detail::SignalStateBase> state, std::uint64_t id) : _state(std::move(state)), _id(id) {}
  Connection(Connection&& other) noexcept : _state(std::move(other._state)), _id(std::exchange(other._id, 0)) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      _state = std::move(other._state);
      _id = std::exchange(other._id, 0);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (auto state = _state.lock()) state->Disconnect(_id);
    _state.reset();
    _id = 0;
  }
  bool Connected() const {
    const auto state = _state.lock();
    return state && state->IsConnected(_id);
  }
  // Gives up ownership: the slot stays connected for the signal's life.
  void Release() {
    _state.reset();
    _id = 0;
  }

 private:
  std::weak_ptr<Detail::SignalStateBase> _state;
  std::uint64_t _id = 0;
};

template <class... Args>
class Signal {
 public:
  using Slot = std::function<void(Args...)>;

  // The state takes reused object blocks: a new component's signals cost no heap once objects
  // have been destroyed before.
  Signal() : _state(std::allocate_shared<State>(Detail::ObjectAllocator<State>{})) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  // Slots run in ascending order; equal orders run in connection order.
  [[nodiscard]] Connection Connect(Slot slot, int order = 0) {
    const std::uint64_t id = ++_state->nextId;
    Entry entry{id, order, std::move(slot), true};
    if (_state->emitting > 0) {
      _state->added.push_back(std::move(entry));
    } else {
      _state->Insert(std::move(entry));
    }
    return Connection(std::weak_ptr<Detail::SignalStateBase>(_state), id);
  }

  void Emit(Args... args) {
    // Keep the state alive even if a slot destroys the signal's owner.
    const std::shared_ptr<State> state = _state;
    ++state->emitting;
    struct Done {
      State& s;
      ~Done() {
        if (--s.emitting == 0) s.Flush();
      }
    } done{*state};
    const std::size_t count = state->entries.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (state->entries[i].alive) state->entries[i].slot(args...);
    }
  }

  bool Empty() const { return _state->liveCount == 0; }
  std::size_t Size() const { return _state->liveCount; }

 private:
  struct Entry {
    std::uint64_t id = 0;
    int order = 0;
    Slot slot;
    bool alive = true;
  };

  struct State final : Detail::SignalStateBase {
    std::vector<Entry> entries;
    std::vector<Entry> added;
    std::uint64_t nextId = 0;
    std::size_t liveCount = 0;
    int emitting = 0;
    bool dirty = false;

    void Insert(Entry entry) {
      const auto at = std::upper_bound(entries.begin(), entries.end(), entry.order,
                                       [](int order, const Entry& e) { return order < e.order; });
      entries.insert(at, std::move(entry));
      ++liveCount;
    }
    void Disconnect(std::uint64_t id) override {
      for (auto& e : entries) {
        if (e.id == id && e.alive) {
          // The slot may be running right now: keep its function until the emission ends.
          e.alive = false;
          --liveCount;
          dirty = true;
          if (emitting == 0) Flush();
          return;
        }
      }
      const auto it = std::find_if(added.begin(), added.end(), [id](const Entry& e) { return e.id == id; });
      if (it != added.end()) added.erase(it);
    }
    bool IsConnected(std::uint64_t id) const override {
      for (const auto& e : entries) {
        if (e.id == id) return e.alive;
      }
      return std::any_of(added.begin(), added.end(), [id](const Entry& e) { return e.id == id; });
    }
    void Flush() {
      if (dirty) {
        // Move the dead slots out before destroying them: their captures may disconnect more.
        std::vector<Entry> dead;
        const auto firstDead = std::stable_partition(entries.begin(), entries.end(), [](const Entry& e) { return e.alive; });
        std::move(firstDead, entries.end(), std::back_inserter(dead));
        entries.erase(firstDead, entries.end());
        dirty = false;
      }
      if (!added.empty()) {
        std::vector<Entry> pending = std::move(added);
        added.clear();
        for (auto& e : pending) Insert(std::move(e));
      }
    }
  };

  std::shared_ptr<State> _state;
};

}  // namespace Engine
