// The logging facade: level gates, the log file in the data folder, flushes that append once,
// forwarders and their format errors, and no echo between the facade and the engine log.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/log/StringFormat.h"
#include "core/log/TDebug.h"
#include "engine/scene/GameObject.h"
#include "support/PlayerFixture.h"

namespace {

// The TDebug settings are static and outlive a test, so the constructor sets all four before each
// one and no test depends on what the previous one left. Both gates start at DEBUG; a test that
// needs another level sets it itself.
class TDebugTest : public testing_support::PlayerFixture {
 protected:
  TDebugTest() {
    TDebug::LogLevel = TDebug::LogLevelType::DEBUG;
    TDebug::OutLogLevel = TDebug::LogLevelType::DEBUG;
    TDebug::InEditor = false;
    TDebug::mNeedOutput = true;
  }
  ~TDebugTest() override {
    TDebug::LogLevel = TDebug::LogLevelType::WARNING;
    TDebug::InEditor = false;
  }
  TDebug* AddFacade() { return engine::GameObject::Create("Debug")->AddComponent<TDebug>(); }
  // Reads in binary so that line endings arrive as written. A file that does not exist gives an
  // empty string, so a count of 0 also holds when nothing was written at all.
  std::string FileText() {
    std::ifstream in(dataDir() / "TDebugLog.txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The search resumes one character after the last hit, so overlapping matches count too: "aa"
  // occurs twice in "aaa".
  static int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
  }
};

// The two gates are set apart on purpose: with the console at WARNING and the file at DEBUG,
// "debug-line" must be missing from one and present in the other, which shows that neither level
// stands in for the other.
TEST_F(TDebugTest, LevelsGateConsoleAndFile) {
  TDebug::LogLevel = TDebug::LogLevelType::WARNING;
  TDebug::OutLogLevel = TDebug::LogLevelType::DEBUG;
  auto* facade = AddFacade();
  TDebug::Trace("trace-line");
  TDebug::Log("debug-line");
  TDebug::LogWarning("warning-line");
  EXPECT_FALSE(log_.Contains("trace-line"));
  EXPECT_FALSE(log_.Contains("debug-line"));  // below the console level
  EXPECT_TRUE(log_.Contains("warning-line"));
  // No focus change or explicit flush happens in this test, so destroying the facade's object is
  // what has to bring the cached lines into the file before it is read.
  engine::Object::DestroyImmediate(facade->gameObject());
  std::string file = FileText();
  EXPECT_EQ(Occurrences(file, "trace-line"), 0);  // below the file level
  EXPECT_EQ(Occurrences(file, "debug-line"), 1);
  EXPECT_EQ(Occurrences(file, "warning-line"), 1);
  EXPECT_EQ(TDebug::OutputPath(), (dataDir() / "TDebugLog.txt").string());
}

// Entries enter from both sides, through TDebug and through engine::Debug. An echo between the two
// would show up as a count of 2 on the console or in the file.
TEST_F(TDebugTest, EveryEntryReachesConsoleAndFileOnce) {
  AddFacade();
  TDebug::Log("from-facade");
  engine::Debug::Log("from-engine");
  TDebug::LogError("error-line");
  EXPECT_EQ(log_.Count("from-facade"), 1);
  EXPECT_EQ(log_.Count("from-engine"), 1);
  EXPECT_EQ(log_.Count("error-line"), 1);
  // Losing focus is the flush trigger here, and the file is read only after it.
  player().SetFocus(false);
  player().SetFocus(true);   // gaining focus writes nothing
  player().SetFocus(false);  // a second flush appends only what came since
  std::string file = FileText();
  EXPECT_EQ(Occurrences(file, "from-facade"), 1) << file;
  EXPECT_EQ(Occurrences(file, "from-engine"), 1) << file;
  EXPECT_EQ(Occurrences(file, "error-line"), 1) << file;
  // Logged after two flushes: the next one must append this line and leave the earlier ones at a
  // single occurrence.
  TDebug::Log("after-flush");
  player().SetFocus(true);
  player().SetFocus(false);
  file = FileText();
  EXPECT_EQ(Occurrences(file, "from-facade"), 1);
  EXPECT_EQ(Occurrences(file, "after-flush"), 1);
}

TEST_F(TDebugTest, FailedWriteKeepsTheCacheAndReportsOnce) {
  AddFacade();
  TDebug::Log("kept-line");
  // A folder where the file should be makes the append fail.
  std::filesystem::create_directories(dataDir() / "TDebugLog.txt");
  player().SetFocus(false);
  // Exactly one error entry: the failed append is reported, and the report does not set off
  // further ones.
  EXPECT_EQ(log_.CountOfType(engine::LogType::Error), 1) << log_.Dump();
  // Removes the folder, which must still be empty, since remove throws on a folder with content.
  // The path is then free for a real file.
  std::filesystem::remove(dataDir() / "TDebugLog.txt");
  // Focus was not regained in between, yet this second loss has to flush again and write the line
  // kept from the failed attempt.
  player().SetFocus(false);
  EXPECT_EQ(Occurrences(FileText(), "kept-line"), 1);
}

TEST_F(TDebugTest, LinesFromThreadsWithoutAPlayerReachTheFileOnce) {
  AddFacade();
  TDebug::Log("before-threads");  // sets the path from this thread's player
  constexpr int kThreads = 4;
  constexpr int kLines = 500;
  std::vector<std::thread> threads;
  // The engine hands each entry to the handler on the thread that logged it.
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value because the loop variable changes and goes away while
    // the workers still run.
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) {
        // The closing semicolon makes each line unique as a substring: without it "worker-1-1"
        // would also be found in "worker-1-10" and the counts would be wrong.
        TDebug::HandleLog("worker-" + std::to_string(t) + "-" + std::to_string(i) + ";", "", engine::LogType::Log);
      }
    });
  }
  // These flushes race with the workers on purpose, so that lines arrive while the cache is being
  // written out. A line lost or written twice in that window fails the counts below.
  for (int i = 0; i < 200; ++i) TDebug::Flush();
  for (auto& thread : threads) thread.join();
  // After the joins no more lines can arrive, so this flush picks up whatever came in after the
  // last racing one.
  TDebug::Flush();
  EXPECT_EQ(TDebug::OutputPath(), (dataDir() / "TDebugLog.txt").string());
  const std::string file = FileText();
  EXPECT_EQ(Occurrences(file, "before-threads"), 1);
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kLines; ++i) {
      const std::string line = "worker-" + std::to_string(t) + "-" + std::to_string(i) + ";";
      // ASSERT stops at the first wrong line, which avoids up to 2000 failures (4 threads with 500
      // lines each) from one cause.
      ASSERT_EQ(Occurrences(file, line), 1) << line;
    }
  }
}

TEST_F(TDebugTest, InstanceFollowsTheLastFacadeAndReadsAbsentWhenDestroyed) {
  AddFacade();
  auto* second = AddFacade();
  EXPECT_EQ(TDebug::Instance.get(), second);
  engine::Object::DestroyImmediate(second->gameObject());
  // The first facade is still alive, but Instance does not fall back to it.
  EXPECT_EQ(TDebug::Instance.get(), nullptr);
}

TEST_F(TDebugTest, ContextsKeysAndNulls) {
  auto* holder = engine::GameObject::Create("Holder");
  TDebug::Log("msg", holder);
  // The cast selects the overload for a context object; a null context is printed as "[null]"
  // instead of being dropped.
  TDebug::Log("msg", static_cast<const engine::Object*>(nullptr));
  // A string_view as second argument is taken as a key and printed in brackets, like an object's
  // name.
  TDebug::Log("msg", std::string_view("net"));
  TDebug::LogWarning("warn", holder);
  TDebug::Log(ObjectText());
  EXPECT_TRUE(log_.Contains("[Holder] msg"));
  EXPECT_TRUE(log_.Contains("[null] msg"));
  EXPECT_TRUE(log_.Contains("[net] msg"));
  EXPECT_TRUE(log_.Contains("[Holder] warn"));
  EXPECT_TRUE(log_.Contains("Null"));
}

TEST_F(TDebugTest, ForwardersFormatAndRaiseOnBadFormats) {
  TDebug::LogErrorFormat("E {0}", 1);
  TDebug::LogErrorF("E {0}", 1);
  EXPECT_EQ(log_.Count("E 1"), 2);
  TDebug::LogF("one {0}", "a");
  TDebug::LogFormat("{0}+{1}", "a", 2.5);
  EXPECT_TRUE(log_.Contains("one a"));
  EXPECT_TRUE(log_.Contains("a+2.5"));
  // "{1}" has no matching argument. The next two cases fail on a name in place of an index and on
  // a brace that is never closed.
  EXPECT_THROW(TDebug::LogFormat("{0}-{1}", "only-one"), FormatException);
  EXPECT_THROW(TDebug::LogWarningF("{x}", 1), FormatException);
  EXPECT_THROW(TDebug::LogErrorFormat("{0", 1), FormatException);
}

TEST_F(TDebugTest, TraceAndEditorHelpersHonourInEditor) {
  // With the level at TRACE only InEditor can still hold the trace lines back, so the empty log
  // below is due to that flag alone.
  TDebug::LogLevel = TDebug::LogLevelType::TRACE;
  TDebug::TraceFormat("{0", 1);  // not evaluated, so no format error
  TDebug::TraceFormat("T {0}", 1);
  TDebug::TraceF("{0", 1);
  TDebug::LogInEditor("editor-only");
  TDebug::LogInEditorF("ed {0}", 1);
  EXPECT_EQ(log_.entries().size(), 0u) << log_.Dump();
  TDebug::LogWarningInEditor("warn-always");
  TDebug::LogErrorInEditor("error-always");
  EXPECT_TRUE(log_.Contains("warn-always"));
  EXPECT_TRUE(log_.Contains("[Editor] error-always"));

  TDebug::InEditor = true;
  TDebug::TraceFormat("T {0}", 1);
  // An empty ObjectText as the format gives an empty message, so only the colour tags remain
  // around nothing.
  TDebug::LogInEditorF(ObjectText(), 1);
  TDebug::LogInEditor("shown");
  EXPECT_TRUE(log_.Contains("T 1"));
  EXPECT_TRUE(log_.Contains("<color=#00FFFF></color>"));
  EXPECT_TRUE(log_.Contains("<color=#00FFFF>shown</color>"));
  // The same malformed format that passed unnoticed above now raises, because the message is
  // really built.
  EXPECT_THROW(TDebug::TraceFormat("{0", 1), FormatException);
}

TEST(StringFormatTest, CompositeFormatting) {
  struct Case {
    const char* format;
    std::vector<ObjectText> args;
    const char* expected;
  };
  // Doubled braces are literals, so "{{{0}}}" with 5 gives "{5}". A positive width pads on the
  // left and a negative one on the right. The float 1.005f lies just below 1.005, which is why F2
  // gives "1.00" and not "1.01".
  const Case cases[] = {
      {"{0}/{1}", {1, "b"}, "1/b"}, {"{1}{0}{1}", {"x", "y"}, "yxy"},      {"{{{0}}}", {5}, "{5}"},
      {"[{0,4}]", {7}, "[   7]"},   {"[{0,-4}]", {7}, "[7   ]"},           {"{0:D3}", {7}, "007"},
      {"{0:X}", {255}, "FF"},       {"{0:F2}", {1.005f}, "1.00"},          {"{0:N0}", {1234567}, "1,234,567"},
      {"{0}", {ObjectText()}, ""},  {"{0} {1}", {true, 0.1f}, "True 0.1"},
  };
  for (const auto& c : cases) EXPECT_EQ(StringFormat::Format(c.format, c.args), c.expected) << c.format;
  // Each bad format gets one argument, so "{1}" fails for being out of range while the others fail
  // on syntax.
  for (const char* bad : {"{", "}", "{0", "{a}", "{1}", "{-1}", "{0,}"})
    EXPECT_THROW(StringFormat::Format(bad, {1}), FormatException) << bad;
}

}  // namespace
