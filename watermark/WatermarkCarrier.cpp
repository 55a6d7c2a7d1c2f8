#include "watermark/WatermarkCarrier.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "watermark/WatermarkArgumentException.h"
#include "watermark/WatermarkPrng.h"

namespace Orvane::WaterMark {

namespace {
std::span<const std::uint8_t> AsBytes(std::string_view text) noexcept {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
}  // namespace

WatermarkCarrier::WatermarkCarrier(const char* carrierKey)
    : WatermarkCarrier(carrierKey == nullptr ? std::string_view() : std::string_view(carrierKey)) {}

WatermarkCarrier::WatermarkCarrier(std::string_view carrierKey) {
  // The text is taken as UTF-8 already: its bytes are the key.
  const std::span<const std::uint8_t> key = AsBytes(carrierKey);

  BuildCarrier(key, u"sync", 0, m_syncCarrier);
  m_dataCarriers.resize(WatermarkCoreConfig::CodewordBits);
  for (int i = 0; i < WatermarkCoreConfig::CodewordBits; ++i) BuildCarrier(key, u"data", i, m_dataCarriers[i]);

  m_cellOfBit = BuildAvailableCells();
  WatermarkPrng generator(WatermarkPrng::DeriveSeed(key, u"interleave", 0));
  for (int i = WatermarkCoreConfig::CodewordBits - 1; i >= 1; --i) {
    const int j = generator.NextInt(i + 1);
    std::swap(m_cellOfBit[i], m_cellOfBit[j]);
  }
}

std::vector<float> WatermarkCarrier::BuildTile(std::span<const std::uint8_t> codeword) const {
  if (codeword.size() != static_cast<std::size_t>(WatermarkCoreConfig::CodewordBits)) {
    throw WatermarkArgumentException("codeword", std::string(WatermarkMessages::CodewordLength));
  }
  std::vector<float> tile(TileValues, 0.0f);
  for (const int cell : SyncCells) WriteCell(tile, cell, m_syncCarrier, WatermarkCoreConfig::SyncStrength);
  for (int i = 0; i < WatermarkCoreConfig::CodewordBits; ++i) {
    const float strength = codeword[i] != 0 ? WatermarkCoreConfig::DataStrength : -WatermarkCoreConfig::DataStrength;
    WriteCell(tile, m_cellOfBit[i], m_dataCarriers[i], strength);
  }
  return tile;
}

int WatermarkCarrier::GetSyncCell(int index) {
  if (index < 0 || index >= WatermarkCoreConfig::SyncCellCount) {
    throw std::out_of_range(std::string(WatermarkMessages::SyncCellIndex));
  }
  return SyncCells[index];
}

std::array<int, WatermarkCoreConfig::CodewordBits> WatermarkCarrier::BuildAvailableCells() {
  std::array<int, WatermarkCoreConfig::CodewordBits> cells{};
  std::size_t next = 0;
  std::size_t sync = 0;
  for (int cell = 0; cell < WatermarkCoreConfig::CellsPerTile; ++cell) {
    if (sync < SyncCells.size() && SyncCells[sync] == cell) {
      ++sync;  // SyncCells is ascending
      continue;
    }
    cells[next++] = cell;
  }
  return cells;
}

void WatermarkCarrier::BuildCarrier(std::span<const std::uint8_t> key, std::u16string_view scope, int index,
                                    std::span<std::int8_t> values) {
  WatermarkPrng generator(WatermarkPrng::DeriveSeed(key, scope, index));
  int sum = 0;
  for (std::int8_t& value : values) {
    value = generator.NextSign();
    sum += value;
  }
  if (sum == 0) return;
  // Balance: negate majority-sign entries from the first upward until the sum is 0.
  const std::int8_t majority = sum > 0 ? 1 : -1;
  for (std::size_t k = 0; k < values.size() && sum != 0; ++k) {
    if (values[k] == majority) {
      values[k] = static_cast<std::int8_t>(-majority);
      sum -= 2 * majority;
    }
  }
}

void WatermarkCarrier::WriteCell(std::span<float> tile, int cell, const Carrier& carrier, float strength) {
  constexpr int cellSize = WatermarkCoreConfig::CellSize;
  constexpr int tileSize = WatermarkCoreConfig::TileSize;
  const int top = cellSize * (cell / WatermarkCoreConfig::CellsPerSide);
  const int left = cellSize * (cell % WatermarkCoreConfig::CellsPerSide);
  for (int dy = 0; dy < cellSize; ++dy) {
    float* row = tile.data() + static_cast<std::size_t>(top + dy) * tileSize + left;
    for (int dx = 0; dx < cellSize; ++dx) row[dx] = static_cast<float>(carrier[dy * cellSize + dx]) * strength;
  }
}

}  // namespace Orvane::WaterMark
