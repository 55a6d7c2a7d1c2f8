// The web loader's address forms: remote, inside the application package, local.
#include "engine/net/WebLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "engine/archive/ZipWriter.h"
#include "support/LoopbackHttpServer.h"
#include "support/PlayerFixture.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// The fixed seed gives the same bytes on each run; each one is the low eight bits of a draw.
Bytes RandomBytes(std::size_t size) {
  std::mt19937 random(3);
  Bytes bytes(size);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

// Puts one module in three places, a package entry, a local file and an HTTP path, so that each
// address form can be compared with the same bytes.
class WebLoaderTest : public testing_support::PlayerFixture {
 protected:
  // The members below are initialised before this body runs, so the paths, the module and the
  // server are ready to use here.
  WebLoaderTest() {
    ZipWriter writer = engine::ZipWriter::Create(apk);
    writer.AddBytes("assets/Android/GameLogic.bytes", module);
    // An entry without bytes, for the case that asks for a folder inside the package.
    writer.AddDirectory("assets/Android/");
    // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(writer.Close()) << writer.error();
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test opens it.
    std::ofstream(local, std::ios::binary)
        .write(reinterpret_cast<const char*>(module.data()), static_cast<std::streamsize>(module.size()));
    server.Serve("/GameLogic.bytes", std::string(module.begin(), module.end()));
  }
  // The player's pooled connections go first, so the server stops without waiting on them.
  ~WebLoaderTest() override { player_.reset(); }
  using ZipWriter = engine::ZipWriter;

  // Steps frames (with real time for the sockets) until the load is done.
  bool Finish(const engine::WebLoad& load) {
    // The deadline turns a load that never ends into a failed check instead of a hang. A load that
    // is already done returns without stepping a frame.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!load.isDone() && std::chrono::steady_clock::now() < deadline) {
      Frames(1);
      std::this_thread::sleep_for(1ms);
    }
    return load.isDone();
  }

  const Bytes module = RandomBytes(200 * 1024);
  const std::filesystem::path apk = dataDir() / "base.apk";
  const std::filesystem::path local = dataDir() / "GameLogic.bytes";
  testsupport::LoopbackHttpServer server;
};

TEST_F(WebLoaderTest, EveryAddressFormLoadsOrFailsWithoutBytes) {
  testsupport::RefusedPort refused;
  // The part before "!/" names the package file and the part after it the entry, so the cases only
  // append entry names.
  const std::string jar = "jar:file://" + apk.string() + "!/";
  struct Case {
    std::string url;
    bool loads;
  };
  const Case cases[] = {
      {server.Url("/GameLogic.bytes"), true},
      {jar + "assets/Android/GameLogic.bytes", true},
      {"file://" + local.string(), true},
      {local.string(), true},
      {server.Url("/missing"), false},             // 404
      {refused.Url("/GameLogic.bytes"), false},    // nothing listens
      {jar + "assets/Android/none.bytes", false},  // no such entry
      {jar + "assets/Android/", false},            // a folder entry
      {"jar:file://" + (dataDir() / "none.apk").string() + "!/assets/a", false},
      {"jar:file://" + apk.string(), false},  // no entry part
      {(dataDir() / "none.bytes").string(), false},
      {dataDir().string(), false},  // a folder, not a file
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const auto load = engine::WebLoad::Start(c.url, 5);
    ASSERT_TRUE(Finish(*load));
    if (c.loads) {
      EXPECT_EQ(load->error(), "");
      EXPECT_EQ(load->bytes(), module);
    } else {
      // A failed load has to show both signs: an error text and no bytes.
      EXPECT_NE(load->error(), "");
      EXPECT_TRUE(load->bytes().empty());
    }
  }
}

TEST_F(WebLoaderTest, RemoteLoadIsPendingUntilTheFrameLoopPollsIt) {
  // The delay keeps the response from being ready during the checks made before the first frame.
  server.Stall("/GameLogic.bytes", 200ms);
  const auto load = engine::WebLoad::Start(server.Url("/GameLogic.bytes"), 5);
  EXPECT_FALSE(load->isDone());
  // An empty error does not mean success while the load is pending; isDone has to be checked
  // first.
  EXPECT_EQ(load->error(), "");
  EXPECT_TRUE(load->bytes().empty());
  ASSERT_TRUE(Finish(*load));
  EXPECT_EQ(load->bytes(), module);
}

}  // namespace
