/*
 * Runs HttpClient against a server on the loopback interface. Send starts a transfer and returns a
 * handle; the finished answer waits in a queue until DeliverCompleted passes it to the handle and
 * the callback on the calling thread. InFlight counts transfers still running, so it can reach
 * zero before anything is delivered. Dropping or cancelling a handle discards its answer, so the
 * tests keep handles alive for as long as they want one.
 */
#include "platform/net/HttpClient.h"

#include "platform/log/Log.h"
#include "platform/net/NetSettings.h"
#include "platform/settings/Settings.h"

#include "tests/platform/net/LoopbackServer.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace Engine::Net {
namespace {

using namespace std::chrono_literals;
using Testing::LoopbackServer;

// Delivers until `done` holds; gives up after a generous real-time limit so a fault fails the
// test instead of hanging it (this is a guard, not a timing check).
template <class Predicate>
bool PumpUntil(HttpClient& client, Predicate done, std::chrono::seconds limit = 20s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the clock, so one that already holds returns true without
  // delivering anything.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Callbacks run inside this call, on the test's own thread, so they can change the test's
    // local variables without a lock.
    client.DeliverCompleted();
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& server = _server.Server();
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      // Joining both headers and the body lets one comparison check all three.
      res.set_content(req.get_header_value("Content-Type") + "|" + req.get_header_value("X-Token") + "|" + req.body,
                      "text/plain");
    });
    server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      // A client that followed the redirect would end up with 200 and "hello", which the status
      // test would notice.
      if (res.status >= 300 && res.status < 400) res.set_header("Location", "/hello");
      res.set_content("status body", "text/plain");
    });
    // The answer is held back in Hold, so a request to this path stays open while a test lets it
    // time out, cancels it or destroys its client.
    server.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
      _server.Hold();
      res.set_content("late", "text/plain");
    });
    server.Get("/big", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'), "text/plain");
    });
    server.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
      // 20 chunks of 1000 bytes make 20,000 with no length announced, so the client can only find
      // the body too large by counting what arrives.
      res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        const std::string chunk(1000, 'y');
        for (int i = 0; i < 20; ++i) {
          // A failed write means the connection is gone, as when the client stops at its limit, so
          // the provider ends.
          if (!sink.write(chunk.data(), chunk.size())) return false;
        }
        sink.done();
        return true;
      });
    });
    server.Get("/id", [](const httplib::Request& req, httplib::Response& res) {
      // The delay makes requests sent together overlap on the server.
      std::this_thread::sleep_for(20ms);
      res.set_content(req.get_param_value("i"), "text/plain");
    });
    // The routes are in place before the server starts to answer.
    _server.Start();
  }

  // The default of 10 s is shorter than the 20 s of PumpUntil, so a stuck transfer ends as a
  // timeout with an error text before the pump gives up.
  HttpRequest Get(const std::string& path, double timeout = 10) {
    HttpRequest request;
    request.url = _server.Url(path);
    request.timeoutSeconds = timeout;
    return request;
  }

  LoopbackServer _server;
};

TEST_F(HttpClientTest, GetDeliversOnTheMainThreadOnlyDuringDeliverCompleted) {
  HttpClient client;
  std::optional<HttpResponse> received;
  std::thread::id callbackThread;
  auto handle = client.Send(Get("/hello"), [&](const HttpResponse& response) {
    received = response;
    callbackThread = std::this_thread::get_id();
  });
  // Wait for the transfer without delivering: nothing may reach the caller yet.
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (client.InFlight() > 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  // The transfer is over, but the handle changes state only on delivery.
  EXPECT_FALSE(handle.IsDone());
  EXPECT_FALSE(received.has_value());

  // The return value is the number of answers delivered by this call.
  EXPECT_EQ(client.DeliverCompleted(), 1u);
  ASSERT_TRUE(handle.IsDone());
  ASSERT_TRUE(received.has_value());
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  EXPECT_EQ(received->status, 200);
  EXPECT_EQ(received->body, "hello");
  EXPECT_TRUE(received->IsSuccess());
  EXPECT_EQ(handle.Response().body, "hello");
}

TEST_F(HttpClientTest, PostSendsBodyAndHeaders) {
  HttpClient client;
  HttpRequest request = Get("/echo");
  request.method = "POST";
  // The characters +, / and = would come back changed if the body were form-encoded on the way.
  request.body = "cipher+text/==";
  request.headers = {{"Content-Type", "text/plain"}, {"X-Token", "abc"}};
  auto handle = client.Send(request);
  ASSERT_TRUE(PumpUntil(client, [&] { return handle.IsDone(); }));
  EXPECT_EQ(handle.Response().status, 200);
  EXPECT_EQ(handle.Response().body, "text/plain|abc|cipher+text/==");
}

TEST_F(HttpClientTest, ErrorStatusesAreAnswersNotTransferErrors) {
  HttpClient client;
  // Redirects (with a Location to a path that answers 200) are not followed and are no success.
  for (const int status : {201, 301, 302, 307, 404, 500, 503}) {
    SCOPED_TRACE(status);
    auto handle = client.Send(Get("/status/" + std::to_string(status)));
    ASSERT_TRUE(PumpUntil(client, [&] { return handle.IsDone(); }));
    const HttpResponse& response = handle.Response();
    EXPECT_EQ(response.status, status) << response.error;
    EXPECT_EQ(response.body, "status body");
    EXPECT_FALSE(response.IsTransferError());
    // From 300 up a status counts as an HTTP error, redirects included; 201 is a success.
    EXPECT_EQ(response.IsHttpError(), status >= 300);
    EXPECT_EQ(response.IsSuccess(), status < 300);
  }
}

TEST_F(HttpClientTest, TimeoutEndsTheRequestWithAnErrorAndNoStatus) {
  HttpClient client;
  auto handle = client.Send(Get("/hang", 0.2));
  ASSERT_TRUE(PumpUntil(client, [&] { return handle.IsDone(); }));
  // No status line ever arrived, so the status keeps 0, which sets a transfer error apart from an
  // HTTP error.
  EXPECT_EQ(handle.Response().status, 0);
  EXPECT_TRUE(handle.Response().IsTransferError());
  EXPECT_NE(handle.Response().error.find("timed out"), std::string::npos) << handle.Response().error;
}

TEST_F(HttpClientTest, CancelledOrDroppedRequestsNeverCallBack) {
  HttpClient client;
  bool called = false;
  auto cancelled = client.Send(Get("/hang"), [&](const HttpResponse&) { called = true; });
  { auto dropped = client.Send(Get("/hang"), [&](const HttpResponse&) { called = true; }); }
  cancelled.Cancel();
  EXPECT_TRUE(cancelled.IsCancelled());
  // The server is released only after this wait, so both transfers have to end without its answer.
  ASSERT_TRUE(PumpUntil(client, [&] { return client.InFlight() == 0; }));
  _server.Release();

  // An answer that was already queued when its handle went away is dropped as well.
  std::optional<HttpRequestHandle> queued = client.Send(Get("/hello"), [&](const HttpResponse&) { called = true; });
  // Waiting without delivering leaves the answer in the queue, the state this part is about.
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (client.InFlight() > 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  queued.reset();
  // The discarded answer is not counted as delivered either.
  EXPECT_EQ(client.DeliverCompleted(), 0u);
  EXPECT_FALSE(called);
  EXPECT_FALSE(cancelled.IsDone());
}

TEST_F(HttpClientTest, BodyOverTheLimitIsAnError) {
  HttpClient client(10'000);
  struct Case {
    std::string path;
    bool fits;
  };
  // The limit is inclusive: 10,000 bytes pass and 10,001 fail. The chunked body goes over it
  // without announcing its length.
  const Case cases[] = {{"/big?n=10000", true}, {"/big?n=10001", false}, {"/chunked", false}};
  for (const Case& c : cases) {
    auto handle = client.Send(Get(c.path));
    ASSERT_TRUE(PumpUntil(client, [&] { return handle.IsDone(); }));
    const HttpResponse& response = handle.Response();
    EXPECT_EQ(response.IsSuccess(), c.fits) << c.path << ": " << response.error;
    if (!c.fits) {
      EXPECT_NE(response.error.find("larger than 10000 bytes"), std::string::npos) << response.error;
      // The part received before the limit was hit is not handed on.
      EXPECT_TRUE(response.body.empty());
    }
  }
}

TEST_F(HttpClientTest, TheLimitComesFromTheSettingAndAppliesToLaterRequests) {
  Settings settings;
  RegisterNetSettings(settings);
  EXPECT_EQ(MaxResponseBytes(settings), HttpClient::DefaultMaxResponseBytes);
  ASSERT_TRUE(settings.ApplyAssignment("net.max_response_bytes=100"));
  HttpClient client;
  // The client is handed a plain number, so a later change of the setting has to be passed on by
  // another call.
  client.SetMaxResponseBytes(MaxResponseBytes(settings));
  auto handle = client.Send(Get("/big?n=101"));
  ASSERT_TRUE(PumpUntil(client, [&] { return handle.IsDone(); }));
  EXPECT_NE(handle.Response().error.find("larger than 100 bytes"), std::string::npos) << handle.Response().error;
  ASSERT_TRUE(settings.ApplyAssignment("net.max_response_bytes=0"));
  EXPECT_EQ(MaxResponseBytes(settings), HttpClient::DefaultMaxResponseBytes);
}

TEST(NetSettingsTest, LimitsOutsideOneByteToOneGibibyteAreWarnedAboutAndTheDefaultIsUsed) {
  constexpr std::size_t Default = HttpClient::DefaultMaxResponseBytes;
  // One gibibyte, 1073741824, is the largest value accepted and one more is refused. A value with
  // a unit, such as 8MiB, is refused too.
  const std::pair<const char*, std::size_t> cases[] = {
      {"-1", Default},   {"0", Default}, {"1073741825", Default}, {"9223372036854775807", Default},
      {"8MiB", Default}, {"1", 1},       {"1073741824", 1073741824},
  };
  for (const auto& [value, seen] : cases) {
    SCOPED_TRACE(value);
    Settings settings;
    RegisterNetSettings(settings);
    // Even a bad value is stored with success; the range is checked when MaxResponseBytes reads
    // it.
    ASSERT_TRUE(settings.SetCommandLine("net.max_response_bytes", value));
    // Without this, a warning from an earlier case could still be found.
    Log::ClearRecent();
    EXPECT_EQ(MaxResponseBytes(settings), seen);
    // This works as long as no accepted value in the table equals the default.
    const bool refused = seen == Default;
    EXPECT_EQ(Log::RecentContains(LogLevel::Warning, "setting net.max_response_bytes: \"" + std::string(value) + "\""),
              refused);
  }
}

TEST_F(HttpClientTest, ConnectionRefusedAndUnsupportedSchemesAreErrors) {
  // A port that was bound and closed again: nothing listens there.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0, so bind picks a free one and getsockname reads back which it was.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Both input and output: getsockname needs the size of the buffer here and writes the size it
  // used.
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);

  HttpClient client;
  HttpRequest refused;
  // The port is held in network byte order and has to be converted before it is printed.
  refused.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
  HttpRequest file;
  file.url = "file:///etc/hostname";
  for (const HttpRequest& request : {refused, file}) {
    auto handle = client.Send(request);
    ASSERT_TRUE(PumpUntil(client, [&] { return handle.IsDone(); }));
    EXPECT_EQ(handle.Response().status, 0) << request.url;
    EXPECT_TRUE(handle.Response().IsTransferError()) << request.url;
    EXPECT_TRUE(handle.Response().body.empty());
  }
}

TEST_F(HttpClientTest, ManyRequestsInFlightEachGetTheirOwnAnswer) {
  HttpClient client;
  constexpr int Count = 64;
  std::vector<HttpRequestHandle> handles;
  // A plain int is enough, as the callbacks run one after another within the pump on this thread.
  int callbacks = 0;
  for (int i = 0; i < Count; ++i) {
    // The vector moves its handles as it grows, and a moved handle must not count as a dropped
    // one, or its callback would be lost and the wait below would fail.
    handles.push_back(client.Send(Get("/id?i=" + std::to_string(i)), [&](const HttpResponse&) { ++callbacks; }));
  }
  ASSERT_TRUE(PumpUntil(client, [&] { return callbacks == Count; }));
  for (int i = 0; i < Count; ++i) {
    EXPECT_EQ(handles[i].Response().body, std::to_string(i)) << handles[i].Response().error;
  }
}

TEST_F(HttpClientTest, CallbackMaySendAnotherRequest) {
  HttpClient client;
  std::optional<HttpRequestHandle> second;
  std::string secondBody;
  auto first = client.Send(Get("/hello"), [&](const HttpResponse&) {
    // The new handle is stored outside the callback; a local one would be destroyed on return and
    // its answer dropped. Send also has to work while DeliverCompleted is still running.
    second = client.Send(Get("/big?n=3"), [&](const HttpResponse& response) { secondBody = response.body; });
  });
  ASSERT_TRUE(PumpUntil(client, [&] { return !secondBody.empty(); }));
  EXPECT_EQ(secondBody, "xxx");
}

TEST_F(HttpClientTest, DestroyingTheClientWithTransfersRunningJoinsCleanly) {
  std::optional<HttpRequestHandle> outlives;
  {
    HttpClient client;
    outlives = client.Send(Get("/hang"));
    auto other = client.Send(Get("/hang"));
    // Gives the worker time to start both transfers, so that the client is destroyed while they
    // run.
    std::this_thread::sleep_for(20ms);
  }
  // The handle outlives its client: it is neither done nor able to reach the dead worker.
  EXPECT_FALSE(outlives->IsDone());
  // Cancelling after the client is gone has to be harmless, since the handle can no longer reach a
  // worker.
  outlives->Cancel();
  // Released only now, so the client's destructor had to return while the server still held back
  // its answers.
  _server.Release();
}

}  // namespace
}  // namespace Engine::Net
