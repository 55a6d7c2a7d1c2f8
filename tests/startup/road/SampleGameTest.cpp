// The sample game's modules on the loader road: the entry takes over the screen from the loading
// window with its first screen, and every frame carries the sample's watermark record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RoadFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "samples/logic/l/FirstScreen.h"
#include "samples/logic/l/SampleWatermark.h"
#include "startup/modules/EnTUtils.h"
#include "watermark/InvisibleWatermarkDetector.h"
#include "watermark/InvisibleWatermarkRenderer.h"

namespace road_test {
namespace {
namespace fs = std::filesystem;
using engine::GameObject;

class SampleGameTest : public RoadFixture {
 protected:
  SampleGameTest() {
    // The build's own image list and images, and a screen large enough for whole carrier tiles.
    fs::copy(fs::path(GAMECORE_BINARY_DIR) / "aot", package_.path() / "StreamingAssets" / "Android" / "AOTAssembly",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    RestartPlayer();
  }
  engine::PlayerSettings MakeSettings() override {
    engine::PlayerSettings settings = RoadFixture::MakeSettings();
    settings.screenWidth = 540;
    settings.screenHeight = 600;
    return settings;
  }
  // A sample module as the build made it, sealed as the publisher ships it; a unique tail lets
  // the module load again in this process.
  ByteArray SealedSampleModule(const char* name) {
    std::ifstream in(fs::path(GAMECORE_BINARY_DIR) / "logic" / name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    ByteArray bytes{std::istreambuf_iterator<char>(in), {}};
    static std::uint8_t serial = 0;
    bytes.insert(bytes.end(), 8, ++serial);
    return EnTUtils::EncryptBytes(bytes, ModuleKey());
  }
};

TEST_F(SampleGameTest, EntryShowsTheFirstScreenClosesTheWindowAndMarksTheFrame) {
  auto* bridge = GameObject::Create("BridgeRoot")->AddComponent<ILRBridge>();
  bridge->Init();
  ModuleList list{{SealedSampleModule("Model"), {}}, {SealedSampleModule("Hotfix"), {}}, {SealedSampleModule("l"), {}}};
  bridge->InitILRDll(&list, "");
  const int imageFrames = static_cast<int>(bridge->aotImageNames().size());
  Frames(imageFrames);
  ASSERT_NE(GameObject::Find("FirstInitRoot"), nullptr);
  Frames(1);  // the entry's frame
  ASSERT_EQ(log_.Count("GameLauncher.AddGameLauncher: 欢迎来到示例游戏 (修订 1, 第 1 次启动, 对象 "), 1) << log_.Dump();
  EXPECT_FALSE(log_.Contains("[WaterMark]"));
  EXPECT_EQ(log_.CountOfType(engine::LogType::Exception), 0) << log_.Dump();
  EXPECT_EQ(GameObject::Find("FirstInitRoot"), nullptr) << "the entry closes the loading window";

  GameObject* screen = GameObject::Find("FirstScreen");
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->transform()->parent()->gameObject(), GameObject::Find("AppLauncher"));
  auto* canvas = screen->GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(canvas->worldCamera.get(), camera) << "drawn by the camera, so the mark covers the UI";
  EXPECT_EQ(GameObject::Find("Title")->GetComponent<engine::Text>()->text(), "欢迎来到示例游戏");
  EXPECT_EQ(GameObject::Find("StartTBtn")->GetComponentInChildren<engine::Text>()->text(), "开始游戏");
  auto* renderer = camera->GetComponent<Orvane::WaterMark::InvisibleWatermarkRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_TRUE(renderer->HasWatermark());

  Frames(1);
  engine::RenderTexture& frame = engine::RenderSystem::Current()->screen();
  auto pixels = frame.colorBuffer32();
  // The first screen's background, not the loading window's dark one, fills the frame's corner.
  const engine::Color32 corner = pixels[static_cast<std::size_t>(frame.width()) * 10 + 10];
  EXPECT_GT(corner.r, 200);
  EXPECT_GT(corner.g, 180);

  Orvane::WaterMark::InvisibleWatermarkDetector detector;
  detector.ServerSecret.assign(sample::kDefaultWatermarkSecret.begin(), sample::kDefaultWatermarkSecret.end());
  auto luma = Orvane::WaterMark::InvisibleWatermarkDetector::LumaFromRgba32(
      {reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * 4});
  auto result = detector.Detect(luma, frame.width(), frame.height());
  EXPECT_NE(result.Status, Orvane::WaterMark::WatermarkDetectionStatusEnum::NotDetected);
  EXPECT_EQ(result.RecordId, sample::kWatermarkRecordId);
  EXPECT_TRUE(result.AuthVerified);
}

}  // namespace
}  // namespace road_test
