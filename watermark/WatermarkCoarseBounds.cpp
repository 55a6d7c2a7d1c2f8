#include "watermark/WatermarkCoarseBounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "watermark/WatermarkCarrier.h"
#include "watermark/WatermarkSimd.h"

namespace Orvane::WaterMark {

namespace {

constexpr int kTile = WatermarkAlignment::TileSize;
constexpr int kGrid = kTile / 2;                          // even samples per axis
constexpr int kTaps = WatermarkCoreConfig::CellSize / 2;  // step-2 samples per cell side
constexpr int kPadded = kGrid + kTaps;                    // a grid row and its first kTaps values again
constexpr double kSyncEnergy = kTaps * kTaps * WatermarkCoreConfig::SyncCellCount;  // 512: s·s = 1 each

// The exact score sums 512 terms in order in double; a table value sums one cell's 64 terms in
// float (in any order: error at most γ63 ≈ 3.76e-6 of the sum of the terms' magnitudes), and an
// origin adds 8 table values in double. Both differ from the exact real sum by at most that, so
// the two computed sums differ by less than 4e-6 of the magnitudes' sum (the double parts add
// about 1e-13). The energy's terms are positive, so the bound is relative to the energy itself.
constexpr double kSumError = 4e-6;
// Values up to this keep f·f and every sum far from single precision's overflow.
constexpr float kLargestValue = 1e15f;
// Below this product the score's denominator may fall under Normalise's 1e-10 and the score is
// then 0: no bound is claimed there.
constexpr double kSmallestDenominatorSquare = 1e-19;
// Covers the few roundings of the score's own quotient and of this bound's arithmetic.
constexpr double kQuotientSlack = 1e-9;

}  // namespace

WatermarkCoarseBounds::WatermarkCoarseBounds(std::span<const float> folded,
                                             const WatermarkAlignment::SyncPattern& sync) {
  for (int i = 0; i < WatermarkCoreConfig::SyncCellCount; ++i)
    m_cells[static_cast<std::size_t>(i)] = WatermarkCarrier::GetSyncCell(i);
  for (int dy = 0; dy < WatermarkCoreConfig::CellSize; dy += 2)
    for (int dx = 0; dx < WatermarkCoreConfig::CellSize; dx += 2)
      if (std::abs(sync[static_cast<std::size_t>(dy * WatermarkCoreConfig::CellSize + dx)]) != 1.0f) return;

  // The step-2 scores at even origins read only the samples at even coordinates.
  std::vector<float> grid(static_cast<std::size_t>(kGrid) * kPadded);
  std::vector<float> squares(grid.size());
  float largest = 0.0f;
  for (int i = 0; i < kGrid; ++i) {
    for (int j = 0; j < kPadded; ++j) {
      const float f = folded[static_cast<std::size_t>(2 * i) * kTile + static_cast<std::size_t>(2 * (j % kGrid))];
      if (!(std::abs(f) <= kLargestValue)) return;  // also NaN
      largest = std::max(largest, std::abs(f));
      grid[static_cast<std::size_t>(i) * kPadded + j] = f;
      squares[static_cast<std::size_t>(i) * kPadded + j] = f * f;
    }
  }
  m_correlationError = kSumError * kSyncEnergy * static_cast<double>(largest);

  // Correlation: for every position the 8×8 step-2 products of one cell, 4 positions at a time.
  m_correlation.assign(static_cast<std::size_t>(kGrid) * kGrid, 0.0f);
  for (int i = 0; i < kGrid; ++i) {
    simd::F4 sums[kGrid / 4] = {};
    for (int a = 0; a < kTaps; ++a) {
      const float* row = grid.data() + static_cast<std::size_t>((i + a) % kGrid) * kPadded;
      for (int b = 0; b < kTaps; ++b) {
        const float s = sync[static_cast<std::size_t>(2 * a * WatermarkCoreConfig::CellSize + 2 * b)];
        const simd::F4 sign = {s, s, s, s};
        for (int q = 0; q < kGrid / 4; ++q) sums[q] += simd::LoadF4(row + 4 * q + b) * sign;
      }
    }
    for (int q = 0; q < kGrid / 4; ++q)
      simd::StoreF4(m_correlation.data() + static_cast<std::size_t>(i) * kGrid + 4 * q, sums[q]);
  }

  // Energy: the box of squares, by rows of 8 then columns of 8.
  std::vector<float> rowSums(static_cast<std::size_t>(kGrid) * kGrid);
  for (int i = 0; i < kGrid; ++i) {
    const float* row = squares.data() + static_cast<std::size_t>(i) * kPadded;
    for (int j = 0; j < kGrid; ++j) {
      float sum = 0.0f;
      for (int b = 0; b < kTaps; ++b) sum += row[j + b];
      rowSums[static_cast<std::size_t>(i) * kGrid + j] = sum;
    }
  }
  m_energy.assign(rowSums.size(), 0.0f);
  for (int i = 0; i < kGrid; ++i)
    for (int a = 0; a < kTaps; ++a) {
      const float* row = rowSums.data() + static_cast<std::size_t>((i + a) % kGrid) * kGrid;
      float* out = m_energy.data() + static_cast<std::size_t>(i) * kGrid;
      for (int j = 0; j < kGrid; ++j) out[j] += row[j];
    }
  m_usable = true;
}

WatermarkCoarseBounds::Sums WatermarkCoarseBounds::SumsAt(int x, int y) const noexcept {
  Sums sums{0.0, 0.0};
  for (const int cell : m_cells) {
    const int i = (y / 2 + kTaps * (cell / WatermarkCoreConfig::CellsPerSide)) % kGrid;
    const int j = (x / 2 + kTaps * (cell % WatermarkCoreConfig::CellsPerSide)) % kGrid;
    const std::size_t index = static_cast<std::size_t>(i) * kGrid + static_cast<std::size_t>(j);
    sums.correlation += static_cast<double>(m_correlation[index]);
    sums.energy += static_cast<double>(m_energy[index]);
  }
  return sums;
}

double WatermarkCoarseBounds::Estimate(int x, int y) const noexcept {
  const Sums sums = SumsAt(x, y);
  const double denominator = std::sqrt(kSyncEnergy * sums.energy);
  return denominator > 0.0 ? sums.correlation / denominator : 0.0;
}

double WatermarkCoarseBounds::UpperBound(int x, int y) const noexcept {
  const Sums sums = SumsAt(x, y);
  const double lowest = kSyncEnergy * sums.energy * (1.0 - kSumError);
  if (!(lowest >= kSmallestDenominatorSquare)) return std::numeric_limits<double>::infinity();
  const double numerator = sums.correlation + m_correlationError;
  if (numerator >= 0.0) return numerator / std::sqrt(lowest) * (1.0 + kQuotientSlack);
  return numerator / std::sqrt(kSyncEnergy * sums.energy * (1.0 + kSumError)) * (1.0 - kQuotientSlack);
}

}  // namespace Orvane::WaterMark
