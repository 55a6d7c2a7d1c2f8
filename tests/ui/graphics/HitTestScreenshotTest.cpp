// Screenshots by the player of a screen with hit-test images: an alpha-tested ring, a diamond
// zone shaped by its collider, a rounded button, a plain button and two decorations that take no
// raycasts; once as it is and once with --gizmos, which outlines the raycast targets in blue.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/image/ImageIO.h"
#include "support/ChildProcess.h"
#include "support/SamplePackage.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// 360 × 640, the canvas's origin at the screen's centre.
constexpr const char* kScene = R"({"name": "HitTest", "objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
   "transform": {"rect": {"sizeDelta": [360, 640]}},
   "children": [
    {"name": "Backdrop", "components": [{"type": "Image", "fields": {"m_Color": [0.1, 0.12, 0.18, 1], "m_RaycastTarget": false}}],
     "transform": {"rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}},
    {"name": "Ring", "components": [{"type": "AlphaTestRaycasterImage", "fields": {"m_Sprite": "Textures/Ring", "alphaHitTestMinimumThreshold": 0.5, "m_Color": [1, 0.75, 0.2, 1]}}],
     "transform": {"rect": {"anchoredPosition": [-80, 180, 0], "sizeDelta": [160, 160]}}},
    {"name": "Zone", "components": [
       {"type": "PolygonCollider2D", "fields": {"m_Paths": [[[0, -70], [70, 0], [0, 70], [-70, 0]]]}},
       {"type": "WorldMapZoneImage", "fields": {"m_Sprite": "Textures/Diamond", "m_Color": [0.3, 0.8, 0.45, 1]}}],
     "transform": {"rect": {"anchoredPosition": [90, 180, 0], "sizeDelta": [140, 140]}}},
    {"name": "RoundButton", "components": [{"type": "CircleRectImage", "fields": {"RadiusScale": 2, "RadiusRatio": 2.5, "m_Color": [0.35, 0.6, 1, 1]}}],
     "transform": {"rect": {"anchoredPosition": [0, 0, 0], "sizeDelta": [250, 100]}}},
    {"name": "PlainButton", "components": [{"type": "Brindle.Scripts.Core.UI.CustomControl.MImage", "fields": {"m_Color": [0.85, 0.3, 0.35, 1]}}],
     "transform": {"rect": {"anchoredPosition": [-80, -160, 0], "sizeDelta": [120, 60]}}},
    {"name": "Decoration", "components": [{"type": "Image", "fields": {"m_Color": [0.6, 0.6, 0.65, 1], "m_RaycastTarget": false}}],
     "transform": {"rect": {"anchoredPosition": [90, -160, 0], "sizeDelta": [100, 60]}}}
  ]},
  {"name": "Gizmos", "components": [{"type": "DrawRaycastTargetGizmos"}, {"type": "DebugUILine", "fields": {"DrawLine": true}}]}
]})";

// A white texture of `side` pixels whose alpha is 1 where `inside(x, y)` holds (pixel centres,
// from -1 to 1 across), else 0.
template <class Inside>
void WriteMask(const fs::path& file, int side, Inside inside) {
  // Rows are stored one after another, so pixel (x, y) is at y * side + x. The product is computed
  // as size_t to keep large sides from overflowing int.
  std::vector<Color32> pixels(static_cast<std::size_t>(side) * side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // The half pixel makes the samples symmetric about 0: with a side of 64, x = 0 gives -0.984
      // and x = 63 gives 0.984, so the masks come out centred.
      const float u = (x + 0.5f) / side * 2 - 1, v = (y + 0.5f) / side * 2 - 1;
      pixels[static_cast<std::size_t>(y) * side + x] = Color32(255, 255, 255, inside(u, v) ? 255 : 0);
    }
  const auto png = ImageIO::EncodePng(side, side, pixels);
  // A failed assertion returns from this helper only; the fixture's constructor goes on and the
  // test is marked as failed.
  ASSERT_TRUE(png);
  // Binary mode keeps newline bytes inside the PNG unchanged on platforms that translate them. The
  // temporary stream closes at the end of the statement, so the file is complete before a player
  // reads it.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png->data()), png->size());
}

class HitTestScreenshot : public ::testing::Test {
 protected:
  HitTestScreenshot() {
    // Lays out a package as the player expects it: app.json names the first scene, and the scene's
    // sprite names such as Textures/Ring are paths under Resources without the extension.
    const fs::path package = dir_.path() / "package";
    fs::create_directories(package / "Scenes");
    fs::create_directories(package / "Resources" / "Textures");
    std::ofstream(package / "app.json") << R"({"firstScene": "HitTest"})";
    std::ofstream(package / "Scenes" / "HitTest.scene.json") << kScene;
    // The ring is opaque between 0.55 and 0.95 of the half width and clear in its middle and
    // corners, so its drawn shape differs from its rectangle.
    WriteMask(package / "Resources" / "Textures" / "Ring.png", 64, [](float u, float v) {
      const float r = std::sqrt(u * u + v * v);
      return r > 0.55f && r < 0.95f;
    });
    // The same diamond as the zone's collider path: |u| + |v| = 1 on a 140 unit wide image puts
    // the corners 70 units from the centre.
    WriteMask(package / "Resources" / "Textures" / "Diamond.png", 64,
              [](float u, float v) { return std::fabs(u) + std::fabs(v) < 1; });
  }

  // Runs the player on the package and returns the screenshot's pixels.
  ImageData Shoot(const std::string& name, bool gizmos) {
    // Screenshots go to the build directory and not the temporary one, so they can be looked at
    // after the run.
    const fs::path folder = testing_support::BuildDir() / "screenshots";
    fs::create_directories(folder);
    const fs::path shot = folder / name;
    // Without this, a player that wrote no image would be judged by the screenshot of an earlier
    // run.
    fs::remove(shot);
    // The manual clock and the fixed frame count make the two runs comparable pixel by pixel. The
    // size equals the scene's canvas, so one canvas unit is one pixel.
    std::vector<std::string> args{"--package",
                                  (dir_.path() / "package").string(),
                                  "--data",
                                  (dir_.path() / "data").string(),
                                  "--manual-clock",
                                  "--frames",
                                  "3",
                                  "--size",
                                  "360x640",
                                  "--screenshot",
                                  shot.string()};
    if (gizmos) args.push_back("--gizmos");
    testing_support::ChildProcess player(fs::path(GAMECORE_BINARY_DIR) / "player", args, dir_.path() / "out.txt",
                                         dir_.path() / "err.txt");
    // On a failed or overlong run the player's error output becomes the test's message, since it
    // is otherwise only in a file.
    const auto code = player.Wait(std::chrono::seconds(60));
    EXPECT_EQ(code, 0) << testing_support::ReadFileText(dir_.path() / "err.txt");
    auto image = ImageIO::LoadFile(shot);
    EXPECT_TRUE(image) << shot;
    // The expectations above do not stop the test, so a missing screenshot comes back as an empty
    // image; callers must check the size before reading pixels.
    return image ? *image : ImageData{};
  }

  testing_support::TempDir dir_;
};

// Does no bounds check. Row 0 is the bottom of the screen, so y grows upwards as in the scene's
// coordinates.
Color32 At(const ImageData& image, int x, int y) { return image.pixels[static_cast<std::size_t>(y) * image.width + x]; }
// Needs the exact colour: the round button also has full blue, but its red and green are not 0, so
// it does not pass as an outline.
bool Blue(Color32 c) { return c.r == 0 && c.g == 0 && c.b == 255; }

TEST_F(HitTestScreenshot, GizmosOutlineTheRaycastTargetsOnly) {
  const ImageData plain = Shoot("hittest-targets.png", false);
  const ImageData outlined = Shoot("hittest-gizmos.png", true);
  // Guards the pixel reads below, which would run past the end of an empty image.
  ASSERT_EQ(outlined.width, 360);
  ASSERT_EQ(outlined.height, 640);
  ASSERT_EQ(plain.width, 360);
  // Screen points on each target's left edge (x = 180 + centre.x - width / 2, at the centre's
  // height 320 + centre.y) and on the decoration's.
  struct Edge {
    const char* name;
    int x, y;
    bool target;
  };
  // The ring's point works out to x = 180 - 80 - 80 = 20 and y = 320 + 180 = 500. Its sprite is
  // clear there, so blue can only come from the outline. The zone's point (200, 500) is both the
  // rectangle's edge and the diamond's left corner.
  const Edge edges[] = {
      {"Ring", 180 - 80 - 80, 320 + 180, true},        {"Zone", 180 + 90 - 70, 320 + 180, true},
      {"RoundButton", 180 - 125, 320, true},           {"PlainButton", 180 - 80 - 60, 320 - 160, true},
      {"Decoration", 180 + 90 - 50, 320 - 160, false}, {"Backdrop", 0, 320, false},
  };
  for (const Edge& e : edges) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(Blue(At(outlined, e.x, e.y)), e.target);
    // The same point without gizmos must not be blue, which ties the colour to the option and not
    // to the scene.
    EXPECT_FALSE(Blue(At(plain, e.x, e.y)));
  }
  // Away from the outlines the two frames are the same.
  EXPECT_EQ(At(outlined, 180, 320), At(plain, 180, 320));
  // The decoration's middle; the point before it is the middle of the round button, so both a
  // target and a non-target are compared.
  EXPECT_EQ(At(outlined, 180 + 90, 320 - 160), At(plain, 180 + 90, 320 - 160));
}

}  // namespace
