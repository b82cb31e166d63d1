#include "services/common/ServerHostWorkers.h"

#include <utility>

namespace Services {

ServerHostWorkers::ServerHostWorkers(std::size_t maxWorkers, std::chrono::milliseconds idleTimeout)
    : _maxWorkers(maxWorkers == 0 ? 1 : maxWorkers), _idleTimeout(idleTimeout) {}

ServerHostWorkers::~ServerHostWorkers() { shutdown(); }

void ServerHostWorkers::enqueue(std::function<void()> job) {
  JoinEnded();
  std::lock_guard lock(_mutex);
  if (_stopping) return;  // the server has stopped accepting: nothing is left to serve it
  _jobs.push_back(std::move(job));
  // A waiting worker takes it, unless every waiting one is already spoken for by earlier jobs.
  if (_idle >= _jobs.size()) {
    _wake.notify_one();
    return;
  }
  if (_workers.size() >= _maxWorkers) return;
  _workers.emplace_back();
  const Worker self = std::prev(_workers.end());
  // The new worker reads `self` only under the lock held here, after this assignment.
  *self = std::thread([this, self] { Work(self); });
}

void ServerHostWorkers::Work(Worker self) {
  std::unique_lock lock(_mutex);
  while (true) {
    if (!_jobs.empty()) {
      std::function<void()> job = std::move(_jobs.front());
      _jobs.pop_front();
      lock.unlock();
      job();
      job = nullptr;  // what the job holds is released outside the lock
      lock.lock();
      continue;
    }
    if (_stopping) return;  // shutdown() joins it
    ++_idle;
    const bool woken = _wake.wait_for(lock, _idleTimeout, [this] { return !_jobs.empty() || _stopping; });
    --_idle;
    if (!woken) break;
  }
  _ended.push_back(std::move(*self));
  _workers.erase(self);
}

void ServerHostWorkers::JoinEnded() {
  std::vector<std::thread> ended;
  {
    std::lock_guard lock(_mutex);
    ended.swap(_ended);
  }
  for (std::thread& thread : ended) thread.join();
}

void ServerHostWorkers::shutdown() {
  std::list<std::thread> workers;
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_all();
  // Workers still running finish the queue, then return without leaving the list.
  {
    std::lock_guard lock(_mutex);
    workers.swap(_workers);
  }
  for (std::thread& thread : workers) thread.join();
  JoinEnded();
}

std::size_t ServerHostWorkers::Workers() const {
  std::lock_guard lock(_mutex);
  return _workers.size();
}

std::size_t ServerHostWorkers::Idle() const {
  std::lock_guard lock(_mutex);
  return _idle;
}

}  // namespace Services
