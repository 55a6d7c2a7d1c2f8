#pragma once

#include <cstdint>

namespace Orvane::WaterMark {

// The scheme's public constants and nothing else. The carrier key is configuration,
// not a constant of the scheme: its built-in default is WatermarkSettings::DefaultCarrierKey().
struct WatermarkCoreConfig {
  WatermarkCoreConfig() = delete;

  static constexpr std::uint8_t AlgorithmVersion = 1;
  static constexpr int PayloadBytes = 16;
  static constexpr int PayloadBits = 128;
  static constexpr int BchWordBits = 31;
  static constexpr int BchDataBits = 16;
  static constexpr int BchCorrectableBits = 3;
  static constexpr int BchWordCount = 8;
  static constexpr int CodewordBits = 248;
  static constexpr int TileSize = 256;
  static constexpr int CellSize = 16;
  static constexpr int CellsPerSide = 16;
  static constexpr int CellsPerTile = 256;
  static constexpr int SyncCellCount = 8;
  static constexpr float DataStrength = 8.0f / 255.0f;   // 0.031372551 in single precision
  static constexpr float SyncStrength = 10.0f / 255.0f;  // 0.039215688 in single precision
  static constexpr float DefaultMasterStrength = 1.0f;
  static constexpr float MinDetectScale = 0.5f;
  static constexpr float MaxDetectScale = 1.5f;
  static constexpr float DetectScaleStep = 0.05f;
  static constexpr float SyncThreshold = 0.045f;
  static constexpr float ConfirmThreshold = 0.78f;
};

static_assert(WatermarkCoreConfig::PayloadBits == 8 * WatermarkCoreConfig::PayloadBytes);
static_assert(WatermarkCoreConfig::CodewordBits ==
              WatermarkCoreConfig::BchWordBits * WatermarkCoreConfig::BchWordCount);
static_assert(WatermarkCoreConfig::BchDataBits * WatermarkCoreConfig::BchWordCount == WatermarkCoreConfig::PayloadBits);
static_assert(WatermarkCoreConfig::CellSize * WatermarkCoreConfig::CellsPerSide == WatermarkCoreConfig::TileSize);
static_assert(WatermarkCoreConfig::CellsPerTile ==
              WatermarkCoreConfig::CellsPerSide * WatermarkCoreConfig::CellsPerSide);
static_assert(WatermarkCoreConfig::CellsPerTile - WatermarkCoreConfig::SyncCellCount ==
              WatermarkCoreConfig::CodewordBits);

}  // namespace Orvane::WaterMark
