// The embedded version service, run as the built program over a published tree.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <random>
#include <regex>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"
#include "support/RawHttp.h"
#include "support/TempDir.h"
#include "support/VersionServiceProcess.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

void WriteFile(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

std::string RandomBytes(std::size_t size) {
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(random());
  return bytes;
}

// root/ holds a published tree; outside/ beside it holds what must never be served.
class VersionServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = temp.path() / "root";
    WriteFile(root / "Android/1.0.0/official/AppInfo.html", "document");
    WriteFile(root / "Android/1.0.0/official/ll.lib", archive);
    WriteFile(root / "Android/1.0 beta/测试/AppInfo.html", "escaped");
    WriteFile(root / "a+b", "plus");
    WriteFile(temp.path() / "outside/secret.txt", "secret");
    fs::create_symlink(temp.path() / "outside/secret.txt", root / "link-out");
    fs::create_directory_symlink(temp.path() / "outside", root / "dir-out");
    fs::create_symlink(root / "Android/1.0.0/official/AppInfo.html", root / "link-in");
    ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0644), 0);
    service = std::make_unique<VersionServiceProcess>(root, temp.path());
  }

  TempDir temp;
  fs::path root;
  std::string archive = RandomBytes(3 * 1024 * 1024 + 17);
  std::unique_ptr<VersionServiceProcess> service;
};

struct PathCase {
  const char* target;
  int status;
  const char* body;  // for 200
};

TEST_F(VersionServiceTest, ServesFilesUnderTheRootAndRefusesEverythingElse) {
  const PathCase cases[] = {
      {"/Android/1.0.0/official/AppInfo.html", 200, "document"},
      // The client's cache buster and any other query are ignored.
      {"/Android/1.0.0/official/AppInfo.html?t=638712345678", 200, "document"},
      {"/Android/1.0.0/official/AppInfo.html?x=1&t=5", 200, "document"},
      {"/Android//1.0.0/official/AppInfo.html", 200, "document"},
      {"/link-in", 200, "document"},
      {"/Android/1.0.0/official/AppInfo%2Ehtml", 200, "document"},
      // Segments the client escapes (spaces, UTF-8) name the files they spell; "+" is a plus.
      {"/Android/1.0%20beta/%E6%B5%8B%E8%AF%95/AppInfo.html", 200, "escaped"},
      {"/a+b", 200, "plus"},
      // Dot segments, plain or encoded, never reach outside.
      {"/../outside/secret.txt", 400, nullptr},
      {"/Android/../../outside/secret.txt", 400, nullptr},
      {"/%2e%2e/outside/secret.txt", 400, nullptr},
      {"/Android/%2E%2E/%2e%2e/outside/secret.txt", 400, nullptr},
      {"/Android/./1.0.0/official/AppInfo.html", 400, nullptr},
      {"/Android%2f..%2f..%2foutside/secret.txt", 400, nullptr},
      {"/..%5coutside%5csecret.txt", 400, nullptr},
      {"/link-in%00.txt", 400, nullptr},
      // Links that lead out of the root.
      {"/link-out", 403, nullptr},
      {"/dir-out/secret.txt", 403, nullptr},
      // Only regular files: no listings, no FIFOs (opening one must not hang the service).
      {"/", 404, nullptr},
      {"/Android", 404, nullptr},
      {"/Android/1.0.0/official/", 404, nullptr},
      {"/fifo", 404, nullptr},
      {"/Android/1.0.0/official/missing.lib", 404, nullptr},
      {"/Android/1.0.0/official/AppInfo.html/x", 404, nullptr},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.target);
    const auto response = RawGet(service->port(), c.target);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, c.status);
    if (c.body) {
      EXPECT_EQ(response->body, c.body);
    }
    EXPECT_EQ(response->body.find("secret"), std::string::npos);
  }
}

TEST_F(VersionServiceTest, ServesALargeBinaryFileByteForByte) {
  const auto response = RawGet(service->port(), "/Android/1.0.0/official/ll.lib?t=1");
  ASSERT_TRUE(response);
  EXPECT_EQ(response->status, 200);
  EXPECT_NE(response->headers.find("Content-Length: " + std::to_string(archive.size())), std::string::npos);
  EXPECT_TRUE(response->body == archive);

  const auto head = RawGet(service->port(), "/Android/1.0.0/official/ll.lib", "HEAD");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 200);
  EXPECT_TRUE(head->body.empty());
}

TEST_F(VersionServiceTest, RangesAreValidatedAndBoundedByTheFile) {
  const std::string size = std::to_string(archive.size());
  struct Case {
    const char* range;
    int status;
    std::string body;          // expected body for 200 and single 206
    const char* contentRange;  // expected header, "" for none, null for either
  };
  const std::vector<Case> cases = {
      {"bytes=0-99", 206, archive.substr(0, 100), "bytes 0-99/"},
      {"bytes=100-", 206, archive.substr(100), "bytes 100-"},
      {"bytes=-10", 206, archive.substr(archive.size() - 10), "bytes "},
      {"bytes=9999999-", 416, "", "bytes */"},
      {"bytes=0-999,0-999,0-999,500-1500", 206, archive.substr(0, 1501), "bytes 0-1500/"},
      {"bytes=0-", 206, archive, "bytes 0-"},
      // Malformed headers are refused before any file is looked at.
      {"bytes=abc", 416, "", nullptr},
      {"bytes=5-2", 416, "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    const auto response =
        RawGet(service->port(), "/Android/1.0.0/official/ll.lib", "GET", "Range: " + std::string(c.range) + "\r\n");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, c.status);
    if (c.status != 416) {
      EXPECT_EQ(response->body.size(), c.body.size());
      EXPECT_TRUE(response->body == c.body);
    }
    if (c.contentRange == nullptr) continue;
    if (*c.contentRange != '\0') {
      EXPECT_NE(response->headers.find("Content-Range: " + std::string(c.contentRange)), std::string::npos)
          << response->headers;
    } else {
      EXPECT_EQ(response->headers.find("Content-Range"), std::string::npos) << response->headers;
    }
  }
  // A few ranges that do not overlap come as parts, each with its place in the file.
  const auto parts = RawGet(service->port(), "/Android/1.0.0/official/ll.lib", "GET", "Range: bytes=0-9,20-29\r\n");
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->status, 206);
  EXPECT_NE(parts->headers.find("Content-Type: multipart/byteranges; boundary="), std::string::npos);
  EXPECT_LT(parts->body.size(), 1000u);
  EXPECT_NE(parts->body.find("Content-Range: bytes 0-9/" + size + "\r\n\r\n" + archive.substr(0, 10)),
            std::string::npos);
  EXPECT_NE(parts->body.find("Content-Range: bytes 20-29/" + size + "\r\n\r\n" + archive.substr(20, 10)),
            std::string::npos);
}

TEST_F(VersionServiceTest, SlowClientsNeitherHoldOthersNorTheShutdown) {
  const fs::path logDir = temp.path() / "slow";
  fs::create_directory(logDir);
  VersionServiceProcess other(root, logDir);
  std::vector<std::unique_ptr<TricklingClient>> slow;
  for (int i = 0; i < 14; ++i) slow.push_back(std::make_unique<TricklingClient>(other.port()));
  std::atomic<bool> trickling{true};
  std::thread trickler([&] {
    while (trickling) {
      for (auto& client : slow) client->SendNextByte();
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
  });
  // 200 normal downloads beside them, eight at a time.
  std::atomic<int> served{0};
  std::vector<std::thread> downloaders;
  for (int t = 0; t < 8; ++t) {
    downloaders.emplace_back([&] {
      for (int i = 0; i < 25; ++i) {
        const auto response = RawGet(other.port(), "/Android/1.0.0/official/AppInfo.html");
        if (response && response->status == 200 && response->body == "document") ++served;
      }
    });
  }
  for (auto& thread : downloaders) thread.join();
  EXPECT_EQ(served, 200);
  // A request that never completes is dropped by the server.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  auto allClosed = [&] {
    return std::all_of(slow.begin(), slow.end(), [](const auto& c) { return c->ClosedByServer(); });
  };
  while (!allClosed() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(allClosed());
  // Fresh slow and idle connections do not hold the shutdown.
  std::vector<std::unique_ptr<TricklingClient>> idle;
  for (int i = 0; i < 6; ++i) idle.push_back(std::make_unique<TricklingClient>(other.port()));
  for (auto& client : slow) client = std::make_unique<TricklingClient>(other.port());
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  other.process().Signal(SIGTERM);
  EXPECT_EQ(other.process().Wait(std::chrono::seconds(5)), 0);
  trickling = false;
  trickler.join();
}

TEST_F(VersionServiceTest, LogsMethodPathAndStatusOfEachRequest) {
  ASSERT_TRUE(RawGet(service->port(), "/Android/1.0.0/official/AppInfo.html?t=9"));
  ASSERT_TRUE(RawGet(service->port(), "/missing"));
  ASSERT_TRUE(RawGet(service->port(), "/a%0aGET%20/forged%20200"));
  const auto log = WaitForText(temp.path() / "version-service.log", "/forged", std::chrono::seconds(5));
  ASSERT_TRUE(log);
  EXPECT_NE(log->find(" GET /Android/1.0.0/official/AppInfo.html 200\n"), std::string::npos);
  // Each line starts with the UTC time the response went out.
  EXPECT_TRUE(std::regex_search(*log, std::regex("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3} GET ")));
  EXPECT_NE(log->find("GET /missing 404\n"), std::string::npos);
  // A newline in the path cannot start a forged log line.
  EXPECT_EQ(log->find("\nGET /forged 200"), std::string::npos);
  EXPECT_NE(log->find("GET /a?GET /forged 200 404\n"), std::string::npos) << *log;
}

TEST_F(VersionServiceTest, StopsCleanlyOnTerminateAndInterrupt) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    const fs::path logDir = temp.path() / ("stop-" + std::to_string(signal));
    fs::create_directory(logDir);
    VersionServiceProcess other(root, logDir);
    ASSERT_TRUE(RawGet(other.port(), "/link-in"));
    other.process().Signal(signal);
    EXPECT_EQ(other.process().Wait(std::chrono::seconds(5)), 0);
    EXPECT_FALSE(RawGet(other.port(), "/link-in"));
  }
}

TEST(VersionServiceCommandLine, RefusesBadArgumentsWithAClearError) {
  TempDir temp;
  fs::create_directory(temp.path() / "tree");
  WriteFile(temp.path() / "file", "x");
  const std::string tree = (temp.path() / "tree").string();
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  };
  const Case cases[] = {
      {{"--port", "0"}, 2, "--root and --port are required"},
      {{"--root", tree}, 2, "--root and --port are required"},
      {{"--root", tree, "--port", "65536"}, 2, "--port must be"},
      {{"--root", tree, "--port", "12ab"}, 2, "--port must be"},
      {{"--root", tree, "--port", "0", "--host", "0.0.0.0"}, 2, "loopback"},
      {{"--root", tree, "--port", "0", "--host", "192.168.1.2"}, 2, "loopback"},
      {{"--root", tree, "--port", "0", "--verbose"}, 2, "unknown argument --verbose"},
      {{"--root", (temp.path() / "missing").string(), "--port", "0"}, 1, "is not a folder"},
      {{"--root", (temp.path() / "file").string(), "--port", "0"}, 1, "is not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ChildProcess process(VersionServiceProcess::Binary(), c.args, temp.path() / "out", temp.path() / "err");
    EXPECT_EQ(process.Wait(std::chrono::seconds(10)), c.exitCode);
    EXPECT_NE(ReadFileText(temp.path() / "err").find(c.message), std::string::npos)
        << ReadFileText(temp.path() / "err");
    EXPECT_EQ(ReadFileText(temp.path() / "out"), "");
  }
}

TEST(VersionServiceCommandLine, ReportsAPortThatIsTaken) {
  TempDir temp;
  fs::create_directory(temp.path() / "first");
  VersionServiceProcess first(temp.path(), temp.path() / "first");
  ChildProcess second(VersionServiceProcess::Binary(),
                      {"--root", temp.path().string(), "--port", std::to_string(first.port())}, temp.path() / "out2",
                      temp.path() / "err2");
  EXPECT_EQ(second.Wait(std::chrono::seconds(10)), 1);
  EXPECT_NE(ReadFileText(temp.path() / "err2").find("cannot listen"), std::string::npos);
}

}  // namespace
