// The wmark tool, run as a process: embedding and detection round trips, where keys come from,
// exit codes, and bad input that must end in a clear error.
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/image/ImageIO.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "tests/watermark/WatermarkImageSupport.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
  std::vector<nlohmann::json> Lines() const {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
};

void WriteAll(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

constexpr std::uint64_t kRecord = 0xFEEDFACE12345678ull;

class WmarkTool : public ::testing::Test {
 protected:
  WmarkTool() {
    const WatermarkImages::Image frame = WatermarkImages::SyntheticScreenshot(540, 600, 5);
    EXPECT_TRUE(engine::ImageIO::SavePng(Path("frame.png"), frame.width, frame.height, frame.pixels));
  }

  fs::path Path(const std::string& name) const { return dir_.path() / name; }

  // Runs the tool with only the given environment (plus the sanitizers' settings, when set).
  ToolRun Tool(const std::vector<std::string>& arguments, std::vector<std::string> environment = {}) const {
    for (const char* passed : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LD_LIBRARY_PATH"})
      if (const char* value = std::getenv(passed)) environment.push_back(std::string(passed) + "=" + value);
    const std::string tool = (fs::path(GAMECORE_BINARY_DIR) / "wmark").string();
    std::vector<std::string> argv = {tool};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> args, env;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    for (auto& e : environment) env.push_back(e.data());
    env.push_back(nullptr);

    const std::string outPath = Path("stdout.txt").string(), errPath = Path("stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    ToolRun run;
    const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << tool << " (build the wmark target first)";
      return run;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = testing_support::ReadFileText(outPath);
    run.err = testing_support::ReadFileText(errPath);
    return run;
  }

  ToolRun Embed(const std::string& out, std::vector<std::string> extra = {}, std::vector<std::string> env = {}) const {
    std::vector<std::string> args = {
        "embed", Path("frame.png").string(), Path(out).string(), "--record", "0xFEEDFACE12345678", "--flags", "7"};
    args.insert(args.end(), extra.begin(), extra.end());
    return Tool(args, std::move(env));
  }

  testing_support::TempDir dir_;
};

const std::vector<std::string> kSecretEnv = {"WATERMARK_SERVER_SECRET=s3cret"};

}  // namespace

TEST_F(WmarkTool, EmbeddedRecordIsConfirmedFromPngAndJpeg) {
  const ToolRun embed = Embed("marked.png", {}, kSecretEnv);
  ASSERT_EQ(embed.exitCode, 0) << embed.err;
  EXPECT_EQ(embed.err, "");
  const auto marked = engine::ImageIO::LoadFile(Path("marked.png"));
  ASSERT_TRUE(marked);
  EXPECT_EQ(marked->width, 540);
  EXPECT_EQ(marked->height, 600);
  const auto original = engine::ImageIO::LoadFile(Path("frame.png"));
  EXPECT_NE(marked->pixels, original->pixels);

  ASSERT_TRUE(engine::ImageIO::SaveJpeg(Path("marked.jpg"), marked->width, marked->height, marked->pixels, 90));
  const ToolRun detect = Tool({"detect", Path("marked.png").string(), Path("marked.jpg").string()}, kSecretEnv);
  EXPECT_EQ(detect.exitCode, 0) << detect.out << detect.err;
  const auto lines = detect.Lines();
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& r : lines) {
    EXPECT_EQ(r["Status"], "Confirmed") << r.dump();
    EXPECT_EQ(r["RecordId"].get<std::uint64_t>(), kRecord);
    EXPECT_EQ(r["RecordIdHex"], "FEEDFACE12345678");
    EXPECT_EQ(r["Flags"], 7);
    EXPECT_EQ(r["Version"], 1);
    EXPECT_EQ(r["AuthVerified"], true);
    EXPECT_GE(r["Confidence"].get<double>(), 0.78);
  }
  EXPECT_EQ(lines[0]["Image"], Path("marked.png").string());
  std::vector<std::string> keys;
  const auto first = nlohmann::ordered_json::parse(detect.out.substr(0, detect.out.find('\n')));
  for (auto it = first.begin(); it != first.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"Image", "Status", "Version", "Flags", "RecordId", "RecordIdHex",
                                            "AuthVerified", "PlayerId", "SessionId", "IssuedAt", "Confidence",
                                            "TilesDetected", "CorrectedBits", "CandidatesTested", "SyncScore",
                                            "AverageBitMargin", "Scale", "OffsetX", "OffsetY"}));
}

TEST_F(WmarkTool, KeysComeFromFilesOrTheEnvironmentAndFilesWin) {
  WriteAll(Path("carrier.key"), "studio carrier\n");
  WriteAll(Path("server.secret"), "file secret\r\n");
  const std::vector<std::string> keyFiles = {"--key-file", Path("carrier.key").string(), "--secret-file",
                                             Path("server.secret").string()};
  ASSERT_EQ(Embed("marked.png", keyFiles).exitCode, 0);
  const std::string image = Path("marked.png").string();

  auto detect = [&](std::vector<std::string> extra, std::vector<std::string> env) {
    std::vector<std::string> args = {"detect", image};
    args.insert(args.end(), extra.begin(), extra.end());
    return Tool(args, std::move(env));
  };
  // The files, and the environment holding the same texts without the line breaks.
  EXPECT_EQ(detect(keyFiles, {}).exitCode, 0);
  EXPECT_EQ(detect({}, {"WATERMARK_CARRIER_KEY=studio carrier", "WATERMARK_SERVER_SECRET=file secret"}).exitCode, 0);
  // A named file wins over the environment.
  EXPECT_EQ(detect(keyFiles, {"WATERMARK_CARRIER_KEY=other", "WATERMARK_SERVER_SECRET=wrong"}).exitCode, 0);

  const ToolRun wrongSecret = detect({"--key-file", Path("carrier.key").string()}, {"WATERMARK_SERVER_SECRET=wrong"});
  EXPECT_EQ(wrongSecret.exitCode, 1);
  ASSERT_EQ(wrongSecret.Lines().size(), 1u);
  EXPECT_EQ(wrongSecret.Lines()[0]["AuthVerified"], false);
  EXPECT_EQ(wrongSecret.Lines()[0]["RecordId"].get<std::uint64_t>(), kRecord);  // decoded, not authenticated

  const ToolRun builtInKey = detect({"--secret-file", Path("server.secret").string()}, {});
  EXPECT_EQ(builtInKey.exitCode, 1);
  EXPECT_NE(builtInKey.Lines()[0]["Status"], "Confirmed");
  EXPECT_EQ(builtInKey.err.find("studio carrier"), std::string::npos);
  EXPECT_EQ(builtInKey.out.find("file secret"), std::string::npos);
}

TEST_F(WmarkTool, WithoutASecretNothingIsAuthenticated) {
  const ToolRun embed = Embed("marked.png");
  EXPECT_EQ(embed.exitCode, 0);
  EXPECT_NE(embed.err.find("no server secret"), std::string::npos) << embed.err;

  const ToolRun plain = Tool({"detect", Path("marked.png").string()});
  EXPECT_EQ(plain.exitCode, 1);
  const auto r = plain.Lines().at(0);
  EXPECT_EQ(r["Status"], "Probable");
  EXPECT_EQ(r["AuthVerified"], false);
  EXPECT_EQ(r["RecordId"].get<std::uint64_t>(), kRecord);
  EXPECT_EQ(r["CandidatesTested"], 21);
  // A mark made without a secret carries no tag that any secret verifies.
  EXPECT_EQ(Tool({"detect", Path("marked.png").string()}, kSecretEnv).Lines().at(0)["AuthVerified"], false);
}

TEST_F(WmarkTool, BadInputIsAClearErrorAndWritesNothing) {
  const std::string png = testing_support::ReadFileText(Path("frame.png"));
  WriteAll(Path("truncated.png"), png.substr(0, png.size() / 2));
  WriteAll(Path("header-only.png"), png.substr(0, 40));
  WriteAll(Path("garbage.png"), "this is not an image at all");
  WriteAll(Path("empty.png"), "");
  const auto frame = engine::ImageIO::LoadFile(Path("frame.png"));
  const auto jpeg = engine::ImageIO::EncodeJpeg(frame->width, frame->height, frame->pixels, 90);
  WriteAll(Path("truncated.jpg"), std::string(jpeg->begin(), jpeg->begin() + static_cast<long>(jpeg->size() / 3)));
  WriteAll(Path("empty.key"), "\n");
  fs::create_directory(Path("folder"));
  const std::string in = Path("frame.png").string(), out = Path("out.png").string();

  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const std::vector<Case> cases = {
      {{}, "no command"},
      {{"stamp", in}, "unknown command"},
      {{"embed", in, out}, "--record"},
      {{"embed", in, "--record", "1"}, "IN and OUT"},
      {{"embed", in, out, "--record", "12x"}, "not an unsigned 64-bit"},
      {{"embed", in, out, "--record", "-1"}, "not an unsigned 64-bit"},
      {{"embed", in, out, "--record", "18446744073709551616"}, "not an unsigned 64-bit"},
      {{"embed", in, out, "--record", "1", "--flags", "256"}, "0..255"},
      {{"embed", in, out, "--record", "1", "--strength", "nan"}, "0..2"},
      {{"embed", in, out, "--record", "1", "--strength", "2.5"}, "0..2"},
      {{"embed", in, out, "--record"}, "needs a value"},
      {{"embed", in, out, "--record", "1", "--key", "k"}, "never taken from the command line"},
      {{"detect", "--secret", "s", in}, "never taken from the command line"},
      {{"detect", "--strength", "1", in}, "does not apply"},
      {{"detect"}, "at least one IMAGE"},
      {{"tile"}, "OUT.png"},
      {{"embed", in, out, "--record", "1", "--key-file", Path("missing.key").string()}, "cannot open the carrier key"},
      {{"embed", in, out, "--record", "1", "--secret-file", Path("empty.key").string()}, "is empty"},
      {{"embed", Path("truncated.png").string(), out, "--record", "1"}, "PNG decode failed"},
      {{"embed", Path("garbage.png").string(), out, "--record", "1"}, "garbage.png"},
      {{"embed", Path("missing.png").string(), out, "--record", "1"}, "cannot open"},
      {{"detect", Path("header-only.png").string()}, "PNG decode failed"},
      {{"detect", Path("truncated.jpg").string()}, "JPEG"},
      {{"detect", Path("empty.png").string()}, "empty.png"},
      {{"detect", Path("folder").string()}, "folder"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    const ToolRun run = Tool(c.args, kSecretEnv);
    EXPECT_EQ(run.exitCode, 2) << joined << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << joined << "\n" << run.err;
    EXPECT_FALSE(fs::exists(out)) << joined;
  }

  // One result line per image, also for those that cannot be read; bad input decides the code.
  const ToolRun mixed = Tool({"detect", in, Path("garbage.png").string()}, kSecretEnv);
  EXPECT_EQ(mixed.exitCode, 2);
  const auto lines = mixed.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].contains("Status"));
  EXPECT_EQ(lines[1]["Image"], Path("garbage.png").string());
  EXPECT_TRUE(lines[1].contains("Error"));

  // An output that cannot be written has its own code and leaves no file behind.
  const ToolRun unwritable = Tool({"embed", in, Path("no-such-folder/out.png").string(), "--record", "1"}, kSecretEnv);
  EXPECT_EQ(unwritable.exitCode, 3) << unwritable.err;
  EXPECT_FALSE(fs::exists(Path("no-such-folder")));
}

// OUT must be a regular file or absent, key and secret files regular files of bounded size, and
// an option written with its value attached is named without the value.
TEST_F(WmarkTool, OutputsKeyFilesAndOptionValuesAreCheckedBeforeUse) {
  const std::string in = Path("frame.png").string(), out = Path("out.png").string();
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  fs::create_directory(Path("folder"));
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = Path("socket").string();
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  // A device node where the test may make one (as root): the null device's numbers.
  const bool device = ::mknod(Path("device").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
  WriteAll(Path("big.key"), std::string(65 * 1024, 'k'));

  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  std::vector<Case> cases = {
      {{"embed", in, Path("fifo").string(), "--record", "1"}, "is a FIFO"},
      {{"embed", in, Path("folder").string(), "--record", "1"}, "is a folder"},
      {{"embed", in, socketPath, "--record", "1"}, "is a socket"},
      {{"tile", Path("fifo").string()}, "is a FIFO"},
      {{"detect", in, "--key-file", Path("fifo").string()}, "not a regular file"},
      {{"detect", in, "--secret-file", Path("fifo").string()}, "not a regular file"},
      {{"detect", in, "--secret-file", "/dev/zero"}, "not a regular file"},
      {{"detect", in, "--key-file", Path("big.key").string()}, "larger than 64 KiB"},
      {{"embed", in, out, "--record", "1", "--secret=hunter2"}, "--secret: keys are never taken"},
      {{"embed", in, out, "--record", "1", "--server-secret=hunter2"}, "--server-secret: keys are never taken"},
      {{"detect", in, "--secret-fil=hunter2"}, "unknown option --secret-fil="},
      {{"embed", in, out, "--record=hunter2"}, "unknown option --record="},
  };
  if (device) cases.push_back({{"embed", in, Path("device").string(), "--record", "1"}, "is a device"});
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    const ToolRun run = Tool(c.args, kSecretEnv);
    EXPECT_EQ(run.exitCode, 2) << joined << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << joined << "\n" << run.err;
    EXPECT_EQ((run.err + run.out).find("hunter2"), std::string::npos) << joined << "\n" << run.err;
    EXPECT_FALSE(fs::exists(out)) << joined;
  }
  // Nothing that stood at an output path was replaced.
  EXPECT_TRUE(fs::is_fifo(Path("fifo")));
  EXPECT_TRUE(fs::is_directory(Path("folder")));
  EXPECT_TRUE(fs::is_empty(Path("folder")));
  EXPECT_TRUE(fs::is_socket(socketPath));
  if (device) {
    EXPECT_TRUE(fs::is_character_file(Path("device")));
  }
  ::close(listener);
}

TEST_F(WmarkTool, ImagesOnePixelWideOrHighAreProcessed) {
  for (const auto& [w, h] : {std::pair{1, 1}, {1, 300}, {300, 1}}) {
    const std::vector<engine::Color32> pixels(static_cast<std::size_t>(w) * h, engine::Color32{90, 120, 200, 255});
    const std::string in = Path("thin.png").string(), out = Path("thin-marked.png").string();
    ASSERT_TRUE(engine::ImageIO::SavePng(in, w, h, pixels));
    const ToolRun embed = Tool({"embed", in, out, "--record", "9"}, kSecretEnv);
    EXPECT_EQ(embed.exitCode, 0) << w << "x" << h << embed.err;
    const ToolRun detect = Tool({"detect", out}, kSecretEnv);
    EXPECT_EQ(detect.exitCode, 1) << w << "x" << h << detect.err;
    ASSERT_EQ(detect.Lines().size(), 1u);
    EXPECT_EQ(detect.Lines()[0]["AuthVerified"], false);
  }
}

TEST_F(WmarkTool, TileIsTheCarrierStretchedToTheGreyRange) {
  const ToolRun run = Tool({"tile", Path("tile.png").string(), "--record", "42"}, kSecretEnv);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto tile = engine::ImageIO::LoadFile(Path("tile.png"));
  ASSERT_TRUE(tile);
  ASSERT_EQ(tile->width, 256);
  ASSERT_EQ(tile->height, 256);
  // Sync cells reach black and white, data cells the two greys at 8/10 of the swing.
  std::set<int> greys, syncGreys;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const engine::Color32 p = tile->pixels[static_cast<std::size_t>(y) * 256 + x];
      EXPECT_TRUE(p.r == p.g && p.g == p.b);
      greys.insert(p.r);
      if (x < 16 && y < 16) syncGreys.insert(p.r);
    }
  EXPECT_EQ(greys, (std::set<int>{0, 26, 230, 255}));
  EXPECT_EQ(syncGreys, (std::set<int>{0, 255}));

  // Another record changes data cells only.
  ASSERT_EQ(Tool({"tile", Path("other.png").string(), "--record", "43"}, kSecretEnv).exitCode, 0);
  const auto other = engine::ImageIO::LoadFile(Path("other.png"));
  EXPECT_NE(other->pixels, tile->pixels);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      EXPECT_EQ(other->pixels[static_cast<std::size_t>(y) * 256 + x],
                tile->pixels[static_cast<std::size_t>(y) * 256 + x]);
}
