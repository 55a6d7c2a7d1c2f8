/*
 * Turns the installed codeword into a red-channel tile texture and draws each camera frame through
 * a material that is given that tile. Codeword, key and other setting changes only raise
 * m_tileDirty, and the rebuild waits for the next embedded frame. OnRenderImage calls
 * EnsureResources before RefreshTile, because the texture must exist before it can be filled.
 * Every path that cannot embed still copies source to destination, so the camera's image goes on.
 */
#include "watermark/InvisibleWatermarkRenderer.h"

#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderAsset.h"
#include "engine/render/Texture2D.h"
#include "watermark/InvisibleEmbedShader.h"
#include "watermark/WatermarkArgumentException.h"
#include "watermark/WatermarkCarrier.h"
#include "watermark/WatermarkCodewordCodec.h"
#include "watermark/WatermarkSettings.h"

namespace Orvane::WaterMark {

ENGINE_REGISTER_COMPONENT(InvisibleWatermarkRenderer);

namespace {

// The keys are compared with m_lastLogState, so two states sharing one key would hide each other's
// message.
constexpr std::string_view kNoCodewordKey = "NO_CODWORD";
constexpr std::string_view kNotPlayingKey = "NOT_PLAYING";
constexpr std::string_view kNoShaderKey = "NO_SHADER";
constexpr std::string_view kRenderingKey = "RENDERING";

// Float text as short as round-trips (1 reads "1", 0.5 reads "0.5").
std::string FloatText(float value) {
  // The shortest form of any float fits in 32 characters. to_chars writes no terminator, so the
  // string's end is taken from result.ptr.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
}

}  // namespace

InvisibleWatermarkRenderer::InvisibleWatermarkRenderer() : m_carrierKey(WatermarkSettings::DefaultCarrierKey()) {}

InvisibleWatermarkRenderer::~InvisibleWatermarkRenderer() = default;

void InvisibleWatermarkRenderer::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("CarrierKey", m_carrierKey);
  visitor.Field("MasterStrength", m_masterStrength);
  visitor.Field("WatermarkShader", m_watermarkShader);
  visitor.Field("PreviewInEditMode", m_previewInEditMode);
  visitor.Field("VerboseLog", m_verboseLog);
  // Reading fills the members directly, past the setters. Without this call a loaded key would
  // leave a tile built from the previous key in use.
  if (visitor.IsReading()) OnValidate();
}

void InvisibleWatermarkRenderer::SetCarrierKey(std::string key) {
  m_carrierKey = std::move(key);
  OnValidate();
}

void InvisibleWatermarkRenderer::SetMasterStrength(float strength) {
  m_masterStrength = strength;
  OnValidate();
}

void InvisibleWatermarkRenderer::SetWatermarkShader(std::shared_ptr<engine::Shader> shader) {
  m_watermarkShader = std::move(shader);
  OnValidate();
}

void InvisibleWatermarkRenderer::SetPreviewInEditMode(bool preview) {
  m_previewInEditMode = preview;
  OnValidate();
}

void InvisibleWatermarkRenderer::SetPayload(std::span<const std::uint8_t> payload) {
  if (m_verboseLog) {
    engine::Debug::Log("[WaterMark] SetPayload：注入 " + std::to_string(payload.size()) + " 字节 payload。");
  }
  const WatermarkCodewordCodec::Codeword codeword = WatermarkCodewordCodec::Encode(payload);
  SetCodeword(codeword);
}

void InvisibleWatermarkRenderer::SetCodeword(std::span<const std::uint8_t> codeword) {
  // The length is checked before any member changes, so a rejected codeword leaves the installed
  // one and its tile as they were.
  if (codeword.size() != static_cast<std::size_t>(WatermarkCoreConfig::CodewordBits)) {
    throw WatermarkArgumentException("codeword", std::string(WatermarkMessages::CodewordLength));
  }
  Codeword installed{};
  for (std::size_t i = 0; i < installed.size(); ++i) installed[i] = codeword[i] != 0 ? 1 : 0;
  m_codeword = installed;
  // Forgetting the last state lets the next frame report again: a second codeword installed while
  // rendering logs RENDERING once more.
  m_lastLogState.reset();
  m_tileDirty = true;
  if (m_verboseLog) {
    engine::Debug::Log("[WaterMark] SetCodeword：已注入 " + std::to_string(installed.size()) +
                       " 位码字，TileDirty=true。");
  }
}

void InvisibleWatermarkRenderer::ClearWatermark() {
  m_codeword.reset();
  m_lastLogState.reset();
  m_tileDirty = true;
  if (m_verboseLog) engine::Debug::Log("[WaterMark] ClearWatermark：已清除码字，后续帧不再嵌入。");
}

// The player always plays; the editor's edit mode does not exist in this build.
bool InvisibleWatermarkRenderer::IsPlaying() noexcept { return true; }

void InvisibleWatermarkRenderer::LogState(std::string_view key, LogLevel level, std::string_view message) {
  // An empty m_lastLogState equals no key, so the first message gets through. The state is
  // recorded only when it is logged, so a change that happens while VerboseLog is off is still
  // reported once it is turned on.
  if (!m_verboseLog || m_lastLogState == key) return;
  m_lastLogState = std::string(key);
  switch (level) {
    case LogLevel::Info:
      engine::Debug::Log(message);
      break;
    case LogLevel::Warning:
      engine::Debug::LogWarning(message);
      break;
    case LogLevel::Error:
      engine::Debug::LogError(message);
      break;
  }
}

void InvisibleWatermarkRenderer::Awake() {
  engine::GameObject* owner = gameObject();
  if (owner == nullptr) return;
  // The first renderer in component order stays, whichever of them wakes first.
  const auto renderers = owner->GetComponents<InvisibleWatermarkRenderer>();
  // The empty test guards front(). A duplicate returns below before the camera step, so only the
  // renderer that stays adds a camera.
  if (!renderers.empty() && renderers.front() != this) {
    engine::Debug::LogError("[WaterMark] 同一对象上只能有一个 InvisibleWatermarkRenderer。");
    engine::Object::Destroy(this);
    return;
  }
  if (owner->GetComponent<engine::Camera>() == nullptr) owner->AddComponent<engine::Camera>();
}

void InvisibleWatermarkRenderer::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
  // Tested first, so frames without a codeword create neither material nor texture.
  if (!m_codeword) {
    LogState(kNoCodewordKey, LogLevel::Warning,
             "[WaterMark] 当前无码字（未注入 payload），本帧不嵌入水印。请调用 SetPayload/SetCodeword。");
    engine::Graphics::Blit(source, destination);
    return;
  }
  if (!IsPlaying() && !m_previewInEditMode) {
    LogState(kNotPlayingKey, LogLevel::Info, "[WaterMark] 非 Play 模式且未开启 PreviewInEditMode，本帧跳过嵌入。");
    engine::Graphics::Blit(source, destination);
    return;
  }
  if (!EnsureResources()) {
    LogState(kNoShaderKey, LogLevel::Error,
             "[WaterMark] 找不到 InvisibleEmbed Shader，无法嵌入。请确认 WatermarkShader 已赋值，或 Shader "
             "已包含在构建中。");
    engine::Graphics::Blit(source, destination);
    return;
  }
  // LogState would drop the repeat by itself, but testing here avoids building the message text on
  // every frame.
  if (m_verboseLog && m_lastLogState != kRenderingKey) {
    LogState(kRenderingKey, LogLevel::Info,
             "[WaterMark] 正在合成水印：Codeword=" + std::to_string(m_codeword->size()) +
                 " 位, MasterStrength=" + FloatText(m_masterStrength) + ", 分辨率=" + std::to_string(source.width()) +
                 "x" + std::to_string(source.height()) + "。");
  }
  RefreshTile();
  // The strength goes to the material on each frame and is not baked into the tile, whose values
  // come from the key and codeword alone.
  m_material->SetTexture(InvisibleEmbedShader::WatermarkTexProperty, m_tileTexture);
  m_material->SetFloat(InvisibleEmbedShader::TileSizeProperty, static_cast<float>(WatermarkCoreConfig::TileSize));
  m_material->SetFloat(InvisibleEmbedShader::MasterStrengthProperty, m_masterStrength);
  engine::Graphics::Blit(source, destination, *m_material);
}

// Creates whatever is missing and keeps it for later frames. A failed shader lookup stores
// nothing, so the next frame tries again. An assigned shader wins over the registry.
bool InvisibleWatermarkRenderer::EnsureResources() {
  if (!m_material) {
    std::shared_ptr<engine::Shader> shader =
        m_watermarkShader ? m_watermarkShader : engine::ShaderRegistry::Find(InvisibleEmbedShader::ShaderName);
    if (!shader) return false;
    m_material = std::make_shared<engine::Material>(shader);
    if (m_verboseLog) engine::Debug::Log("[WaterMark] 已创建水印材质，Shader=" + shader->name() + "。");
  }
  if (!m_tileTexture) {
    constexpr int side = WatermarkCoreConfig::TileSize;
    // Half floats in linear space hold the tile values without 8-bit rounding, clamping to 0..1 or
    // sRGB conversion. Point filtering keeps neighbouring texels from blending, and Repeat lets
    // one tile cover a frame larger than itself.
    m_tileTexture = std::make_shared<engine::Texture2D>(side, side, engine::TextureFormat::RGBAHalf,
                                                        /*mipChain=*/false, /*linear=*/true);
    m_tileTexture->SetName(std::string(TileTextureName));
    m_tileTexture->SetFilterMode(engine::FilterMode::Point);
    m_tileTexture->SetWrapMode(engine::TextureWrapMode::Repeat);
    // A new texture holds no tile yet. With the flag still false from an earlier build,
    // RefreshTile would return early and leave it unfilled.
    m_tileDirty = true;
  }
  return true;
}

void InvisibleWatermarkRenderer::RefreshTile() {
  if (!m_tileDirty || !m_tileTexture || !m_codeword) return;
  // The carrier is made anew from the current key on each rebuild, so a key change needs nothing
  // more than the dirty flag.
  const WatermarkCarrier carrier{std::string_view(m_carrierKey)};
  const std::vector<float> tile = carrier.BuildTile(*m_codeword);
  const std::span<engine::Color> texels = m_tileTexture->GetRawPixelsFloat();
  // The loop stops at the shorter of the two buffers, so neither is overrun if their sizes differ.
  for (std::size_t i = 0; i < texels.size() && i < tile.size(); ++i) texels[i] = engine::Color(tile[i], 0, 0, 0);
  m_tileTexture->Apply(/*updateMipmaps=*/false);
  // Cleared last: if building or uploading throws, the tile stays dirty and the next frame tries
  // again.
  m_tileDirty = false;
}

// Textures and materials are shared values here: dropping the last reference frees them at once,
// which is what the end-of-frame destruction amounts to for resources nothing else holds.
void InvisibleWatermarkRenderer::ReleaseResources() {
  // The codeword is kept, so after a disable and enable the next frame recreates both resources
  // and embedding resumes without another SetPayload.
  m_material.reset();
  m_tileTexture.reset();
}

}  // namespace Orvane::WaterMark
