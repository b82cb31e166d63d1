// The worker threads behind a stand-in's HTTP server. None run while it is idle; a connection
// that finds every worker busy starts one more, up to `maxWorkers`, and a worker with nothing to
// do for `idleTimeout` ends. So a quiet stand-in costs no worker threads, and a busy one still
// serves up to `maxWorkers` connections at once (an idle keep-alive connection holds its worker
// until it closes; past the ceiling, connections wait in order for a free worker).
// Thread-safe. shutdown() runs the jobs already queued, then joins every worker; a job handed in
// after it is dropped. The destructor shuts down when that was not done.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace Services {

class ServerHostWorkers final : public httplib::TaskQueue {
 public:
  ServerHostWorkers(std::size_t maxWorkers, std::chrono::milliseconds idleTimeout);
  ~ServerHostWorkers() override;
  ServerHostWorkers(const ServerHostWorkers&) = delete;
  ServerHostWorkers& operator=(const ServerHostWorkers&) = delete;

  void enqueue(std::function<void()> job) override;
  void shutdown() override;

  // The workers alive now, busy or waiting for a job.
  std::size_t Workers() const;
  // Of those, the ones waiting for a job.
  std::size_t Idle() const;

 private:
  using Worker = std::list<std::thread>::iterator;

  void Work(Worker self);
  // Joins the workers that ended on their own (each has left, or is leaving, Work).
  void JoinEnded();

  const std::size_t _maxWorkers;
  const std::chrono::milliseconds _idleTimeout;
  mutable std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<std::function<void()>> _jobs;
  std::list<std::thread> _workers;
  std::vector<std::thread> _ended;
  std::size_t _idle = 0;
  bool _stopping = false;
};

}  // namespace Services
