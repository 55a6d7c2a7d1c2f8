#include "watermark/WatermarkCoarseBounds.h"

#include <algorithm>
#include <array>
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

double EstimateFrom(double correlation, double energy) noexcept {
  const double denominator = std::sqrt(kSyncEnergy * energy);
  return denominator > 0.0 ? correlation / denominator : 0.0;
}

double UpperBoundFrom(double correlation, double energy, double correlationError) noexcept {
  const double lowest = kSyncEnergy * energy * (1.0 - kSumError);
  if (!(lowest >= kSmallestDenominatorSquare)) return std::numeric_limits<double>::infinity();
  const double numerator = correlation + correlationError;
  if (numerator >= 0.0) return numerator / std::sqrt(lowest) * (1.0 + kQuotientSlack);
  return numerator / std::sqrt(kSyncEnergy * energy * (1.0 + kSumError)) * (1.0 - kQuotientSlack);
}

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
  const double correlationError = kSumError * kSyncEnergy * static_cast<double>(largest);

  // Correlation: for every position the 8×8 step-2 products of one cell, 16 positions at a time
  // kept in registers over the 64 taps.
  std::vector<float> correlation(static_cast<std::size_t>(kGrid) * kGrid);
  for (int i = 0; i < kGrid; ++i) {
    for (int block = 0; block < kGrid; block += 16) {
      simd::F4 s0{}, s1{}, s2{}, s3{};
      for (int a = 0; a < kTaps; ++a) {
        const float* row = grid.data() + static_cast<std::size_t>((i + a) % kGrid) * kPadded + block;
        const float* signs = sync.data() + static_cast<std::size_t>(2 * a * WatermarkCoreConfig::CellSize);
        for (int b = 0; b < kTaps; ++b) {
          const float s = signs[2 * b];
          const simd::F4 sign = {s, s, s, s};
          s0 += simd::LoadF4(row + b) * sign;
          s1 += simd::LoadF4(row + b + 4) * sign;
          s2 += simd::LoadF4(row + b + 8) * sign;
          s3 += simd::LoadF4(row + b + 12) * sign;
        }
      }
      float* out = correlation.data() + static_cast<std::size_t>(i) * kGrid + block;
      simd::StoreF4(out, s0);
      simd::StoreF4(out + 4, s1);
      simd::StoreF4(out + 8, s2);
      simd::StoreF4(out + 12, s3);
    }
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
  std::vector<float> energy(rowSums.size(), 0.0f);
  for (int i = 0; i < kGrid; ++i)
    for (int a = 0; a < kTaps; ++a) {
      const float* row = rowSums.data() + static_cast<std::size_t>((i + a) % kGrid) * kGrid;
      float* out = energy.data() + static_cast<std::size_t>(i) * kGrid;
      for (int j = 0; j < kGrid; ++j) out[j] += row[j];
    }

  // Per origin: the 8 cells' table values added in double, then the estimate and the bound.
  m_estimate.resize(static_cast<std::size_t>(kGrid) * kGrid);
  m_upperBound.resize(m_estimate.size());
  std::array<double, kGrid> originCorrelation{};
  std::array<double, kGrid> originEnergy{};
  for (int i = 0; i < kGrid; ++i) {
    originCorrelation.fill(0.0);
    originEnergy.fill(0.0);
    for (const int cell : m_cells) {
      const std::size_t row =
          static_cast<std::size_t>((i + kTaps * (cell / WatermarkCoreConfig::CellsPerSide)) % kGrid) * kGrid;
      const int shift = kTaps * (cell % WatermarkCoreConfig::CellsPerSide);
      for (int j = 0; j < kGrid; ++j) {
        const std::size_t index = row + static_cast<std::size_t>((j + shift) % kGrid);
        originCorrelation[static_cast<std::size_t>(j)] += static_cast<double>(correlation[index]);
        originEnergy[static_cast<std::size_t>(j)] += static_cast<double>(energy[index]);
      }
    }
    for (int j = 0; j < kGrid; ++j) {
      const std::size_t at = static_cast<std::size_t>(i) * kGrid + static_cast<std::size_t>(j);
      m_estimate[at] =
          EstimateFrom(originCorrelation[static_cast<std::size_t>(j)], originEnergy[static_cast<std::size_t>(j)]);
      m_upperBound[at] = UpperBoundFrom(originCorrelation[static_cast<std::size_t>(j)],
                                        originEnergy[static_cast<std::size_t>(j)], correlationError);
    }
  }
  m_usable = true;
}

}  // namespace Orvane::WaterMark
