#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "watermark/WatermarkCoreConfig.h"

namespace Orvane::WaterMark {

// The keyed ±1 carriers, the interleave of codeword entries over the tile's cells and
// the construction of the 256×256 carrier tile. Immutable after construction; may be shared.
class WatermarkCarrier {
 public:
  static constexpr int CarrierLength = WatermarkCoreConfig::CellSize * WatermarkCoreConfig::CellSize;
  static constexpr int TileValues = WatermarkCoreConfig::TileSize * WatermarkCoreConfig::TileSize;
  using Carrier = std::array<std::int8_t, CarrierLength>;

  // Builds every carrier and the interleave from the UTF-8 bytes of carrierKey.
  explicit WatermarkCarrier(std::string_view carrierKey);
  // A missing key (nullptr) behaves exactly like the empty text.
  explicit WatermarkCarrier(const char* carrierKey);

  // The pattern of every sync cell: 256 entries, 128 of them +1 and 128 −1.
  const Carrier& SyncCarrier() const noexcept { return m_syncCarrier; }
  // 248 patterns; entry i is the pattern of codeword entry i.
  const std::vector<Carrier>& DataCarriers() const noexcept { return m_dataCarriers; }
  // 248 cells; entry i is the cell (0..255) that carries codeword entry i.
  const std::array<int, WatermarkCoreConfig::CodewordBits>& CellOfBit() const noexcept { return m_cellOfBit; }

  // The 65,536 tile values (index y·256 + x) for a 248-entry codeword; any non-zero entry
  // counts as 1. Raises WatermarkArgumentException("codeword") on another length.
  std::vector<float> BuildTile(std::span<const std::uint8_t> codeword) const;

  // The index-th sync cell (0..7); std::out_of_range outside that.
  static int GetSyncCell(int index);

 private:
  static constexpr std::array<int, WatermarkCoreConfig::SyncCellCount> SyncCells = {0, 15, 51, 85, 170, 204, 240, 255};

  static std::array<int, WatermarkCoreConfig::CodewordBits> BuildAvailableCells();
  static void BuildCarrier(std::span<const std::uint8_t> key, std::u16string_view scope, int index,
                           std::span<std::int8_t> values);
  static void WriteCell(std::span<float> tile, int cell, const Carrier& carrier, float strength);

  Carrier m_syncCarrier{};
  std::vector<Carrier> m_dataCarriers;
  std::array<int, WatermarkCoreConfig::CodewordBits> m_cellOfBit{};
};

}  // namespace Orvane::WaterMark
