// Safe, atomic extraction: hostile names, interruption, UTF-8 names, keeping files, large entries.
#include "engine/archive/ZipExtract.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/archive/EntryPath.h"
#include "engine/archive/StagingDirectory.h"
#include "engine/archive/ZipSettings.h"
#include "engine/archive/ZipWriter.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::ExtractAll;
using engine::ExtractOptions;
using engine::ZipArchive;
using engine::ZipWriter;

using testing_support::ReadFileText;

// Sets the process-wide code page for unflagged names and puts the previous one back on every
// way out of the scope, a failed assertion's early return included.
class DefaultCodePageScope {
 public:
  // The old value is saved in the initialiser, which runs before the body overwrites the setting.
  explicit DefaultCodePageScope(int codePage) : saved_(engine::ZipSettings::DefaultCodePage) {
    engine::ZipSettings::DefaultCodePage = codePage;
  }
  ~DefaultCodePageScope() { engine::ZipSettings::DefaultCodePage = saved_; }
  // A copy would restore the setting a second time and could undo a change made in between.
  DefaultCodePageScope(const DefaultCodePageScope&) = delete;
  DefaultCodePageScope& operator=(const DefaultCodePageScope&) = delete;

 private:
  int saved_;
};

void WriteText(const fs::path& path, const std::string& text) {
  // Creates missing parents, so callers can write straight into folders that do not exist yet.
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Every file below `root` with its content, relative names sorted.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  // A missing folder gives an empty map; the directory iterator would throw on it.
  if (!fs::exists(root)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = entry.path().lexically_relative(root).generic_string();
    // Folders are recorded too, so an empty one left behind shows up as a difference.
    files[name] = entry.is_regular_file() ? ReadFileText(entry.path()) : std::string("<dir>");
  }
  return files;
}

// Clears the "name is UTF-8" flag of every entry, as archivers that predate it write names.
void ClearUtf8Flags(const fs::path& path) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
  auto u16 = [&](std::size_t at) {
    // ZIP numbers are little-endian: the bytes 50 4B give 0x4B50. Going through uint8_t keeps
    // bytes above 0x7F from being sign-extended where char is signed.
    return std::size_t(std::uint8_t(bytes[at])) | std::size_t(std::uint8_t(bytes[at + 1])) << 8;
  };
  auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
  auto clear = [&](std::size_t flagAt) {
    // Bit 11 of a little-endian 16-bit field is bit 11 - 8 = 3 of its second byte, hence the mask
    // 0x08.
    bytes[flagAt + 1] = static_cast<char>(bytes[flagAt + 1] & ~0x08);  // bit 11
  };
  // The end record is 22 bytes long when the archive has no comment. With a comment this would
  // point elsewhere, and the signature check below would stop the helper.
  const std::size_t end = bytes.size() - 22;  // end record, no comment
  ASSERT_EQ(u32(end), 0x06054b50u);
  // The end record holds the offset of the central directory at 16 and the number of entries at
  // 10.
  std::size_t at = u32(end + 16);
  for (std::size_t i = 0, count = u16(end + 10); i < count; ++i) {
    ASSERT_EQ(u32(at), 0x02014b50u);
    // The flags sit at offset 8 in a directory record and at 6 in a local header. Both copies are
    // cleared, so that the two headers of an entry agree.
    clear(at + 8);
    const std::size_t local = u32(at + 42);
    ASSERT_EQ(u32(local), 0x04034b50u);
    clear(local + 6);
    // A directory record is 46 bytes plus its name, extra field and comment. With a 10-byte name
    // and nothing else, the next record starts 56 bytes further on.
    at += 46 + u16(at + 28) + u16(at + 30) + u16(at + 32);
  }
  // A file stream needs a seek between reading and writing. The write comes after all signatures
  // have been checked, so a failed assertion above leaves the file as it was.
  file.clear();
  file.seekp(0);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Replaces the byte `from` in every stored copy of the entry names (directory and local headers).
void PatchNameByte(const fs::path& path, char from, char to) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
  // Searching for the whole name leaves the same byte alone wherever else it occurs in the
  // archive.
  const std::string marker = std::string("cut") + from + "short";
  for (auto at = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end()); at != bytes.end();
       at = std::search(at + 1, bytes.end(), marker.begin(), marker.end())) {
    // Index 3 is the byte after "cut". Swapping one byte for another keeps the name at 9 bytes, so
    // the stored lengths and offsets stay right.
    at[3] = to;
  }
  file.clear();
  file.seekp(0);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class ZipExtractTest : public ::testing::Test {
 protected:
  // The target starts with two files: Model, which many archives here replace, and keep, which
  // none of them contains. Together they show whether old files were replaced, kept or removed.
  ZipExtractTest() : archivePath(temp.path() / "in.zip"), target(temp.path() / "out" / "modules") {
    WriteText(target / "Model", "old model");
    WriteText(target / "keep", "kept");
  }

  // Writes in.zip, closes it and opens it again for reading. Each call reuses the same path, so a
  // test can also ignore the result and open or patch the file itself.
  ZipArchive Build(const std::function<void(ZipWriter&)>& fill) {
    ZipWriter writer = ZipWriter::Create(archivePath);
    fill(writer);
    EXPECT_TRUE(writer.Close()) << writer.error();
    return ZipArchive::OpenFile(archivePath);
  }

  testing_support::TempDir temp;
  fs::path archivePath;
  fs::path target;
};

TEST_F(ZipExtractTest, HostileEntriesRefuseTheWholeArchive) {
  struct Case {
    const char* what;
    std::function<void(ZipWriter&)> add;
  };
  const std::vector<Case> cases = {
      {"absolute", [](ZipWriter& w) { w.AddText("/tmp/evil", "x"); }},
      {"parent level", [](ZipWriter& w) { w.AddText("../evil", "x"); }},
      {"parent level inside", [](ZipWriter& w) { w.AddText("a/../../evil", "x"); }},
      {"backslash parent", [](ZipWriter& w) { w.AddText("a\\..\\..\\evil", "x"); }},
      {"backslash rooted", [](ZipWriter& w) { w.AddText("\\evil", "x"); }},
      {"drive rooted", [](ZipWriter& w) { w.AddText("C:/evil", "x"); }},
      {"parent folder entry", [](ZipWriter& w) { w.AddDirectory("../up/"); }},
      {"symbolic link",
       [](ZipWriter& w) { w.AddText("link", "/etc", {.compress = false, .unixMode = S_IFLNK | 0777}); }},
      {"link then through it",
       [](ZipWriter& w) {
         w.AddText("dir", "..", {.compress = false, .unixMode = S_IFLNK | 0777});
         w.AddText("dir/evil", "x");
       }},
      {"device node", [](ZipWriter& w) { w.AddText("fifo", "", {.compress = false, .unixMode = S_IFIFO | 0644}); }},
      {"invalid UTF-8", [](ZipWriter& w) { w.AddText(std::string("bad\xff\xfe"), "x"); }},
  };
  // Names without the UTF-8 flag read as UTF-8, as the game sets it; CP437 would map any byte.
  const DefaultCodePageScope utf8Names(65001);
  const auto before = Snapshot(temp.path() / "out");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZipArchive archive = Build([&](ZipWriter& w) {
      // This ordinary entry comes before the hostile one. If extraction wrote entries into the
      // target as it met them, Hotfix would be there when the refusal came and the snapshot would
      // differ.
      w.AddText("Hotfix", "fine, but written only with the rest");
      c.add(w);
    });
    // Opening must succeed, so that the refusal is known to come from ExtractAll.
    ASSERT_TRUE(archive.isOpen()) << archive.error();
    const auto result = ExtractAll(archive, target);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("Refused"), std::string::npos) << result.error;
    // The snapshot covers the parent of the target, so staging folders beside it and files one
    // level up, such as out/evil, are seen as well. The two checks below look one level higher
    // still.
    EXPECT_EQ(Snapshot(temp.path() / "out"), before) << "nothing changes, nothing is left behind";
    EXPECT_FALSE(fs::exists(temp.path() / "evil"));
    EXPECT_FALSE(fs::exists(temp.path() / "up"));
  }
}

TEST_F(ZipExtractTest, NulInAStoredNameRefusesTheArchive) {
  const auto before = Snapshot(temp.path() / "out");
  Build([](ZipWriter& w) {
    w.AddText("Hotfix", "fine");
    // The writer gets a plain name, and the underscore becomes NUL in the finished file.
    w.AddText("cut_short", "x");
  });
  PatchNameByte(archivePath, '_', '\0');
  std::ifstream stream(archivePath, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)), {});
  // The vector was filled from this stream, so it has to be rewound before OpenStream reads it.
  // Stream and bytes are both declared before the archives that use them and so outlive them.
  stream.clear();
  stream.seekg(0);
  // Every way of opening an archive sees the stored name, not libzip's "cut short".
  ZipArchive opened[] = {ZipArchive::OpenFile(archivePath), ZipArchive::OpenStream(stream),
                         ZipArchive::OpenView(bytes)};
  for (const ZipArchive& archive : opened) {
    ASSERT_TRUE(archive.isOpen()) << archive.error();
    const auto result = ExtractAll(archive, target);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("NUL"), std::string::npos) << result.error;
    EXPECT_EQ(Snapshot(temp.path() / "out"), before);
  }
}

TEST_F(ZipExtractTest, ContentAndExpansionLimitsRefuseTheWholeArchive) {
  // 8 MiB of zeros (deflates to some 8 KiB) beside a small stored file.
  Build([](ZipWriter& w) {
    w.AddText("Hotfix", std::string(1000, 'h'), {.compress = false});
    w.AddGenerated("zeros", std::uint64_t{8} << 20,
                   [](std::uint64_t, std::span<std::uint8_t> out) { std::fill(out.begin(), out.end(), 0); });
  });
  struct Case {
    std::uint64_t maxTotal;
    std::uint64_t ratio;
    bool ok;
  };
  const auto before = Snapshot(temp.path() / "out");
  // A limit of 0 means none. The content is 8388608 + 1000 = 8389608 bytes, which fits in 9 MiB
  // (9437184) but not in 4 MiB (4194304). The zeros shrink about a thousandfold, above a ratio of
  // 100 and below 2000. The last case shows that breaking one limit is enough, even when the other
  // is met.
  for (const Case c : {Case{0, 0, true}, Case{std::uint64_t{9} << 20, 0, true}, Case{std::uint64_t{4} << 20, 0, false},
                       Case{0, 100, false}, Case{0, 2000, true}, Case{std::uint64_t{4} << 20, 2000, false}}) {
    SCOPED_TRACE(std::to_string(c.maxTotal) + " / " + std::to_string(c.ratio));
    ZipArchive archive = ZipArchive::OpenFile(archivePath);
    ExtractOptions options;
    options.maxTotalBytes = c.maxTotal;
    options.maxExpansionRatio = c.ratio;
    options.syncToDisk = false;
    // This folder does not exist before a round and is removed after it, so its existence tells
    // whether the extraction took effect.
    const fs::path out = temp.path() / "limited";
    const auto result = ExtractAll(archive, out, options);
    EXPECT_EQ(result.ok, c.ok) << result.error;
    EXPECT_EQ(fs::exists(out), c.ok);
    fs::remove_all(out);
  }
  EXPECT_EQ(Snapshot(temp.path() / "out"), before);
}

TEST_F(ZipExtractTest, OddButHarmlessNamesStayInside) {
  ZipArchive archive = Build([](ZipWriter& w) {
    w.AddDirectory("sub/");
    w.AddText("sub/a", "A");
    w.AddText("./b", "B");
    w.AddText("c//d", "D");              // doubled separator
    w.AddText("deep/er/e", "E");         // folders without their own entries
    w.AddText("模块/名字.txt", "中文");  // UTF-8 name
    w.AddText("", "skipped");
  });
  const auto result = ExtractAll(archive, target);
  ASSERT_TRUE(result.ok) << result.error;
  const std::map<std::string, std::string> expected = {
      {"sub", "<dir>"},  {"sub/a", "A"},       {"b", "B"},         {"c", "<dir>"},    {"c/d", "D"},
      {"deep", "<dir>"}, {"deep/er", "<dir>"}, {"deep/er/e", "E"}, {"模块", "<dir>"}, {"模块/名字.txt", "中文"}};
  EXPECT_EQ(Snapshot(target), expected) << "without keepExistingFiles the target is the archive";
  // The files are sub/a, b, c/d, deep/er/e and the one with the UTF-8 name. Folders are not
  // counted, nor is the entry with the empty name.
  EXPECT_EQ(result.filesWritten, 5u);
}

TEST_F(ZipExtractTest, KeepingExistingFilesNeverWritesThroughToThem) {
  // A hard link elsewhere to the live file: extraction must replace the name, not the content.
  fs::create_hard_link(target / "Model", temp.path() / "model-link");
  ZipArchive archive = Build([](ZipWriter& w) {
    w.AddText("Model", "new model");
    w.AddText("Hotfix", "new hotfix");
  });
  ExtractOptions options;
  options.keepExistingFiles = true;
  const auto result = ExtractAll(archive, target, options);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(Snapshot(target),
            (std::map<std::string, std::string>{{"Model", "new model"}, {"Hotfix", "new hotfix"}, {"keep", "kept"}}));
  // Both names began as one file on disk. Had Model been opened and rewritten, the link would now
  // read "new model".
  EXPECT_EQ(ReadFileText(temp.path() / "model-link"), "old model");
}

TEST_F(ZipExtractTest, FailureOnAnyEntryLeavesThePreviousFolder) {
  ZipArchive archive = Build([](ZipWriter& w) {
    w.AddText("Model", "new model");
    w.AddText("Hotfix", std::string(10000, 'h'));
    w.AddText("l", "new l");
  });
  const auto before = Snapshot(temp.path() / "out");
  for (bool keep : {false, true}) {
    // The failure is placed at the first, middle and last entry, so the folder must survive
    // whether none or nearly all of the new files were already written.
    for (std::size_t failing = 0; failing < 3; ++failing) {
      SCOPED_TRACE("entry " + std::to_string(failing) + (keep ? ", keeping files" : ""));
      ExtractOptions options;
      options.keepExistingFiles = keep;
      options.simulateWriteFailureAtEntry = failing;
      const auto result = ExtractAll(archive, target, options);
      EXPECT_FALSE(result.ok);
      EXPECT_NE(result.error.find("simulated failure"), std::string::npos) << result.error;
      EXPECT_EQ(Snapshot(temp.path() / "out"), before);
    }
  }
}

TEST_F(ZipExtractTest, StagingLeftByAKilledRunIsNeverSeenAndIsCleanedUp) {
  // Takes the form of a staging folder for this same target, which is how the next extraction can
  // recognise it as left over.
  const fs::path stale = target.parent_path() / (engine::StagingPrefix(target) + "Ab12Cd");
  WriteText(stale / "Model", "half written");
  ZipArchive archive = Build([](ZipWriter& w) { w.AddText("Model", "new model"); });
  ASSERT_TRUE(ExtractAll(archive, target).ok);
  EXPECT_FALSE(fs::exists(stale));
  // The old keep file is gone as well, because keepExistingFiles is off by default.
  EXPECT_EQ(Snapshot(temp.path() / "out"),
            (std::map<std::string, std::string>{{"modules", "<dir>"}, {"modules/Model", "new model"}}));
}

TEST_F(ZipExtractTest, DamagedArchiveIsAnError) {
  ZipArchive archive = Build([](ZipWriter& w) { w.AddText("Model", std::string(50000, 'm')); });
  // Lets go of the open archive before its file is changed underneath.
  archive = ZipArchive();
  // Flip bytes inside the compressed data: the CRC check must catch it.
  {
    std::fstream file(archivePath, std::ios::in | std::ios::out | std::ios::binary);
    // The local header takes 30 bytes and the name "Model" 5, so without an extra field the data
    // starts at 35 and offset 60 lies inside it. The directory at the end is untouched, which is
    // why the archive still opens.
    file.seekp(60);
    file.write("\x13\x37\x13\x37", 4);
  }
  archive = ZipArchive::OpenFile(archivePath);
  ASSERT_TRUE(archive.isOpen());
  const auto before = Snapshot(temp.path() / "out");
  const auto result = ExtractAll(archive, target);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
  EXPECT_EQ(Snapshot(temp.path() / "out"), before);
}

TEST_F(ZipExtractTest, SinkThatThrowsLeavesTheEntryClosedAndTheArchiveUsable) {
  ZipArchive archive = Build([](ZipWriter& w) { w.AddText("Model", std::string(50000, 'm')); });
  ASSERT_TRUE(archive.isOpen());
  std::vector<std::uint8_t> buffer(1024);
  // The exception must reach the caller unchanged. Reading the same entry again afterwards shows
  // that the interrupted read left nothing open that blocks the next one.
  EXPECT_THROW(
      (void)archive.StreamEntry(0, buffer, [](std::span<const std::uint8_t>) -> bool { throw std::bad_alloc(); }),
      std::bad_alloc);
  const auto bytes = archive.ReadEntry(0);
  ASSERT_TRUE(bytes) << bytes.error();
  EXPECT_EQ(bytes->size(), 50000u);
}

TEST_F(ZipExtractTest, GeneratedContentThatThrowsFailsTheArchiveAndWritesNoFile) {
  ZipWriter writer = ZipWriter::Create(archivePath);
  // The first piece succeeds and a later one throws, so the failure comes when part of the archive
  // may already be written. Adding the entry succeeds; the error surfaces in Close, which must
  // leave no file behind.
  ASSERT_TRUE(writer.AddGenerated("big", 1 << 20, [](std::uint64_t offset, std::span<std::uint8_t> out) {
    if (offset > 0) throw std::runtime_error("source went away");
    std::fill(out.begin(), out.end(), std::uint8_t{7});
  }));
  EXPECT_FALSE(writer.Close());
  EXPECT_FALSE(writer.error().empty());
  EXPECT_FALSE(fs::exists(archivePath));
}

TEST_F(ZipExtractTest, UnflaggedNamesAreReadInTheDefaultCodePage) {
  // Setting the current value changes nothing now; the object is here to restore it after the two
  // assignments below.
  const DefaultCodePageScope restoreAfterwards(engine::ZipSettings::DefaultCodePage);
  Build([](ZipWriter& w) {
    w.AddDirectory("模块/");
    w.AddText("模块/名字.txt", "中文");
  });
  // With the flags gone, nothing in the archive says how its names are encoded, so the default
  // code page decides.
  ClearUtf8Flags(archivePath);
  // As the game sets it: the bytes are UTF-8 as they stand.
  engine::ZipSettings::DefaultCodePage = 65001;
  auto result = ExtractAll(ZipArchive::OpenFile(archivePath), target);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(Snapshot(target), (std::map<std::string, std::string>{{"模块", "<dir>"}, {"模块/名字.txt", "中文"}}));
  // The format's old code page maps every byte to some character: other names, still inside.
  engine::ZipSettings::DefaultCodePage = 437;
  const fs::path other = temp.path() / "out" / "cp437";
  result = ExtractAll(ZipArchive::OpenFile(archivePath), other);
  ASSERT_TRUE(result.ok) << result.error;
  const auto files = Snapshot(other);
  // One folder and one file, as before: the slash is ASCII and reads the same in both code pages,
  // so the structure survives. The folder's name is a prefix of the file's path and sorts first,
  // so rbegin() is the file.
  EXPECT_EQ(files.size(), 2u);
  EXPECT_EQ(files.count("模块/名字.txt"), 0u);
  EXPECT_TRUE(engine::IsValidUtf8(files.rbegin()->first));
}

// The peak for the whole process, in KiB on Linux. It never goes down, so a difference between two
// readings shows only growth beyond the earlier peak.
long PeakRssKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST_F(ZipExtractTest, LargeEntryIsStreamedWithBoundedMemory) {
  constexpr std::uint64_t kSize = 100ull << 20;
  // Cheap, not too compressible content: a byte pattern driven by the offset.
  auto content = [](std::uint64_t offset, std::span<std::uint8_t> out) {
    for (std::size_t i = 0; i < out.size(); ++i) {
      const std::uint64_t at = offset + i;
      out[i] = static_cast<std::uint8_t>((at * 2654435761u) >> 13 ^ (at >> 9));
    }
  };
  {
    ZipWriter writer = ZipWriter::Create(archivePath);
    ASSERT_TRUE(writer.AddGenerated("big.bin", kSize, content, {.compress = true, .level = 1}));
    ASSERT_TRUE(writer.Close()) << writer.error();
  }
  std::ifstream stream(archivePath, std::ios::binary);
  ZipArchive archive = ZipArchive::OpenStream(stream);
  ASSERT_TRUE(archive.isOpen()) << archive.error();
  // Read after the archive has been written and opened, so the memory used for that is already
  // part of the starting peak.
  const long before = PeakRssKiB();
  ExtractOptions options;
  options.syncToDisk = false;  // disk flushing is not what this measures
  const auto result = ExtractAll(archive, target, options);
  const long growthKiB = PeakRssKiB() - before;
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(fs::file_size(target / "big.bin"), kSize);
  // 32 * 1024 KiB is 32 MiB, under a third of the 100 MiB entry, so holding it whole would
  // normally break the limit.
  EXPECT_LT(growthKiB, 32 * 1024) << "the entry must never be held whole";
  // Spot-check content at a few offsets.
  std::ifstream out(target / "big.bin", std::ios::binary);
  // The last offset, 104857599, is the final byte, so the end of the file is checked as well as
  // its size.
  for (std::uint64_t at : {std::uint64_t{0}, std::uint64_t{12345678}, kSize - 1}) {
    out.seekg(static_cast<std::streamoff>(at));
    std::uint8_t expected = 0;
    content(at, std::span<std::uint8_t>(&expected, 1));
    EXPECT_EQ(static_cast<std::uint8_t>(out.get()), expected) << at;
  }
}

TEST_F(ZipExtractTest, FlushedEntriesSpanningManyWritebackStepsKeepEveryByte) {
  // Sizes around and past the point where written data is handed to the disk early, copied
  // through a buffer that does not divide them.
  const std::vector<std::uint64_t> sizes = {(2u << 20) - 1, 2u << 20, (5u << 20) + 123};
  auto content = [](std::uint64_t offset, std::span<std::uint8_t> out) {
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::uint8_t>((offset + i) * 131 >> 3);
  };
  Build([&](ZipWriter& w) {
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      w.AddGenerated("m" + std::to_string(i), sizes[i], content, {.compress = false});
    }
  });
  ExtractOptions options;
  // 65553 bytes do not divide 2 MiB: 31 full buffers make 2032143 bytes and leave 65009, so the 2
  // MiB mark falls inside a buffer and not at its edge.
  options.bufferSize = 65536 + 17;
  // The test relies on flushing being on by default. If that default changed, the test would still
  // pass without covering the flushed path, so it stops here instead.
  ASSERT_TRUE(options.syncToDisk);
  const auto result = ExtractAll(ZipArchive::OpenFile(archivePath), target, options);
  ASSERT_TRUE(result.ok) << result.error;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const std::string written = ReadFileText(target / ("m" + std::to_string(i)));
    std::string expected(sizes[i], '\0');
    content(0, std::span(reinterpret_cast<std::uint8_t*>(expected.data()), expected.size()));
    // Compared as a bool, so a mismatch reports the file's name and not megabytes of binary text.
    EXPECT_TRUE(written == expected) << "m" << i;
  }
}

}  // namespace
