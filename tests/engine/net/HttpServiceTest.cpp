// The per-player HTTP service: polled by the frame loop, awaited from routines and sequences.
#include "engine/net/HttpService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "support/LoopbackHttpServer.h"
#include "support/PlayerFixture.h"

namespace {

using namespace std::chrono_literals;
using namespace engine;

// A component with no behaviour of its own; it exists so that StartCoroutine has an owner on a
// GameObject.
class Fetcher : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "Fetcher"; }
};

class HttpServiceTest : public testing_support::PlayerFixture {
 protected:
  // Steps frames until the condition holds or five real seconds pass, with a short sleep so the
  // loopback sockets get time to move. The condition is called once more for the result, so it has
  // to tolerate repeated calls.
  template <class Condition>
  bool RunUntil(Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      Frames(1);
      std::this_thread::sleep_for(1ms);
    }
    return done();
  }
  testsupport::LoopbackHttpServer server;
};

TEST_F(HttpServiceTest, RoutineResumesInTheFrameTheRequestCompletes) {
  server.Serve("/doc", "hello");
  auto* fetcher = GameObject::Create("fetcher")->AddComponent<Fetcher>();
  int doneFrame = -1;
  int resumedFrame = -1;
  std::string text;
  // The coroutine reaches its captures through the lambda object, so body stays a named local that
  // outlives the run; a temporary would leave them dangling.
  auto body = [&]() -> Routine {
    HttpRequestHandle request = HttpService::Current().Get(server.Url("/doc"), 5);
    co_await WaitForRequest(request);
    resumedFrame = Time::frameCount();
    text = std::string(request->text());
  };
  fetcher->StartCoroutine(body());
  // The frame loop alone moves the transfer on: nobody calls Poll here.
  auto& client = player().Service<HttpService>().client();
  ASSERT_TRUE(RunUntil([&] {
    // Keeps the first frame after which nothing is pending. The request must already be pending
    // before the first check, or doneFrame would be taken too early and the comparison below would
    // fail.
    if (doneFrame < 0 && client.pendingCount() == 0) doneFrame = Time::frameCount();
    return resumedFrame >= 0;
  }));
  EXPECT_EQ(text, "hello");
  EXPECT_EQ(resumedFrame, doneFrame);
}

TEST_F(HttpServiceTest, SequenceWaitEndsOnCancellationAndTheHandleFreesTheTransfer) {
  server.Serve("/slow", "x");
  // The stall outlasts the few frames stepped here, so only the cancellation can end the wait.
  server.Stall("/slow", 3s);
  CancellationTokenSource source;
  auto& service = player().Service<HttpService>();
  auto fetch = [&](CancellationToken token) -> Task<int> {
    HttpRequestHandle request = service.Get(server.Url("/slow"), 10);
    co_await WaitForRequestAsync(request, token);
    co_return 1;
  };
  Task<int> task = fetch(source.Token());
  Frames(3);
  EXPECT_EQ(service.client().pendingCount(), 1u);
  source.Cancel();
  // The waiting sequence ends within one frame of Cancel; the exception unwinds fetch and destroys
  // its local handle, which takes the pending count to 0.
  Frames(1);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_THROW(task.Result(), OperationCanceledException);
  EXPECT_EQ(service.client().pendingCount(), 0u) << "leaving the sequence dropped the handle";
}

TEST_F(HttpServiceTest, ShuttingThePlayerDownEndsPendingRequests) {
  server.Serve("/slow", "x");
  server.Stall("/slow", 3s);
  HttpRequestHandle request = player().Service<HttpService>().Get(server.Url("/slow"), 10);
  Frames(2);
  // The handle is held by the test, not by the player, so its state can still be read and disposed
  // of afterwards.
  player_.reset();
  EXPECT_TRUE(request->isDone());
  EXPECT_FALSE(request->succeeded());
  request.Dispose();
}

}  // namespace
