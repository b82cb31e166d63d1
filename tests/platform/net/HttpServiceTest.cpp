/*
 * Runs a World's HTTP service against a real loopback server and checks when responses reach game
 * code. A request is sent, frames are run, and the response turns up inside one of those frames,
 * through the callback given to Send or by resuming a routine that awaits the handle. Loops that
 * wait on the network give up after 20 seconds, and the checks after them then fail.
 */
#include "platform/net/HttpService.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/routine/RoutineRunner.h"
#include "tests/platform/net/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace Engine::Net {
namespace {

TEST(HttpServiceTest, ResponsesArriveInsideAFrameDuringTheRoutinesPhase) {
  Testing::LoopbackServer server;
  server.Server().Get("/ping", [](const httplib::Request&, httplib::Response& res) { res.set_content("pong", "text/plain"); });
  server.Start();

  World world;
  HttpRequest request;
  request.url = server.Url("/ping");
  // Stays empty until the callback runs, so a response that was not delivered cannot pass for one
  // delivered in some phase.
  std::optional<FramePhase> phase;
  std::string body;
  auto handle = world.Service<HttpService>().Client().Send(request, [&](const HttpResponse& response) {
    phase = world.Phase();
    body = response.body;
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!handle.IsDone() && std::chrono::steady_clock::now() < deadline) {
    world.RunFrame(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(handle.IsDone());
  EXPECT_EQ(body, "pong");
  EXPECT_EQ(phase, FramePhase::Routines);
}

TEST(HttpServiceTest, TheWorldEndingWithARequestInFlightJoinsCleanly) {
  Testing::LoopbackServer server;
  server.Server().Get("/hang", [&](const httplib::Request&, httplib::Response&) { server.Hold(); });
  server.Start();
  // Declared outside the block so that it outlives the World and can still be asked for its state
  // afterwards.
  std::optional<HttpRequestHandle> handle;
  {
    World world;
    HttpRequest request;
    request.url = server.Url("/hang");
    handle = world.Service<HttpService>().Client().Send(request);
    world.RunFrame(1.0f / 60);
  }
  EXPECT_FALSE(handle->IsDone());
  // The server is released only after the World is gone, so teardown has to finish without an
  // answer from /hang.
  server.Release();
}

struct Host : Component {};

// The routine keeps references to client and bodies across frames, so both must outlive it; url is
// a copy of its own.
Routine FetchTwice(HttpClient& client, std::string url, std::vector<std::string>& bodies) {
  HttpRequest request;
  request.url = url;
  for (int i = 0; i < 2; ++i) {
    // The second Send waits for the first response, which is why the server's counter yields "1"
    // and then "2" in order.
    auto handle = client.Send(request);
    const HttpResponse response = co_await handle.Completed();
    bodies.push_back(response.body);
  }
}

TEST(HttpServiceTest, ARoutineAwaitsResponsesOneAfterAnother) {
  Testing::LoopbackServer server;
  int count = 0;
  server.Server().Get("/n", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::to_string(++count), "text/plain");
  });
  server.Start();
  World world;
  Host& host = GameObject::Create("host").AddComponent<Host>();
  std::vector<std::string> bodies;
  world.Service<RoutineRunner>().Start(host, FetchTwice(world.Service<HttpService>().Client(), server.Url("/n"), bodies));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (bodies.size() < 2 && std::chrono::steady_clock::now() < deadline) {
    world.RunFrame(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(bodies, (std::vector<std::string>{"1", "2"}));
}

}  // namespace
}  // namespace Engine::Net
