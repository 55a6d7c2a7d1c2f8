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

simd::D2 SquareRoot(simd::D2 v) noexcept { return simd::D2{std::sqrt(v[0]), std::sqrt(v[1])}; }

}  // namespace

WatermarkCoarseBounds::WatermarkCoarseBounds(std::span<const float> folded, const WatermarkAlignment::SyncPattern& sync,
                                             bool coarseGridOnly) {
  // Origins on the coarse grid (multiples of 4) and their cells' positions all fall on even rows
  // of the even-sample grid; the other rows are then not needed.
  const int rowStep = coarseGridOnly ? 2 : 1;
  for (int i = 0; i < WatermarkCoreConfig::SyncCellCount; ++i)
    m_cells[static_cast<std::size_t>(i)] = WatermarkCarrier::GetSyncCell(i);
  for (int dy = 0; dy < WatermarkCoreConfig::CellSize; dy += 2)
    for (int dx = 0; dx < WatermarkCoreConfig::CellSize; dx += 2)
      if (std::abs(sync[static_cast<std::size_t>(dy * WatermarkCoreConfig::CellSize + dx)]) != 1.0f) return;

  // The step-2 scores at even origins read only the samples at even coordinates.
  std::vector<float> grid(static_cast<std::size_t>(kGrid) * kPadded);
  std::vector<float> squares(grid.size());
  float largest = 0.0f;
  bool bounded = true;
  for (int i = 0; i < kGrid; ++i) {
    const float* in = folded.data() + static_cast<std::size_t>(2 * i) * kTile;
    float* values = grid.data() + static_cast<std::size_t>(i) * kPadded;
    float* valueSquares = squares.data() + static_cast<std::size_t>(i) * kPadded;
    for (int j = 0; j < kGrid; ++j) {
      const float f = in[2 * j];
      bounded &= std::abs(f) <= kLargestValue;  // false for NaN too
      largest = std::max(largest, std::abs(f));
      values[j] = f;
      valueSquares[j] = f * f;
    }
    for (int j = kGrid; j < kPadded; ++j) {
      values[j] = values[j - kGrid];
      valueSquares[j] = valueSquares[j - kGrid];
    }
  }
  if (!bounded) return;
  const double correlationError = kSumError * kSyncEnergy * static_cast<double>(largest);

  // Correlation: for every position the 8×8 step-2 products of one cell, 16 positions at a time
  // kept in registers over the 64 taps.
  std::vector<float> correlation(static_cast<std::size_t>(kGrid) * kGrid);
  for (int i = 0; i < kGrid; i += rowStep) {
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
  for (int i = 0; i < kGrid; i += rowStep)
    for (int a = 0; a < kTaps; ++a) {
      const float* row = rowSums.data() + static_cast<std::size_t>((i + a) % kGrid) * kGrid;
      float* out = energy.data() + static_cast<std::size_t>(i) * kGrid;
      for (int j = 0; j < kGrid; ++j) out[j] += row[j];
    }

  // Per origin: the 8 cells' table values added in double, then the bound, two
  // origins at a time. Table rows are laid out twice so that no column index wraps.
  std::vector<float> wrapped(static_cast<std::size_t>(kGrid) * 4 * kGrid);
  for (int i = 0; i < kGrid; i += rowStep)
    for (int j = 0; j < 2 * kGrid; ++j) {
      const std::size_t from = static_cast<std::size_t>(i) * kGrid + static_cast<std::size_t>(j % kGrid);
      wrapped[static_cast<std::size_t>(i) * 4 * kGrid + static_cast<std::size_t>(j)] = correlation[from];
      wrapped[static_cast<std::size_t>(i) * 4 * kGrid + 2 * kGrid + static_cast<std::size_t>(j)] = energy[from];
    }
  m_upperBound.resize(static_cast<std::size_t>(kGrid) * kGrid);
  const simd::D2 syncEnergy = {kSyncEnergy, kSyncEnergy};
  const simd::D2 error = {correlationError, correlationError};
  const simd::D2 zero = {0.0, 0.0};
  const simd::D2 infinity = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
  for (int i = 0; i < kGrid; i += rowStep) {
    std::array<const float*, WatermarkCoreConfig::SyncCellCount> rows{};
    for (std::size_t c = 0; c < m_cells.size(); ++c) {
      const int cell = m_cells[c];
      rows[c] = wrapped.data() +
                static_cast<std::size_t>((i + kTaps * (cell / WatermarkCoreConfig::CellsPerSide)) % kGrid) * 4 * kGrid +
                static_cast<std::size_t>(kTaps * (cell % WatermarkCoreConfig::CellsPerSide));
    }
    // Two origins per step: neighbours, or on the coarse grid every other one.
    const int lane = coarseGridOnly ? 2 : 1;
    for (int j = 0; j < kGrid; j += 2 * lane) {
      simd::D2 sum = zero;
      simd::D2 squares = zero;
      for (const float* row : rows) {
        sum += simd::D2{static_cast<double>(row[j]), static_cast<double>(row[j + lane])};
        squares += simd::D2{static_cast<double>(row[2 * kGrid + j]), static_cast<double>(row[2 * kGrid + j + lane])};
      }
      const simd::D2 full = syncEnergy * squares;
      // The bound of the quotient: the numerator at its largest over the denominator at its
      // smallest when that numerator is not negative, at its largest otherwise.
      const simd::D2 numerator = sum + error;
      const auto notNegative = numerator >= zero;
      const simd::D2 low = full * (1.0 - kSumError);
      const simd::D2 denominatorSquare = notNegative ? low : full * (1.0 + kSumError);
      const simd::D2 slack = notNegative ? simd::D2{1.0 + kQuotientSlack, 1.0 + kQuotientSlack}
                                         : simd::D2{1.0 - kQuotientSlack, 1.0 - kQuotientSlack};
      const simd::D2 bound = numerator / SquareRoot(denominatorSquare) * slack;
      const simd::D2 kept = low >= kSmallestDenominatorSquare ? bound : infinity;
      const std::size_t at = static_cast<std::size_t>(i) * kGrid + static_cast<std::size_t>(j);
      m_upperBound[at] = kept[0];
      m_upperBound[at + static_cast<std::size_t>(lane)] = kept[1];
    }
  }
  m_usable = true;
}

}  // namespace Orvane::WaterMark
