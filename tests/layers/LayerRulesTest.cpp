#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "layers/LayerRules.h"

namespace {

namespace fs = std::filesystem;
using layers::Violation;

const fs::path kFixtures = fs::path(GAMECORE_SOURCE_DIR) / "tests" / "layers" / "fixtures";

std::string Report(const std::vector<Violation>& found) {
  std::string text;
  for (const Violation& v : found) text += v.Describe() + "\n";
  return text;
}

TEST(LayerRulesTest, TheTreeKeepsItsLayers) {
  const std::vector<Violation> found = layers::CheckTree(GAMECORE_SOURCE_DIR);
  EXPECT_TRUE(found.empty()) << Report(found);
}

TEST(LayerRulesTest, AGoodFixtureTreePasses) {
  const std::vector<Violation> found = layers::CheckTree(kFixtures / "good");
  EXPECT_TRUE(found.empty()) << Report(found);
}

TEST(LayerRulesTest, EveryPlantedIncludeIsNamedWithItsFileLineAndRule) {
  const std::string engine = "an engine folder includes only itself and the engine folders below it";
  const struct {
    std::string file;
    int line;
    std::string include;
    std::string rule;  // the start of the rule's text
  } expected[] = {
      {"core/log/TDebug.h", 4, "startup/Launch.h", "core/ includes only itself and engine/"},
      {"engine/Loose.h", 3, "engine/base/Log.h", "an engine file outside the stated folder order"},
      {"engine/base/Log.h", 4, "engine/scene/Node.h", engine},
      {"engine/scene/Node.h", 4, "core/log/TDebug.h", engine},
      // Relative to the including file, this one reaches core/log/TDebug.h.
      {"engine/ui/widgets/Button.h", 4, "../../../core/log/TDebug.h", engine},
      {"startup/Launch.h", 4, "ui/List.h", "startup/ includes only itself, core/ and engine/"},
      {"ui/List.h", 4, "core/net/Http.h", "ui/ includes only itself, engine/ and from core/ only TDebug"},
      {"watermark/Mark.h", 4, "engine/scene/Node.h", "watermark/ includes only itself and the engine's render"},
  };
  const std::vector<Violation> found = layers::CheckTree(kFixtures / "bad");
  ASSERT_EQ(found.size(), std::size(expected)) << Report(found);
  for (std::size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE(found[i].Describe());
    EXPECT_EQ(found[i].file, expected[i].file);
    EXPECT_EQ(found[i].line, expected[i].line);
    EXPECT_EQ(found[i].include, expected[i].include);
    EXPECT_EQ(found[i].rule.rfind(expected[i].rule, 0), 0u);
    const std::string where = expected[i].file + ":" + std::to_string(expected[i].line) + ":";
    EXPECT_EQ(found[i].Describe().rfind(where, 0), 0u);
  }
}

TEST(LayerRulesTest, LayersAreTopFoldersAndTopEngineFolders) {
  const struct {
    const char* path;
    const char* layer;
  } cases[] = {{"engine/ui/widgets/Button.h", "engine/ui"},
               {"engine/base/Debug.h", "engine/base"},
               {"engine/Loose.h", "engine"},
               {"core/log/TDebug.h", "core"},
               {"tools/player/main.cpp", "tools"}};
  for (const auto& c : cases) EXPECT_EQ(layers::LayerOf(c.path), c.layer) << c.path;
}

}  // namespace
