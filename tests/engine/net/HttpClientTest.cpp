/*
 * Runs HttpClient against a loopback server whose paths can be told to fail, stall, truncate, drip
 * or ignore ranges, so that transfers and their failures happen over real sockets. A test
 * typically registers a body and its misbehaviour, starts a request and calls Poll in a loop until
 * the request is done. It then reads result, error, status and bytes from the request object. The
 * last tests add a body limit, a body file that can be resumed and a limit on silence.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/net/Url.h"
#include "support/ChildProcess.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpRequestHandle;
using testsupport::LoopbackHttpServer;
using testsupport::RefusedPort;
using Clock = std::chrono::steady_clock;

std::string RandomBody(std::size_t size, unsigned seed = 7) {
  std::mt19937 random(seed);
  std::string body(size, '\0');
  for (char& c : body) c = static_cast<char>(random() & 0xFF);
  return body;
}

// Drives the client the way the frame loop does: one Poll per "frame".
bool PollUntilDone(HttpClient& client, const HttpRequest& request, std::chrono::milliseconds limit = 5s,
                   int* polls = nullptr) {
  // The limit keeps a request that never ends from hanging the test; the caller then gets false. A
  // request already done is not polled at all, so the count stays unchanged.
  const auto deadline = Clock::now() + limit;
  while (!request.isDone() && Clock::now() < deadline) {
    client.Poll();
    if (polls != nullptr) ++*polls;
    if (!request.isDone()) std::this_thread::sleep_for(1ms);
  }
  return request.isDone();
}

// The condition may have side effects, such as calling Poll. It is evaluated once more after the
// loop, so it has to stay true once it has become true.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = 3s) {
  const auto deadline = Clock::now() + limit;
  while (!condition() && Clock::now() < deadline) std::this_thread::sleep_for(2ms);
  return condition();
}

// The server is declared first and so destroyed last: the client closes its transfers while the
// server still exists.
class HttpClientTest : public ::testing::Test {
 protected:
  LoopbackHttpServer server;
  HttpClient client;
};

TEST_F(HttpClientTest, DownloadsBodyAndReportsSuccess) {
  const std::string body = RandomBody(300 * 1024);
  server.Serve("/data.bin", body);
  HttpRequestHandle handle = client.Get(server.Url("/data.bin"), 5);
  EXPECT_FALSE(handle->isDone());
  EXPECT_EQ(client.pendingCount(), 1u);
  ASSERT_TRUE(PollUntilDone(client, *handle));
  EXPECT_TRUE(handle->succeeded()) << handle->error();
  EXPECT_EQ(handle->responseCode(), 200);
  EXPECT_EQ(handle->error(), "");
  EXPECT_EQ(handle->text(), body);
  EXPECT_EQ(handle->downloadedByteCount(), body.size());
  EXPECT_EQ(handle->expectedByteCount(), static_cast<std::int64_t>(body.size()));
  EXPECT_EQ(client.pendingCount(), 0u);
}

// Bodies kept in memory, with and without a declared length, under a body limit and without
// one, small and past the size where the buffer takes huge pages: every byte arrives in order.
TEST_F(HttpClientTest, BodiesWithAndWithoutALengthArriveWhole) {
  struct Case {
    std::size_t size;
    bool declared;
    // 0 means no limit: the 5 MiB rows with 0 succeed. The others leave room above the body, 8 MiB
    // for 5 and 4 MiB for 3.
    std::uint64_t limit;
  };
  const Case cases[] = {{0, true, 0},
                        {1, false, 0},
                        {300 * 1024, false, 0},
                        {5 << 20, false, 0},
                        {5 << 20, true, 0},
                        {5 << 20, true, 8 << 20},
                        {3 << 20, false, 4 << 20}};
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(index));
    const std::string path = "/body" + std::to_string(index++);
    const std::string body = RandomBody(c.size, static_cast<unsigned>(index));
    server.Serve(path, body);
    if (!c.declared) server.Unsized(path, 100 * 1024 + 7);
    engine::HttpGetOptions options;
    options.timeoutSeconds = 10;
    options.maxBodyBytes = c.limit;
    HttpRequestHandle handle = client.Get(server.Url(path), options);
    ASSERT_TRUE(PollUntilDone(client, *handle));
    ASSERT_TRUE(handle->succeeded()) << handle->error();
    // With no declared length the client cannot know the size ahead and reports -1.
    EXPECT_EQ(handle->expectedByteCount(), c.declared ? static_cast<std::int64_t>(c.size) : -1);
    // Compared with == inside EXPECT_TRUE so that a mismatch prints two sizes and not megabytes of
    // random bytes.
    EXPECT_TRUE(handle->text() == body) << "received " << handle->text().size() << " of " << body.size();
  }
}

// One way for a request to fail. The expected code is 0 when no response arrived, and 200 for the
// truncated body: there the status was fine and only the missing bytes make it a failure.
struct FailureCase {
  const char* name;
  std::function<std::string(LoopbackHttpServer&)> prepare;  // returns the URL to fetch
  int timeoutSeconds;
  const char* errorStart;
  long responseCode;
  // An error status comes with a whole body, which is kept for the caller; a transfer that broke
  // off or never started must leave no bytes.
  bool keepsErrorBody;
};

TEST_F(HttpClientTest, FailuresAreNeverSuccess) {
  RefusedPort refused;
  const std::vector<FailureCase> cases = {
      {"server error",
       [](LoopbackHttpServer& s) {
         s.Serve("/e", "fine");
         s.FailFirst("/e", {500});
         return s.Url("/e");
       },
       5, "HTTP/1.1 500 Internal Server Error", 500, true},
      {"not found", [](LoopbackHttpServer& s) { return s.Url("/missing"); }, 5, "HTTP/1.1 404 Not Found", 404, true},
      {"truncated body",
       [](LoopbackHttpServer& s) {
         s.Serve("/t", RandomBody(20000));
         s.Truncate("/t", 5000);
         return s.Url("/t");
       },
       5, "Response ended early: received 5000 of 20000 bytes", 200, false},
      {"refused connection", [&](LoopbackHttpServer&) { return refused.Url("/x"); }, 5,
       "Cannot connect to destination host", 0, false},
      {"stall past the time-out",
       [](LoopbackHttpServer& s) {
         s.Serve("/slow", "late");
         s.Stall("/slow", 4s);
         return s.Url("/slow");
       },
       1, "Request timeout", 0, false},
      {"local file scheme", [](LoopbackHttpServer&) { return std::string("file:///etc/hostname"); }, 5, "", 0, false},
      {"malformed URL", [](LoopbackHttpServer&) { return std::string("http://"); }, 5, "", 0, false},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string url = c.prepare(server);
    int polls = 0;
    HttpRequestHandle handle = client.Get(url, c.timeoutSeconds);
    // 6 s is longer than the largest time-out in the table, 5 s, so the request's own limit acts
    // before the helper gives up.
    ASSERT_TRUE(PollUntilDone(client, *handle, 6s, &polls));
    EXPECT_FALSE(handle->succeeded());
    EXPECT_FALSE(handle->error().empty());
    EXPECT_TRUE(handle->error().starts_with(c.errorStart)) << handle->error();
    EXPECT_EQ(handle->responseCode(), c.responseCode);
    if (c.keepsErrorBody) {
      EXPECT_FALSE(handle->downloadedBytes().empty());
    } else {
      EXPECT_TRUE(handle->downloadedBytes().empty()) << "partial data must not survive a failure";
    }
    // Waiting on a stalled server happens across frames, never inside one Poll: the second-long
    // wait for the time-out takes many polls (one a millisecond), not one that blocks.
    if (std::string_view(c.errorStart) == "Request timeout") {
      EXPECT_GE(polls, 10);
    }
  }
}

TEST_F(HttpClientTest, StatusSequenceThenSuccessCountsEveryAttempt) {
  server.Serve("/doc", "the document");
  // Each request uses up one status, and the body is served once the list is empty. Four hits for
  // four requests show that the client does not retry by itself.
  server.FailFirst("/doc", {500, 503, 502});
  std::vector<long> codes;
  for (int attempt = 0; attempt < 4; ++attempt) {
    HttpRequestHandle handle = client.Get(server.Url("/doc"), 5);
    ASSERT_TRUE(PollUntilDone(client, *handle));
    codes.push_back(handle->responseCode());
    if (attempt < 3) {
      EXPECT_FALSE(handle->succeeded());
    } else {
      EXPECT_TRUE(handle->succeeded());
      EXPECT_EQ(handle->text(), "the document");
    }
  }
  EXPECT_EQ(codes, (std::vector<long>{500, 503, 502, 200}));
  EXPECT_EQ(server.Hits("/doc"), 4);
}

TEST_F(HttpClientTest, SlowButCompleteBodySucceeds) {
  const std::string body = RandomBody(96 * 1024);
  server.Serve("/drip", body);
  server.Slow("/drip", 8 * 1024, 15ms);
  HttpRequestHandle handle = client.Get(server.Url("/drip"), 10);
  std::uint64_t lastProgress = 0;
  bool sawPartialProgress = false;
  const auto deadline = Clock::now() + 8s;
  // PollUntilDone would hide the steps in between, so this loop samples the count after each Poll.
  // 96 KiB in 8 KiB pieces make 12 pieces 15 ms apart, some 180 ms in which partial progress can
  // be seen.
  while (!handle->isDone() && Clock::now() < deadline) {
    client.Poll();
    const std::uint64_t now = handle->downloadedByteCount();
    EXPECT_GE(now, lastProgress);
    if (now > 0 && now < body.size()) sawPartialProgress = true;
    lastProgress = now;
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(handle->isDone());
  EXPECT_TRUE(handle->succeeded()) << handle->error();
  EXPECT_EQ(handle->text(), body);
  EXPECT_TRUE(sawPartialProgress);
}

TEST_F(HttpClientTest, AbortMidTransferCancelsAndFreesTheTransfer) {
  server.Serve("/big", RandomBody(1 << 20));
  server.Slow("/big", 32 * 1024, 20ms);
  HttpRequestHandle handle = client.Get(server.Url("/big"), 10);
  ASSERT_TRUE(WaitFor([&] {
    client.Poll();
    return handle->downloadedByteCount() > 0;
  }));
  // Abort takes effect without another Poll: state, error and pending count are already final, and
  // the bytes received so far are dropped.
  handle->Abort();
  EXPECT_TRUE(handle->isDone());
  EXPECT_TRUE(handle->isAborted());
  EXPECT_FALSE(handle->succeeded());
  EXPECT_EQ(handle->error(), "Request aborted");
  EXPECT_TRUE(handle->downloadedBytes().empty());
  EXPECT_EQ(client.pendingCount(), 0u);
  // The connection is really closed: the server's next write fails.
  EXPECT_TRUE(WaitFor([&] { return server.AbandonedResponses("/big") == 1; }));
  // A later Poll or Abort changes nothing.
  client.Poll();
  handle->Abort();
  EXPECT_EQ(handle->error(), "Request aborted");
}

TEST_F(HttpClientTest, DroppingTheHandleAbortsButKeepsStateReadable) {
  server.Serve("/big", RandomBody(1 << 20));
  server.Slow("/big", 32 * 1024, 20ms);
  std::shared_ptr<HttpRequest> observer;
  {
    HttpRequestHandle handle = client.Get(server.Url("/big"), 10);
    // Keeps the request object alive after its handle goes out of scope; the end of the handle
    // aborts the transfer but does not destroy the shared object.
    observer = handle.request();
    client.Poll();
  }
  EXPECT_TRUE(observer->isDone());
  EXPECT_TRUE(observer->isAborted());
  EXPECT_EQ(client.pendingCount(), 0u);

  HttpRequestHandle moved = client.Get(server.Url("/big"), 10);
  HttpRequestHandle target = std::move(moved);
  // Moving hands over the transfer without aborting it: the source counts as disposed and one
  // request stays pending. The second Dispose below has nothing left to do.
  EXPECT_TRUE(moved.isDisposed());
  EXPECT_EQ(client.pendingCount(), 1u);
  target.Dispose();
  target.Dispose();
  EXPECT_TRUE(target.isDisposed());
  EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(HttpClientTest, ClosingTheClientEndsPendingRequests) {
  server.Serve("/wait", "x");
  server.Stall("/wait", 3s);
  // Declared outside the block so that it outlives the client. The client's destructor has to
  // finish the request, since no Poll can come any more.
  HttpRequestHandle survivor;
  {
    HttpClient shortLived;
    survivor = shortLived.Get(server.Url("/wait"), 10);
    shortLived.Poll();
  }
  EXPECT_TRUE(survivor->isDone());
  EXPECT_FALSE(survivor->succeeded());
  EXPECT_EQ(survivor->error(), "HTTP client closed");
  survivor.Dispose();  // after the client is gone: must not touch it
}

TEST_F(HttpClientTest, ManyRequestsProgressTogether) {
  constexpr int kCount = 12;
  std::vector<std::string> bodies;
  std::vector<HttpRequestHandle> handles;
  for (int i = 0; i < kCount; ++i) {
    // Sizes run from 20000 to 31000 bytes and each body has its own seed, so bytes mixed up
    // between transfers would fail the comparison.
    bodies.push_back(RandomBody(20000 + i * 1000, i));
    const std::string path = "/file" + std::to_string(i);
    server.Serve(path, bodies.back());
    handles.push_back(client.Get(server.Url(path), 5));
  }
  EXPECT_EQ(client.pendingCount(), static_cast<std::size_t>(kCount));
  ASSERT_TRUE(WaitFor(
      [&] {
        client.Poll();
        return client.pendingCount() == 0;
      },
      8s));
  for (int i = 0; i < kCount; ++i) {
    EXPECT_TRUE(handles[i]->succeeded()) << handles[i]->error();
    EXPECT_EQ(handles[i]->text(), bodies[i]);
  }
}

TEST_F(HttpClientTest, EscapedPathReachesTheServerAsOneSegment) {
  server.Serve("/files/名 字&?.txt", "escaped");
  // Left unescaped, the ? in the name would start a query and cut the path short. The server is
  // given the plain name, so the escaped form has to decode back to it.
  HttpRequestHandle handle = client.Get(engine::AppendPathSegments(server.Url("/files"), {"名 字&?.txt"}), 5);
  ASSERT_TRUE(PollUntilDone(client, *handle));
  EXPECT_TRUE(handle->succeeded()) << handle->error();
  EXPECT_EQ(handle->text(), "escaped");
}

TEST_F(HttpClientTest, EscapedQueryValueArrivesAsOneValue) {
  server.Serve("/q", "ok");
  const std::string value = "a&b=c d#e/渠道?";
  // The URL already has a query, so the parameter is joined with & and not ?. A space in the value
  // becomes %20, and each UTF-8 byte gets its own escape: the first Chinese character gives
  // %E6%B8%A0.
  HttpRequestHandle handle = client.Get(engine::AppendQueryParameter(server.Url("/q?v=1"), "channel", value), 5);
  ASSERT_TRUE(PollUntilDone(client, *handle));
  EXPECT_TRUE(handle->succeeded()) << handle->error();
  ASSERT_EQ(server.Targets("/q").size(), 1u);
  const std::string target = server.Targets("/q")[0];
  EXPECT_EQ(target, "/q?v=1&channel=a%26b%3Dc%20d%23e%2F%E6%B8%A0%E9%81%93%3F");
  std::string decoded;
  ASSERT_TRUE(engine::UnescapeUrlComponent(target.substr(target.find("channel=") + 8), decoded));
  EXPECT_EQ(decoded, value);
}

TEST_F(HttpClientTest, UrlsWithControlCharactersAreRefused) {
  // A line break in a URL taken from outside must never become a header of the request.
  server.Serve("/a", "ok");
  // The explicit length of 4 keeps the zero byte in the last string; without it the text would end
  // there and become the plain, served /a.
  for (const std::string& url :
       {server.Url("/a\r\nX-Injected: 1"), server.Url("/a\n"), server.Url(std::string("/a\0b", 4))}) {
    HttpRequestHandle handle = client.Get(url, 5);
    ASSERT_TRUE(PollUntilDone(client, *handle));
    EXPECT_FALSE(handle->succeeded());
    EXPECT_FALSE(handle->error().empty());
  }
  EXPECT_EQ(server.Hits("/a"), 0);
}

TEST_F(HttpClientTest, RunUntilDoneWaitsOnSocketsWithinItsLimit) {
  server.Serve("/doc", "ready");
  HttpRequestHandle done = client.Get(server.Url("/doc"), 5);
  EXPECT_TRUE(client.RunUntilDone(*done, 5));
  EXPECT_TRUE(done->succeeded());

  server.Serve("/late", "late");
  server.Stall("/late", 3s);
  HttpRequestHandle late = client.Get(server.Url("/late"), 10);
  // Running out of the limit only returns false: the request goes on and is left to the caller to
  // abort. Once it is done, even a limit of 0 returns true.
  EXPECT_FALSE(client.RunUntilDone(*late, 0.2));
  EXPECT_FALSE(late->isDone());
  late->Abort();
  EXPECT_TRUE(client.RunUntilDone(*late, 0));
}

}  // namespace

class BoundedGetTest : public HttpClientTest {
 protected:
  testing_support::TempDir temp;
  // Built from temp, which must therefore be declared above it.
  std::filesystem::path file = temp.path() / "body.part";

  HttpRequestHandle Get(const std::string& path, engine::HttpGetOptions options) {
    return client.Get(server.Url(path), std::move(options));
  }
};

TEST_F(BoundedGetTest, BodiesPastTheirLimitFailAndLeaveNothing) {
  server.Serve("/small", RandomBody(1000));
  server.Serve("/declared", RandomBody(4 << 20));
  server.Slow("/declared", 1024, 1s);  // the declared length alone must fail it
  server.Endless("/endless");
  struct Case {
    const char* path;
    bool toFile;
    bool ok;
  };
  for (const Case c : {Case{"/small", false, true}, Case{"/small", true, true}, Case{"/declared", false, false},
                       Case{"/declared", true, false}, Case{"/endless", false, false}, Case{"/endless", true, false}}) {
    SCOPED_TRACE(std::string(c.path) + (c.toFile ? " to file" : " in memory"));
    engine::HttpGetOptions options;
    options.timeoutSeconds = 20;
    // 1 << 20 is the 1048576 named in the expected message. The 4 MiB body at 1 KiB a second would
    // take over an hour, so its failure within 15 s, before the 20 s time-out, cannot come from
    // counting received bytes.
    options.maxBodyBytes = 1 << 20;
    if (c.toFile) options.bodyFile = file;
    HttpRequestHandle handle = Get(c.path, options);
    ASSERT_TRUE(PollUntilDone(client, *handle, 15s));
    EXPECT_EQ(handle->succeeded(), c.ok) << handle->error();
    if (!c.ok) {
      EXPECT_EQ(handle->result(), engine::HttpRequestResult::DataProcessingError);
      EXPECT_NE(handle->error().find("limit of 1048576 bytes"), std::string::npos) << handle->error();
      EXPECT_TRUE(handle->downloadedBytes().empty());
      if (c.toFile) {
        EXPECT_TRUE(!std::filesystem::exists(file) || std::filesystem::file_size(file) == 0);
      }
    }
    if (c.ok) {
      EXPECT_EQ(c.toFile ? std::filesystem::file_size(file) : handle->downloadedBytes().size(), 1000u);
    }
    std::filesystem::remove(file);
  }
}

TEST_F(BoundedGetTest, BodyFileResumesFromWhatItHolds) {
  const std::string body = RandomBody(200 * 1024);
  server.Serve("/ranged", body);
  server.Serve("/whole", body);
  server.IgnoreRanges("/whole");
  struct Case {
    const char* path;
    std::size_t staged;
    bool ok;
    std::uint64_t offset;  // where the answer's body starts in the file
    const char* range;
  };
  // With 50000 bytes staged, /ranged answers from there on and the client appends; /whole ignores
  // the range and sends everything, so the file is rewritten from 0. The oversized file holds
  // 204800 + 10 bytes, past the end of the body, which the server answers with 416.
  for (const Case c :
       {Case{"/ranged", 0, true, 0, ""}, Case{"/ranged", 50000, true, 50000, "bytes=50000-"},
        Case{"/whole", 50000, true, 0, "bytes=50000-"}, Case{"/ranged", body.size() + 10, false, 0, "bytes=204810-"}}) {
    SCOPED_TRACE(std::string(c.path) + " staged " + std::to_string(c.staged));
    {
      // What an earlier attempt left: the right bytes, or garbage past the end.
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out << (c.staged <= body.size() ? body.substr(0, c.staged) : std::string(c.staged, 'x'));
    }
    engine::HttpGetOptions options;
    options.timeoutSeconds = 10;
    options.bodyFile = file;
    options.resume = true;
    std::vector<std::uint64_t> starts;
    std::uint64_t next = 0;
    bool contiguous = true;
    // A call with an empty piece announces where the body starts and sets next to that offset. The
    // pieces after it must join up: from 50000 on, each begins where the last one ended, until
    // 204800. The captured variables are declared before the handle, so they outlive it.
    options.onBody = [&](std::uint64_t offset, std::span<const std::uint8_t> piece) {
      if (piece.empty()) starts.push_back(offset);
      contiguous = contiguous && (piece.empty() || offset == next);
      next = offset + piece.size();
    };
    HttpRequestHandle handle = Get(c.path, options);
    ASSERT_TRUE(PollUntilDone(client, *handle));
    EXPECT_EQ(handle->succeeded(), c.ok) << handle->error();
    EXPECT_EQ(server.RangeHeaders(c.path).back(), c.range);
    if (c.ok) {
      EXPECT_EQ(testing_support::ReadFileText(file), body);
      EXPECT_EQ(handle->bodyFileOffset(), c.offset);
      EXPECT_EQ(starts, std::vector<std::uint64_t>{c.offset});
      EXPECT_TRUE(contiguous);
      EXPECT_EQ(next, body.size());
    } else {
      EXPECT_EQ(handle->responseCode(), 416);
      EXPECT_EQ(std::filesystem::file_size(file), 0u) << "a retry starts over";
    }
  }
}

TEST_F(BoundedGetTest, StallLimitFailsSilentServersButNotSlowSteadyOnes) {
  server.Serve("/silent", RandomBody(1000));
  server.Stall("/silent", 8s);
  const std::string body = RandomBody(20 * 1024);
  server.Serve("/steady", body);
  server.Slow("/steady", 1024, 200ms);  // some 4 s in all, never 2 s without a byte
  engine::HttpGetOptions options;
  // The limit is on silence, not on total time: the steady body takes twice as long as this but
  // has gaps of only 200 ms.
  options.stallSeconds = 2;
  HttpRequestHandle silent = Get("/silent", options);
  HttpRequestHandle steady = Get("/steady", options);
  // Polling for one request drives both, so the steady body comes in meanwhile. The 6 s here end
  // before the server's 8 s stall does, so only the client's own limit can finish the request.
  ASSERT_TRUE(PollUntilDone(client, *silent, 6s));
  EXPECT_FALSE(silent->succeeded());
  EXPECT_NE(silent->error().find("Request timeout"), std::string::npos) << silent->error();
  ASSERT_TRUE(PollUntilDone(client, *steady, 10s));
  EXPECT_TRUE(steady->succeeded()) << steady->error();
  EXPECT_TRUE(steady->text() == body);
}
