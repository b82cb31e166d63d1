#include "services/common/ServerHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Services {
namespace {

using namespace std::chrono_literals;

std::size_t ProcessThreads() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
  return count;
}

// Waits, up to a generous bound, until `done` holds; a hang would fail the test, not stall it.
template <class Done>
bool WaitFor(Done done) {
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

TEST(ServerHostTest, AnIdleServerHoldsOnlyItsListeningThread) {
  const std::size_t before = ProcessThreads();
  ServerHost host;
  host.Server().Get("/ping", [](const httplib::Request&, httplib::Response& response) { response.set_content("pong", "text/plain"); });
  host.Start("127.0.0.1", 0, 1024);
  EXPECT_LE(ProcessThreads(), before + 1);

  {
    httplib::Client client("127.0.0.1", host.Port());
    const auto result = client.Get("/ping");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->body, "pong");
  }
  // The worker that served the request ends once its connection is closed and it has idled.
  EXPECT_TRUE(WaitFor([&] { return ProcessThreads() <= before + 1; })) << ProcessThreads() - before << " threads";
}

// Every request waits until all of them have arrived: it passes only when the server serves
// them all at once, each on its own worker.
TEST(ServerHostTest, ServesConcurrentRequestsAtOnce) {
  constexpr int Clients = 12;
  std::mutex mutex;
  std::condition_variable arrived;
  int waiting = 0;
  ServerHost host;
  host.Server().Get("/gather", [&](const httplib::Request&, httplib::Response& response) {
    std::unique_lock lock(mutex);
    ++waiting;
    arrived.notify_all();
    const bool all = arrived.wait_for(lock, 20s, [&] { return waiting >= Clients; });
    response.set_content(all ? "all" : "alone", "text/plain");
  });
  host.Start("127.0.0.1", 0, 1024);

  std::vector<std::string> bodies(Clients);
  std::vector<std::thread> clients;
  for (int i = 0; i < Clients; ++i) {
    clients.emplace_back([&, i] {
      httplib::Client client("127.0.0.1", host.Port());
      client.set_read_timeout(30, 0);
      if (const auto result = client.Get("/gather")) bodies[static_cast<std::size_t>(i)] = result->body;
    });
  }
  for (std::thread& client : clients) client.join();
  for (int i = 0; i < Clients; ++i) EXPECT_EQ(bodies[static_cast<std::size_t>(i)], "all") << "client " << i;
}

}  // namespace
}  // namespace Services
