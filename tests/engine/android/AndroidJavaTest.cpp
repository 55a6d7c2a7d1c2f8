// The Java bridge stand-in and the package's asset plug-in.
#include "engine/android/AndroidJava.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "engine/android/AndroidJavaVM.h"
#include "engine/android/PackagePlugins.h"
#include "engine/archive/ZipWriter.h"
#include "support/PlayerFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;
using Bytes = std::optional<std::vector<std::uint8_t>>;

// A file that cannot be opened reads as empty, not as an error.
std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class AndroidJavaTest : public testing_support::PlayerFixture {
 protected:
  // The optional keeps Java null (nullopt) apart from an asset that exists but has no bytes.
  Bytes GetBytes(const std::string& path) {
    AndroidJavaClass assets{std::string(kAssetsPluginClass)};
    return assets.CallStatic<Bytes>("getBytes", path);
  }
};

TEST_F(AndroidJavaTest, AssetReadsReturnThePackagedFilesExactly) {
  const fs::path shipped = fs::path(GAMECORE_SOURCE_DIR) / "samples/package/StreamingAssets";
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = entry.path().lexically_relative(shipped).generic_string();
    SCOPED_TRACE(relative);
    const Bytes bytes = GetBytes(relative);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, ReadFile(entry.path()));
    ++files;
  }
  // Without this count an empty samples folder would pass, as the loop would check nothing.
  EXPECT_GT(files, 0);
}

TEST_F(AndroidJavaTest, AssetPluginOnAPackageOfItsOwn) {
  std::mt19937 random(5);
  std::vector<std::uint8_t> binary(3 << 20);
  // Random bytes do not deflate, so the 3 << 20 = 3145728 bytes stay about that large in the
  // package. The fixed seed repeats them on every run.
  for (auto& b : binary) b = static_cast<std::uint8_t>(random());
  const fs::path apk = dataDir() / "test.apk";
  {
    // The inner scope finishes and releases the writer before UseApk points the player at the
    // file.
    ZipWriter writer = ZipWriter::Create(apk);
    writer.AddBytes("assets/Android/AOTAssembly/mscorlib.dll", binary);
    writer.AddText("assets/文本/说明.txt", "中文内容");
    writer.AddText("outside.txt", "not an asset");
    writer.AddDirectory("assets/Android/");
    ASSERT_TRUE(writer.Close()) << writer.error();
  }
  UseApk(apk);
  EXPECT_EQ(GetBytes("Android/AOTAssembly/mscorlib.dll"), binary);
  const Bytes text = GetBytes("文本/说明.txt");
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(std::string(text->begin(), text->end()), "中文内容");
  // Missing assets, folders and paths out of the assets folder are Java null.
  for (const char* missing : {"Android/none.bin", "Android/", "../outside.txt", "/outside.txt", ""}) {
    // "../outside.txt" names an entry that does exist once the dots are resolved against assets/,
    // and "Android/" has a folder entry. Null for these shows that the path is turned down, not
    // that nothing was found.
    EXPECT_EQ(GetBytes(missing), std::nullopt) << missing;
  }
  UseApk(dataDir() / "not-there.apk");
  EXPECT_EQ(GetBytes("Android/AOTAssembly/mscorlib.dll"), std::nullopt);
}

TEST_F(AndroidJavaTest, ClassesObjectsAndTheirErrors) {
  AndroidJavaClass player{std::string(AndroidJavaVM::kPlayerActivityClass)};
  const auto activity = player.GetStatic<AndroidJavaObject>("currentActivity");
  ASSERT_FALSE(activity.isNull());
  EXPECT_EQ(activity.Call<std::string>("getPackageName"), "com.orvane.sample");
  AndroidJavaClass assets{std::string(kAssetsPluginClass)};
  EXPECT_NO_THROW(assets.CallStatic("init", activity));
  EXPECT_EQ(assets.CallStatic<std::string>("getPackageName"), "com.orvane.sample");

  // Gives the Java error text of a call. "no error" starts with none of the prefixes expected
  // below, so a call that fails to throw fails its check. An exception of another type is not
  // caught here and fails the test.
  auto message = [](auto&& call) {
    try {
      call();
    } catch (const AndroidJavaException& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([] { AndroidJavaClass("com.example.Missing"); }),
            "java.lang.ClassNotFoundException: com.example.Missing");
  EXPECT_TRUE(message([&] { assets.CallStatic("nope"); }).starts_with("java.lang.NoSuchMethodError"));
  EXPECT_TRUE(message([&] { player.GetStatic<AndroidJavaObject>("other"); }).starts_with("java.lang.NoSuchFieldError"));
  // The method exists and returns a string, so the error comes from asking for an int. The next
  // line is the reverse case: a right method given a wrong argument type.
  EXPECT_TRUE(message([&] { assets.CallStatic<int>("getPackageName"); }).starts_with("java.lang.ClassCastException"));
  EXPECT_TRUE(message([&] { assets.CallStatic("getBytes", 42); }).starts_with("java.lang.IllegalArgumentException"));
  EXPECT_TRUE(message([] { AndroidJavaObject().Call("x"); }).starts_with("java.lang.NullPointerException"));
}

class Counter : public JavaClassHandler {
 public:
  JavaValue CallStatic(std::string_view method, std::span<const JavaValue> args) override {
    if (method != "add") ThrowNoSuchMethod("Counter", method);
    // std::get takes exactly the alternative the variant holds, so this works for an integer
    // followed by a double and throws for other types.
    return std::get<std::int64_t>(args[0]) + static_cast<std::int64_t>(std::get<double>(args[1]));
  }
};

TEST_F(AndroidJavaTest, TheHostRegistersItsOwnClasses) {
  // The class must be registered before the next line, because constructing an AndroidJavaClass
  // for an unknown name throws.
  player().Service<AndroidJavaVM>().RegisterClass("com.example.Counter", std::make_shared<Counter>());
  AndroidJavaClass counter("com.example.Counter");
  EXPECT_EQ(counter.CallStatic<int>("add", 40, 2.0), 42);
  // The cast cuts 0.5 to 0, so the handler returns the integer 1 + 0 = 1, which the caller then
  // reads as the double 1.0.
  EXPECT_EQ(counter.CallStatic<double>("add", 1, 0.5), 1.0);
}

}  // namespace
