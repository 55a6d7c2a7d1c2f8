// A font named by a scene or prefab is a resource path: it loads from the package's Resources
// folder, and a path that could leave the folder is refused with an error (the default font
// draws instead) without reading the file it names.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/Prefab.h"
#include "engine/ui/Text.h"
#include "support/PlayerFixture.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FontPathTest : public testing_support::PlayerFixture {
 protected:
  FontPathTest() {
    const fs::path font = Font::kDefaultFontPath;
    fs::create_directories(root_.path() / "package" / "Resources" / "fonts");
    fs::copy_file(fs::path(GAMECORE_SOURCE_DIR) / "samples" / "package" / "app.json",
                  root_.path() / "package" / "app.json");
    fs::copy_file(font, root_.path() / "package" / "Resources" / "fonts" / "custom.ttc");
    // A real font outside the resources folder: loading it would be the fault.
    fs::copy_file(font, root_.path() / "package" / "outside.ttc");
    UsePackage(root_.path() / "package");
  }

  // The font a text built from a prefab ends up with.
  std::shared_ptr<Font> FontFromPrefab(const std::string& path) {
    const nlohmann::json doc = {{"name", "Label"},
                                {"transform", {{"rect", nlohmann::json::object()}}},
                                {"components", {{{"type", "Text"}, {"fields", {{"m_Font", path}}}}}}};
    GameObject* go = Instantiate(Prefab("label", doc));
    if (!go) return nullptr;
    auto* text = go->GetComponent<Text>();
    return text ? text->font() : nullptr;
  }

  testing_support::TempDir root_;
};

TEST_F(FontPathTest, FontLoadsFromTheResourcesFolderOncePerPath) {
  auto font = FontFromPrefab("fonts/custom");
  ASSERT_NE(font, nullptr);
  EXPECT_NE(font, Font::defaultFont());
  EXPECT_TRUE(font->hasFace());
  EXPECT_EQ(font->path(), "fonts/custom");  // what a written document names again
  EXPECT_FALSE(font->GetGlyph(U'载', 24).missing);
  EXPECT_EQ(FontFromPrefab("fonts/custom"), font);
  EXPECT_EQ(log_.CountOfType(LogType::Error), 0) << log_.Dump();
}

TEST_F(FontPathTest, PathsLeavingTheResourcesFolderAreRefused) {
  const std::string outside = (root_.path() / "package" / "outside.ttc").string();
  const std::string refused[] = {
      outside,                                                                     // absolute
      (root_.path() / "package" / "Resources" / "fonts" / "custom.ttc").string(),  // absolute, even inside
      "../outside",                                                                // up out of Resources
      "fonts/../../outside",                                                       // up through a folder
      "fonts\\custom",                                                             // backslash
  };
  for (const std::string& path : refused) {
    log_.Clear();
    EXPECT_EQ(FontFromPrefab(path), Font::defaultFont()) << path;
    EXPECT_EQ(log_.Count("RenderAssets: font path '" + path + "' refused"), 1) << path << "\n" << log_.Dump();
  }
}

TEST_F(FontPathTest, MissingOrUnreadableFontFallsBackWithAnError) {
  std::ofstream(root_.path() / "package" / "Resources" / "fonts" / "broken.ttf") << "not a font";
  for (const std::string path : {"fonts/none", "fonts/broken"}) {
    log_.Clear();
    EXPECT_EQ(FontFromPrefab(path), Font::defaultFont()) << path;
    EXPECT_TRUE(log_.Contains("RenderAssets: font '" + path + "' not loaded; using the default font")) << log_.Dump();
  }
}

}  // namespace
