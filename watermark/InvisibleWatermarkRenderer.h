#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/RenderComponent.h"
#include "watermark/WatermarkCoreConfig.h"

namespace engine {
class Material;
class RenderTexture;
class Shader;
class Texture;
class Texture2D;
}  // namespace engine

namespace Orvane::WaterMark {

// Camera post-process component that stamps the watermark into every rendered frame: the
// installed codeword becomes the carrier tile (texture "WaterMarkCarrierTile", rebuilt only when
// dirty), and the embed shader blends it into the frame. Without a codeword frames pass through.
// State messages go to the engine's log once per state, only while VerboseLog is set.
class InvisibleWatermarkRenderer final : public engine::MonoBehaviour, public engine::IPostProcessEffect {
 public:
  static constexpr std::string_view TileTextureName = "WaterMarkCarrierTile";
  using Codeword = std::array<std::uint8_t, WatermarkCoreConfig::CodewordBits>;

  InvisibleWatermarkRenderer();
  ~InvisibleWatermarkRenderer() override;

  std::string_view TypeName() const override { return "InvisibleWatermarkRenderer"; }
  void VisitFields(engine::FieldVisitor& visitor) override;

  bool HasWatermark() const noexcept { return m_codeword.has_value(); }
  // Encodes the 16-byte payload and installs it; a payload of another length raises the codec's
  // argument error (after the verbose log line) and keeps the installed codeword.
  void SetPayload(std::span<const std::uint8_t> payload);
  // Installs a copy of a 248-entry codeword, non-zero entries stored as 1.
  void SetCodeword(std::span<const std::uint8_t> codeword);
  void ClearWatermark();

  // Needs a camera on its object: adds one when missing. Any renderer after the first on the
  // same object logs an error and destroys itself.
  void Awake() override;
  // The camera's per-frame post-process step: source rendered frame in, destination out.
  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;
  // A setting changed in the editor: the tile is rebuilt before the next embedding.
  void OnValidate() { m_tileDirty = true; }
  void OnDisable() override { ReleaseResources(); }
  void OnDestroy() override { ReleaseResources(); }

  // Editor settings; each change counts as an editor change (OnValidate).
  const std::string& CarrierKey() const noexcept { return m_carrierKey; }
  void SetCarrierKey(std::string key);
  float MasterStrength() const noexcept { return m_masterStrength; }
  void SetMasterStrength(float strength);
  const std::shared_ptr<engine::Shader>& WatermarkShader() const noexcept { return m_watermarkShader; }
  void SetWatermarkShader(std::shared_ptr<engine::Shader> shader);
  bool PreviewInEditMode() const noexcept { return m_previewInEditMode; }
  void SetPreviewInEditMode(bool preview);
  bool VerboseLog() const noexcept { return m_verboseLog; }
  void SetVerboseLog(bool verbose) { m_verboseLog = verbose; }

  // Inspection for tools and tests.
  const std::optional<Codeword>& InstalledCodeword() const noexcept { return m_codeword; }
  bool TileDirty() const noexcept { return m_tileDirty; }
  const std::optional<std::string>& LastLogState() const noexcept { return m_lastLogState; }
  const std::shared_ptr<engine::Texture2D>& TileTexture() const noexcept { return m_tileTexture; }
  const std::shared_ptr<engine::Material>& WatermarkMaterial() const noexcept { return m_material; }

 private:
  enum class LogLevel { Info, Warning, Error };
  void LogState(std::string_view key, LogLevel level, std::string_view message);
  bool EnsureResources();
  void RefreshTile();
  void ReleaseResources();
  static bool IsPlaying() noexcept;

  std::string m_carrierKey;
  float m_masterStrength = WatermarkCoreConfig::DefaultMasterStrength;
  std::shared_ptr<engine::Shader> m_watermarkShader;
  bool m_previewInEditMode = false;
  bool m_verboseLog = true;

  std::shared_ptr<engine::Material> m_material;
  std::shared_ptr<engine::Texture2D> m_tileTexture;
  std::optional<Codeword> m_codeword;
  bool m_tileDirty = false;
  std::optional<std::string> m_lastLogState;
};

}  // namespace Orvane::WaterMark
