/*
 * Drives HttpRequestUtils::Get against a loopback server and checks retries, waits, time-outs, the
 * time suffix and cancellation. A test scripts the server's answers per path, starts a Get, runs
 * frames until the task completes, then compares the returned scope with the server's hit counts
 * and the log. Two clocks are involved: retry waits follow the manual game clock, while sockets
 * and request time-outs need real time, so the fixture's helpers advance both together. The
 * returned scope holds the last request until it is disposed.
 */
#include "core/net/HttpRequestUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "core/log/TDebug.h"
#include "engine/loop/Time.h"
#include "engine/net/HttpService.h"
#include "support/LoopbackHttpServer.h"
#include "support/PlayerFixture.h"

namespace {

using namespace std::chrono_literals;
using engine::HttpRequestResult;
using testsupport::LoopbackHttpServer;
using Scope = std::unique_ptr<WebRequestScope>;

// The fixed seed gives the same bytes in every run, and they are arbitrary binary rather than
// readable text, so a comparison covers the whole byte range.
std::string Body(std::size_t size) {
  std::mt19937 random(11);
  std::string body(size, '\0');
  for (char& c : body) c = static_cast<char>(random());
  return body;
}

class HttpRequestUtilsTest : public testing_support::PlayerFixture {
 protected:
  // The log level is a static shared with other tests, so the destructor sets it back to WARNING.
  HttpRequestUtilsTest() { TDebug::LogLevel = TDebug::LogLevelType::TRACE; }
  ~HttpRequestUtilsTest() override { TDebug::LogLevel = TDebug::LogLevelType::WARNING; }

  // Frames on the manual clock, with a little real time between them for the sockets.
  void FramesWithRealTime(int count) {
    // Each round is one game frame followed by a millisecond of real time, in which the server and
    // the sockets can make progress.
    for (int i = 0; i < count; ++i) {
      Frames(1);
      std::this_thread::sleep_for(1ms);
    }
  }
  // The limit is measured on the real clock, so a hang ends even while game time stands still. The
  // condition is evaluated once more at the end, so success in the last frame still counts.
  template <class Condition>
  bool RunUntil(Condition done, std::chrono::milliseconds limit = 8s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) FramesWithRealTime(1);
    return done();
  }
  // Returns null when the task does not finish in time, because its result can be read only after
  // completion. A cancelled task throws from Result, so the cancellation tests read it themselves.
  Scope Await(engine::Task<Scope>& task) {
    EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
    return task.IsCompleted() ? task.Result() : nullptr;
  }
  // Requests the client still has in flight; zero after a Get means that nothing was left behind.
  std::size_t pending() { return player().Service<engine::HttpService>().client().pendingCount(); }

  LoopbackHttpServer server;
};

TEST_F(HttpRequestUtilsTest, RetriesServerErrorsWithWaitsInScaledTime) {
  server.Serve("/AppInfo.html", "document");
  // The first hit gets 500, the second 503 and the third the document, so two of the three allowed
  // retries are used.
  server.FailFirst("/AppInfo.html", {500, 503});
  const double start = engine::Time::timeAsDouble();
  // The arguments after the address are the retry count, the wait between attempts in
  // milliseconds, whether to add the time suffix, and the time-out in seconds.
  auto task = HttpRequestUtils::Get(server.Url("/AppInfo.html"), 3, 500, false, 10);
  ASSERT_TRUE(RunUntil([&] { return log_.Contains("Code: 500"); }));
  // The wait runs on the game clock: real time passing does not shorten it.
  std::this_thread::sleep_for(600ms);
  FramesWithRealTime(20);
  EXPECT_EQ(server.Hits("/AppInfo.html"), 1);

  Scope scope = Await(task);
  ASSERT_NE(scope, nullptr);
  ASSERT_NE(scope->Request(), nullptr);
  EXPECT_EQ(scope->Request()->result(), HttpRequestResult::Success);
  EXPECT_EQ(scope->Request()->text(), "document");
  EXPECT_EQ(server.Hits("/AppInfo.html"), 3);
  // Two failures mean two waits of 500 ms, so at least 1.0 s of game time has passed.
  EXPECT_GE(engine::Time::timeAsDouble() - start, 1.0);
  const std::string url = server.Url("/AppInfo.html");
  EXPECT_TRUE(log_.Contains("请求失败: " + url + "\nError: HTTP/1.1 500 Internal Server Error\nCode: 500"))
      << log_.Dump();
  EXPECT_TRUE(log_.Contains("请求失败: " + url + "\nError: HTTP/1.1 503 Service Unavailable\nCode: 503"));
  scope->Dispose();
  EXPECT_EQ(scope->Request(), nullptr);
}

TEST_F(HttpRequestUtilsTest, AttemptCountFollowsRetryCount) {
  server.Serve("/e", "never");
  // Twenty scripted failures are more than the five requests made here, so this path never
  // succeeds.
  server.FailFirst("/e", std::vector<int>(20, 500));

  // The first attempt is not a retry, so attempts are the count plus one: 0 gives one and 3 gives
  // four. With -1 none is left, and the task is complete at once with a null scope.
  auto none = HttpRequestUtils::Get(server.Url("/e"), -1, 500, true, 10);
  ASSERT_TRUE(none.IsCompleted());
  EXPECT_EQ(none.Result(), nullptr);
  EXPECT_EQ(server.Hits("/e"), 0);

  const double start = engine::Time::timeAsDouble();
  auto once = HttpRequestUtils::Get(server.Url("/e"), 0, 500, false, 10);
  Scope single = Await(once);
  EXPECT_EQ(server.Hits("/e"), 1);
  EXPECT_LT(engine::Time::timeAsDouble() - start, 0.5) << "no wait after the last attempt";
  ASSERT_NE(single, nullptr);
  ASSERT_NE(single->Request(), nullptr);

  auto four = HttpRequestUtils::Get(server.Url("/e"), 3, 500, false, 10);
  Scope last = Await(four);
  // One hit from the single attempt plus four from this call.
  EXPECT_EQ(server.Hits("/e"), 5);
  ASSERT_NE(last, nullptr);
  ASSERT_NE(last->Request(), nullptr);
  // The caller gets the last failure, not a success with an error body.
  EXPECT_EQ(last->Request()->result(), HttpRequestResult::ProtocolError);
  EXPECT_EQ(last->Request()->responseCode(), 500);
  EXPECT_EQ(log_.Count("Code: 500"), 5);
  EXPECT_EQ(pending(), 0u) << "only the returned request survives";
}

TEST_F(HttpRequestUtilsTest, TransportFailuresEndAsFailedScopes) {
  testsupport::RefusedPort refused;
  server.Serve("/stall", "late");
  // The stall of 4 s outlasts the 1 s time-out of its case.
  server.Stall("/stall", 4s);
  server.Serve("/cut", Body(40000));
  // The server breaks off after 1000 of the 40000 bytes.
  server.Truncate("/cut", 1000);
  struct Case {
    const char* name;
    std::string url;
    int timeout;
    const char* errorStart;
  };
  const Case cases[] = {
      {"stall past the time-out", server.Url("/stall"), 1, "Request timeout"},
      {"refused port", refused.Url("/x"), 5, "Cannot connect to destination host"},
      {"truncated body", server.Url("/cut"), 5, "Response ended early"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    auto task = HttpRequestUtils::Get(c.url, 0, 500, false, c.timeout);
    Scope scope = Await(task);
    ASSERT_NE(scope, nullptr);
    ASSERT_NE(scope->Request(), nullptr);
    EXPECT_EQ(scope->Request()->result(), HttpRequestResult::ConnectionError);
    EXPECT_TRUE(scope->Request()->error().starts_with(c.errorStart)) << scope->Request()->error();
    // This holds for the truncated case too: a partly received body is not handed to the caller.
    EXPECT_TRUE(scope->Request()->downloadedBytes().empty());
    EXPECT_TRUE(log_.Contains("请求失败: " + c.url + "\nError: " + c.errorStart)) << log_.Dump();
  }
}

TEST_F(HttpRequestUtilsTest, SlowButCompleteBodySucceeds) {
  const std::string body = Body(64 * 1024);
  server.Serve("/drip", body);
  // 64 KiB in pieces of 4 KiB makes 16 pieces, some 160 ms in all and far below the 10 s time-out.
  server.Slow("/drip", 4096, 10ms);
  auto task = HttpRequestUtils::Get(server.Url("/drip"), 3, 500, true, 10);
  Scope scope = Await(task);
  ASSERT_NE(scope, nullptr);
  EXPECT_TRUE(scope->Request()->succeeded()) << scope->Request()->error();
  EXPECT_EQ(scope->Request()->text(), body);
  EXPECT_EQ(server.Hits("/drip"), 1);
}

TEST_F(HttpRequestUtilsTest, TimeSuffixIsAddedToEveryAttempt) {
  server.Serve("/v", "x");
  server.FailFirst("/v", {500});
  server.Serve("/q", "y");
  // Reading the clock before and after brackets the suffixes, as the exact second of each attempt
  // is not known.
  const std::int64_t before = HttpRequestUtils::SecondsSinceYearOne();
  auto plain = HttpRequestUtils::Get(server.Url("/v"), 1, 100, true, 10);
  auto query = HttpRequestUtils::Get(server.Url("/q?a=1"), 0, 100, true, 10);
  ASSERT_NE(Await(plain), nullptr);
  ASSERT_NE(Await(query), nullptr);
  const std::int64_t after = HttpRequestUtils::SecondsSinceYearOne();
  // 2026 lies about 63.9e9 seconds after the start of the year 1.
  EXPECT_GT(before, 63'900'000'000);
  const auto targets = server.Targets("/v");
  // One target belongs to the failed attempt and one to its retry; both must carry the suffix.
  ASSERT_EQ(targets.size(), 2u);
  for (const std::string& target : targets) {
    ASSERT_TRUE(target.starts_with("/v?t=")) << target;
    // The prefix "/v?t=" is five characters long, and the rest is the number.
    const std::int64_t seconds = std::stoll(target.substr(5));
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);
  }
  ASSERT_EQ(server.Targets("/q").size(), 1u);
  EXPECT_TRUE(server.Targets("/q")[0].starts_with("/q?a=1&t=")) << server.Targets("/q")[0];
  EXPECT_EQ(HttpRequestUtils::AppendTimeSuffix("http://h/a", 7), "http://h/a?t=7");
  EXPECT_EQ(HttpRequestUtils::AppendTimeSuffix("http://h/a?b=c", 7), "http://h/a?b=c&t=7");
}

TEST_F(HttpRequestUtilsTest, CancellingMidTransferDisposesTheRequest) {
  server.Serve("/big", Body(1 << 20));
  // 1 MiB in pieces of 16 KiB makes 64 pieces, about 1.3 s in all, which leaves time to cancel
  // during the transfer.
  server.Slow("/big", 16 * 1024, 20ms);
  engine::CancellationTokenSource source;
  auto task = HttpRequestUtils::Get(server.Url("/big"), 3, 500, false, 10, source.Token());
  ASSERT_TRUE(RunUntil([&] { return server.Hits("/big") == 1 && pending() == 1; }));
  FramesWithRealTime(5);
  source.Cancel();
  ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 2s));
  EXPECT_THROW(task.Result(), engine::OperationCanceledException);
  EXPECT_EQ(log_.Count("请求取消"), 1);
  EXPECT_EQ(pending(), 0u);
  // The server notices the dropped connection only some time after the client has let go, so this
  // needs a wait of its own.
  EXPECT_TRUE(RunUntil([&] { return server.AbandonedResponses("/big") == 1; }, 3s));
  EXPECT_EQ(server.Hits("/big"), 1) << "no retry after a cancellation";
}

// Here the cancellation falls into the wait after a failed attempt. No request is running then, so
// the task ends with the exception but without the cancel message.
TEST_F(HttpRequestUtilsTest, CancellingBetweenAttemptsEndsWithoutTheCancelLog) {
  server.Serve("/e", "x");
  server.FailFirst("/e", {500, 500});
  engine::CancellationTokenSource source;
  auto task = HttpRequestUtils::Get(server.Url("/e"), 3, 500, false, 10, source.Token());
  ASSERT_TRUE(RunUntil([&] { return log_.Contains("Code: 500"); }));
  source.Cancel();
  // Two frames are far less than the 500 ms wait, so the cancellation must cut the wait short.
  FramesWithRealTime(2);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_THROW(task.Result(), engine::OperationCanceledException);
  EXPECT_FALSE(log_.Contains("请求取消"));
  EXPECT_EQ(server.Hits("/e"), 1);
}

TEST_F(HttpRequestUtilsTest, ZeroTimeScaleHoldsTheWaitForever) {
  server.Serve("/e", "x");
  server.FailFirst("/e", {500});
  engine::Time::SetTimeScale(0);
  auto task = HttpRequestUtils::Get(server.Url("/e"), 1, 100, false, 10);
  ASSERT_TRUE(RunUntil([&] { return log_.Contains("Code: 500"); }));
  // At normal scale 120 frames would be far more than the 100 ms wait.
  FramesWithRealTime(120);
  EXPECT_FALSE(task.IsCompleted());
  EXPECT_EQ(server.Hits("/e"), 1);
  // Time has to move again before the retry can go out.
  engine::Time::SetTimeScale(1);
  EXPECT_NE(Await(task), nullptr);
  EXPECT_EQ(server.Hits("/e"), 2);
}

TEST_F(HttpRequestUtilsTest, ErrorBeforeTheRequestIsLoggedAndLeavesAnEmptyScope) {
  // On a thread without a running player the client cannot be reached: an error, not a crash.
  Scope scope;
  bool completed = false;
  // The task completes within the call, so its result is taken on the same thread. The join comes
  // before the checks, so the captured variables are not read while the thread may still write
  // them.
  std::thread([&] {
    auto task = HttpRequestUtils::Get("http://127.0.0.1:1/x", 0, 500, true, 10);
    completed = task.IsCompleted();
    if (completed) scope = task.Result();
  }).join();
  ASSERT_TRUE(completed);
  ASSERT_NE(scope, nullptr);
  EXPECT_EQ(scope->Request(), nullptr);
  EXPECT_TRUE(log_.Contains("请求异常:url:http://127.0.0.1:1/x,error:HTTP: no player is running")) << log_.Dump();
}

}  // namespace
