/*
 * Checks the camera component that blends a watermark tile into rendered frames, by comparing its
 * output pixel for pixel with a frame computed straight from the codec, carrier and embed kernel.
 * Most tests call the image hook by hand on a small source picture, then read the destination, the
 * log and the component's tile and material. Codeword, key, strength, tile and last log state live
 * in the component, so each test depends on its order of set, render and change. Two tests let the
 * engine run frames instead, one of them feeding the screen to the detector, and two build the
 * component from scene documents.
 */
#include "watermark/InvisibleWatermarkRenderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "WatermarkTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/image/ImageIO.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/Prefab.h"
#include "support/PlayerFixture.h"
#include "watermark/InvisibleEmbedShader.h"
#include "watermark/InvisibleWatermarkDetector.h"
#include "watermark/WatermarkArgumentException.h"
#include "watermark/WatermarkCarrier.h"
#include "watermark/WatermarkCodewordCodec.h"
#include "watermark/WatermarkEmbedKernel.h"
#include "watermark/WatermarkPayload.h"
#include "watermark/WatermarkPayloadAuth.h"

using namespace Orvane::WaterMark;

namespace {

// Tests count this text to see how often it is logged, so the renderer's wording and this copy
// have to change together.
constexpr const char* kNoCodeword =
    "[WaterMark] 当前无码字（未注入 payload），本帧不嵌入水印。请调用 SetPayload/SetCodeword。";
// Counted next to the number of Error entries in the missing-shader test, which ties this text to
// the error level.
constexpr const char* kNoShader =
    "[WaterMark] 找不到 InvisibleEmbed Shader，无法嵌入。请确认 WatermarkShader 已赋值，或 Shader 已包含在构建中。";

// Gives each test a fresh renderer with no codeword installed, plus two targets of equal size. The
// log and the frame stepping come from the base fixture.
class RendererTest : public testing_support::PlayerFixture {
 protected:
  // A width of 300 exceeds the 256-pixel tile, so columns 256 to 299 test the horizontal repeat.
  // The 20 rows stay within one tile height.
  RendererTest() : source_(300, 20), destination_(300, 20) {
    auto pixels = source_.colorBuffer32();
    // The channels repeat after 256, 200 and 250 pixels, so swapped channels or shifted pixels
    // change the result. Pixel 300, for example, is (44, 140, 200). Red also reaches 0 and 255,
    // the ends of the byte range.
    for (std::size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = {static_cast<std::uint8_t>(i % 256), static_cast<std::uint8_t>(40 + i % 200),
                   static_cast<std::uint8_t>(250 - i % 250), 255};
    renderer_ = engine::GameObject::Create("Camera")->AddComponent<InvisibleWatermarkRenderer>();
  }

  // Runs the hook synchronously and copies the destination out, so a later call cannot alter a
  // result a test already holds. No engine frame passes here.
  std::vector<engine::Color32> Render() {
    renderer_->OnRenderImage(source_, destination_);
    auto out = destination_.colorBuffer32();
    return {out.begin(), out.end()};
  }
  std::vector<engine::Color32> Source() {
    auto in = source_.colorBuffer32();
    return {in.begin(), in.end()};
  }
  // Computes the reference frame without the component's tile, material or shader. The key is read
  // from the renderer at the time of the call, so after a key change the reference follows the new
  // key.
  std::vector<engine::Color32> Expected(std::span<const std::uint8_t> payload, float strength) {
    const auto tile = WatermarkCarrier(renderer_->CarrierKey()).BuildTile(WatermarkCodewordCodec::Encode(payload));
    std::vector<engine::Color32> in = Source(), out(in.size());
    // The byte spans count four bytes per Color32: 6000 pixels give 24000 bytes. The literal 300
    // and 20 must match the targets made in the constructor.
    WatermarkEmbedKernel::EmbedRgba8({reinterpret_cast<const std::uint8_t*>(in.data()), in.size() * 4},
                                     {reinterpret_cast<std::uint8_t*>(out.data()), out.size() * 4}, 300, 20, tile, 256,
                                     strength);
    return out;
  }

  engine::RenderTexture source_;
  engine::RenderTexture destination_;
  // Not owned here: it points at the component on the "Camera" object, and tests must not delete
  // it.
  InvisibleWatermarkRenderer* renderer_ = nullptr;
  // 16 bytes is the length SetPayload accepts; a 15-byte vector is refused in a test below.
  const std::vector<std::uint8_t> payload_ = std::vector<std::uint8_t>(16, 0x3C);
};

}  // namespace

// Three frames with one warning show that the message is tied to a change of state and not to each
// frame.
TEST_F(RendererTest, WithoutCodewordFramesPassThroughAndTheWarningIsLoggedOnce) {
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Render(), Source());
  EXPECT_EQ(log_.Count(kNoCodeword), 1);
  // Compared letter for letter, so this spelling and the renderer's have to stay identical.
  EXPECT_EQ(renderer_->LastLogState(), std::optional<std::string>("NO_CODWORD"));
  EXPECT_FALSE(renderer_->HasWatermark());
  EXPECT_FALSE(renderer_->WatermarkMaterial());  // nothing made for pass-through frames
}

TEST_F(RendererTest, PayloadIsEmbeddedThroughTheRegisteredShaderAndTheTileBuiltOnce) {
  renderer_->SetPayload(payload_);
  EXPECT_TRUE(log_.Contains("[WaterMark] SetPayload：注入 16 字节 payload。"));
  EXPECT_TRUE(log_.Contains("[WaterMark] SetCodeword：已注入 248 位码字，TileDirty=true。"));
  // Injecting a payload just marks the tile as outdated. The build waits for the next rendered
  // frame, which clears the flag again.
  EXPECT_TRUE(renderer_->TileDirty());

  // This first frame creates the material and the tile, so the checks on both have to come after
  // it.
  EXPECT_EQ(Render(), Expected(payload_, 1.0f));
  EXPECT_TRUE(log_.Contains("[WaterMark] 已创建水印材质，Shader=Orvane/WaterMark/InvisibleEmbed。"));
  EXPECT_TRUE(log_.Contains("[WaterMark] 正在合成水印：Codeword=248 位, MasterStrength=1, 分辨率=300x20。"));
  EXPECT_FALSE(renderer_->TileDirty());

  const auto& tile = renderer_->TileTexture();
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->name(), "WaterMarkCarrierTile");
  EXPECT_EQ(tile->width(), 256);
  EXPECT_EQ(tile->format(), engine::TextureFormat::RGBAHalf);
  // Point filtering hands each pixel one unmixed texel, repeat lets a 256-wide tile cover 300
  // columns, and linear storage keeps colour-space conversion away from the values. A change to
  // one of these would alter the embedded amounts.
  EXPECT_EQ(tile->filterMode(), engine::FilterMode::Point);
  EXPECT_EQ(tile->wrapMode(), engine::TextureWrapMode::Repeat);
  EXPECT_TRUE(tile->isLinear());
  const auto values = WatermarkCarrier(renderer_->CarrierKey()).BuildTile(WatermarkCodewordCodec::Encode(payload_));
  // Unequal coordinates expose swapped axes or a flipped row order: column 37 of row 201 is entry
  // 51493. Exact equality also needs the texture to keep full floats, since the tile's strengths,
  // 8/255 and 10/255, have no exact half-float form.
  const engine::Color texel = tile->GetPixel(37, 201);
  EXPECT_EQ(texel.r, values[201 * 256 + 37]);
  EXPECT_EQ(texel.g + texel.b + texel.a, 0.0f);
  const auto& material = renderer_->WatermarkMaterial();
  // Compares identity, not contents: the material must hold the same texture object the renderer
  // reports. The cast is there because the material hands back the base type.
  EXPECT_EQ(material->GetTexture("_WatermarkTex"), std::static_pointer_cast<engine::Texture>(tile));
  EXPECT_EQ(material->GetFloat("_TileSize"), 256.0f);
  EXPECT_EQ(material->GetFloat("_MasterStrength"), 1.0f);

  // Steady frames: no rebuild, no new log line.
  const auto uploads = tile->updateCount();
  // Both counters are taken after the first frame, whose build and log lines are expected. The
  // three frames that follow must move neither.
  const auto logged = log_.entries().size();
  for (int frame = 0; frame < 3; ++frame) Render();
  EXPECT_EQ(tile->updateCount(), uploads);
  EXPECT_EQ(log_.entries().size(), logged);
}

// Traced: frame one warns, frame two embeds, the clear resets the state, frame three warns again
// and frame four stays silent, which gives a count of 2.
TEST_F(RendererTest, ClearWatermarkStopsEmbeddingAndWarnsAgainOnce) {
  Render();
  renderer_->SetPayload(payload_);
  Render();
  renderer_->ClearWatermark();
  EXPECT_TRUE(log_.Contains("[WaterMark] ClearWatermark：已清除码字，后续帧不再嵌入。"));
  EXPECT_FALSE(renderer_->HasWatermark());
  EXPECT_EQ(Render(), Source());
  EXPECT_EQ(Render(), Source());
  EXPECT_EQ(log_.Count(kNoCodeword), 2);
}

TEST_F(RendererTest, CodewordsAreNormalisedAndBadInputKeepsTheInstalledOne) {
  std::vector<std::uint8_t> codeword(248, 0);
  // The 7 must come back as 1, while the 1 at index 200 and the zeros stay as they are.
  codeword[3] = 7;
  codeword[200] = 1;
  renderer_->SetCodeword(codeword);
  ASSERT_TRUE(renderer_->HasWatermark());
  // Takes a copy, so the last check compares with the value from before the two refused calls.
  const auto installed = *renderer_->InstalledCodeword();
  EXPECT_EQ(installed[3], 1);
  EXPECT_EQ(installed[200], 1);
  EXPECT_EQ(installed[4], 0);

  WatermarkTest::ExpectArgumentError([&] { renderer_->SetCodeword(std::vector<std::uint8_t>(247)); }, "codeword",
                                     "码字必须是 248 位");
  // Drops the lines of the earlier successful call, so the message found below must stem from the
  // refused payload.
  log_.Clear();
  WatermarkTest::ExpectArgumentError([&] { renderer_->SetPayload(std::vector<std::uint8_t>(15)); }, "payload",
                                     "payload 必须是 16 字节");
  EXPECT_TRUE(log_.Contains("[WaterMark] SetPayload：注入 15 字节 payload。"));  // logged before the check
  EXPECT_EQ(*renderer_->InstalledCodeword(), installed);
}

// The first frame runs while logging is on, so there is a state to lose. SetPayload then clears
// it, and the quiet frames, embedding or passing through, must not record a new one.
TEST_F(RendererTest, QuietRendererLogsNothingAndKeepsItsLastState) {
  Render();
  renderer_->SetVerboseLog(false);
  log_.Clear();
  renderer_->SetPayload(payload_);  // clears the state, logs nothing
  Render();
  renderer_->ClearWatermark();
  Render();
  EXPECT_TRUE(log_.entries().empty()) << log_.Dump();
  EXPECT_FALSE(renderer_->LastLogState().has_value());
}

// The unchanged pixels alone cannot tell an embedding pass at strength 0 from a skipped one. The
// log line and the material's strength value show that the pass ran.
TEST_F(RendererTest, ZeroStrengthStillRunsThePass) {
  renderer_->SetMasterStrength(0.0f);
  renderer_->SetPayload(payload_);
  EXPECT_EQ(Render(), Source());
  EXPECT_TRUE(log_.Contains("[WaterMark] 正在合成水印：Codeword=248 位, MasterStrength=0, 分辨率=300x20。"));
  EXPECT_EQ(renderer_->WatermarkMaterial()->GetFloat("_MasterStrength"), 0.0f);
}

TEST_F(RendererTest, MissingShaderPassesFramesThroughAndLogsTheErrorOnce) {
  ASSERT_TRUE(engine::ShaderRegistry::Unregister(InvisibleEmbedShader::ShaderName));
  renderer_->SetPayload(payload_);
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Render(), Source());
  EXPECT_EQ(log_.Count(kNoShader), 1);
  // One error in total, so the failed lookup may not add a second message of another wording.
  EXPECT_EQ(log_.CountOfType(engine::LogType::Error), 1);

  // A shader set on the component serves without the registry.
  renderer_->SetWatermarkShader(std::make_shared<InvisibleEmbedShader>());
  EXPECT_EQ(Render(), Expected(payload_, 1.0f));
}

TEST_F(RendererTest, DisablingReleasesResourcesAndTheNextFrameRebuildsThem) {
  renderer_->SetPayload(payload_);
  Render();
  // A weak pointer watches the texture without keeping it alive. It expires only once nothing
  // else, the material included, still holds the tile, which an empty TileTexture() alone would
  // not show.
  std::weak_ptr<engine::Texture2D> oldTile = renderer_->TileTexture();
  renderer_->SetEnabled(false);
  EXPECT_FALSE(renderer_->WatermarkMaterial());
  EXPECT_FALSE(renderer_->TileTexture());
  EXPECT_TRUE(oldTile.expired());
  renderer_->SetEnabled(true);
  // Nothing is injected again in between, so the codeword has to survive the disabling that drops
  // the tile and material.
  EXPECT_EQ(Render(), Expected(payload_, 1.0f));
  EXPECT_TRUE(renderer_->TileTexture());
}

TEST_F(RendererTest, ChangedKeyRebuildsTheTile) {
  renderer_->SetPayload(payload_);
  Render();
  renderer_->SetCarrierKey("another key");
  EXPECT_TRUE(renderer_->TileDirty());
  EXPECT_EQ(Render(), Expected(payload_, 1.0f));  // Expected uses the new key
}

TEST_F(RendererTest, NeedsACameraAndAllowsOneRendererPerObject) {
  engine::GameObject* owner = renderer_->gameObject();
  ASSERT_NE(owner->GetComponent<engine::Camera>(), nullptr);  // added when missing
  EXPECT_EQ(owner->GetComponents<engine::Camera>().size(), 1u);

  log_.Clear();
  owner->AddComponent<InvisibleWatermarkRenderer>();
  EXPECT_EQ(log_.CountOfType(engine::LogType::Error), 1) << log_.Dump();
  // Duplicates are counted after one frame has run, not directly after AddComponent. The pointer
  // check then proves that the earlier component is the survivor.
  Frames(1);
  const auto renderers = owner->GetComponents<InvisibleWatermarkRenderer>();
  ASSERT_EQ(renderers.size(), 1u);
  EXPECT_EQ(renderers[0], renderer_);
  EXPECT_EQ(owner->GetComponents<engine::Camera>().size(), 1u);

  // From a document the first one stays too, although both wake in the same batch.
  log_.Clear();
  // Two different keys tell the components apart, since no pointer from before the instantiation
  // exists. The document names no camera either.
  const engine::Prefab twice("twice", nlohmann::json::parse(R"({"name": "Twice", "components": [
        {"type": "InvisibleWatermarkRenderer", "fields": {"CarrierKey": "first"}},
        {"type": "InvisibleWatermarkRenderer", "fields": {"CarrierKey": "second"}}]})"));
  engine::GameObject* object = engine::Instantiate(twice);
  ASSERT_NE(object, nullptr);
  Frames(1);
  const auto kept = object->GetComponents<InvisibleWatermarkRenderer>();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0]->CarrierKey(), "first");
  EXPECT_EQ(log_.CountOfType(engine::LogType::Error), 1) << log_.Dump();
}

// Covers the whole path: tag, payload, codeword, tile, camera frame, screen pixels, luma and
// detection. A mismatch between the embedding and the detecting side fails here even if each side
// agrees with itself.
TEST_F(RendererTest, RenderedCameraFramesCarryAMarkTheDetectorConfirms) {
  const std::vector<std::uint8_t> secret = {'f', 'r', 'a', 'm', 'e'};
  constexpr std::uint64_t record = 0xFEEDFACE12345678ull;
  const auto tag = WatermarkPayloadAuth::Generate(secret, WatermarkCoreConfig::AlgorithmVersion, 3, record);
  // The version, flags and record must equal those the tag was made over, and the detector below
  // receives the same secret. Otherwise the recovered payload would not match its tag.
  renderer_->SetPayload(WatermarkPayload(WatermarkCoreConfig::AlgorithmVersion, 3, record, tag).ToBytes());
  // A mid-range colour leaves room on both sides: 0.2 is level 51 of 255, so a swing of 8 or 10
  // levels fits without clipping.
  renderer_->gameObject()->GetComponent<engine::Camera>()->backgroundColor = engine::Color(0.2f, 0.5f, 0.3f, 1);
  Frames(1);

  const engine::RenderTexture& screen = engine::RenderSystem::Current()->screen();
  const std::vector<engine::Color32> pixels = engine::ImageIO::ToPixels32(screen);
  InvisibleWatermarkDetector detector;
  detector.ServerSecret = secret;
  const WatermarkDetectionResult result =
      detector.Detect(InvisibleWatermarkDetector::LumaFromRgba32(
                          {reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * 4}),
                      screen.width(), screen.height());
  EXPECT_EQ(result.Status, WatermarkDetectionStatusEnum::Confirmed);
  EXPECT_EQ(result.RecordId, record);
  EXPECT_EQ(result.Flags, 3);
  EXPECT_EQ(log_.Count("[WaterMark] 正在合成水印：Codeword=248 位, MasterStrength=1, 分辨率=1080x2400。"), 1);
}

// The shader keeps the prepared tile across frames; every change must still reach the next frame.
TEST_F(RendererTest, StrengthAndPayloadChangesReachTheNextFrame) {
  renderer_->SetPayload(payload_);
  EXPECT_EQ(Render(), Expected(payload_, 1.0f));
  renderer_->SetMasterStrength(0.5f);
  EXPECT_EQ(Render(), Expected(payload_, 0.5f));
  const std::vector<std::uint8_t> other(16, 0xA5);
  renderer_->SetPayload(other);
  // The new payload must replace the tile while the strength of 0.5 set before it stays in force.
  EXPECT_EQ(Render(), Expected(other, 0.5f));
  renderer_->SetEnabled(false);  // a new tile texture after re-enabling
  renderer_->SetEnabled(true);
  renderer_->SetMasterStrength(2.0f);
  EXPECT_EQ(Render(), Expected(other, 2.0f));
}

TEST_F(RendererTest, SettingsComeFromSceneDocuments) {
  const engine::Prefab prefab("camera", nlohmann::json::parse(R"({
        "name": "MarkedCamera",
        "components": [
            {"type": "Camera"},
            {"type": "InvisibleWatermarkRenderer", "fields": {
                "CarrierKey": "scene key", "MasterStrength": 0.5, "VerboseLog": false,
                "WatermarkShader": "Orvane/WaterMark/InvisibleEmbed"}}]})"));
  engine::GameObject* object = engine::Instantiate(prefab);
  ASSERT_NE(object, nullptr) << log_.Dump();
  auto* renderer = object->GetComponent<InvisibleWatermarkRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->CarrierKey(), "scene key");
  EXPECT_EQ(renderer->MasterStrength(), 0.5f);
  EXPECT_FALSE(renderer->VerboseLog());
  ASSERT_TRUE(renderer->WatermarkShader());
  EXPECT_EQ(renderer->WatermarkShader()->name(), "Orvane/WaterMark/InvisibleEmbed");
  // The document lists a camera itself, so the component's own need for one must not add a second.
  EXPECT_EQ(object->GetComponents<engine::Camera>().size(), 1u);

  // An unknown shader name leaves the field empty with an error; the name lookup still serves.
  log_.Clear();
  const engine::Prefab unknown("camera2", nlohmann::json::parse(R"({
        "name": "Other", "components": [{"type": "InvisibleWatermarkRenderer", "fields": {"WatermarkShader": "No/Such"}}]})"));
  engine::GameObject* other = engine::Instantiate(unknown);
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(other->GetComponent<InvisibleWatermarkRenderer>()->WatermarkShader());
  EXPECT_EQ(log_.CountOfType(engine::LogType::Error), 1) << log_.Dump();
}
