#include "watermark/WatermarkTileFolder.h"

#include <algorithm>
#include <cmath>

#include "watermark/WatermarkSimd.h"

namespace Orvane::WaterMark {

using namespace alignment_kernels;

namespace {

constexpr int kTile = WatermarkAlignment::TileSize;

// Clamp as the engine's float clamp does: below min gives min, else above max gives max (so with
// max < min, as for a 1-pixel axis, values at or above min give max). NaN gives min: it fails
// every comparison and would otherwise come back as itself and index nowhere.
float ClampCoordinate(float value, float min, float max) noexcept {
  if (!(value >= min)) return min;
  if (value > max) return max;
  return value;
}

float Clamp01(float value) noexcept { return ClampCoordinate(value, 0.0f, 1.0f); }

}  // namespace

AxisSample LocateAxis(float coordinate, int length) noexcept {
  const float c = ClampCoordinate(coordinate, 0.0f, static_cast<float>(length) - 1.001f);
  AxisSample s;
  s.i0 = static_cast<int>(c);
  s.i1 = std::min(s.i0 + 1, length - 1);
  s.f = Clamp01(c - static_cast<float>(s.i0));
  return s;
}

WatermarkTileFolder::WatermarkTileFolder(std::span<const float> image, int width, int height, float scale,
                                         int firstTileRow, int endTileRow)
    : m_image(image),
      m_width(width),
      m_height(height),
      m_scale(scale),
      m_firstTileRow(firstTileRow),
      m_endTileRow(endTileRow),
      m_sums(WatermarkAlignment::TileValues, 0.0f) {
  const int outWidth = static_cast<int>(std::ceil(static_cast<float>(width) / scale));
  m_outHeight = static_cast<int>(std::ceil(static_cast<float>(height) / scale));
  m_columnStart.reserve(static_cast<std::size_t>(std::max(outWidth, 0)) + 3);
  m_columnWeight.reserve(m_columnStart.capacity());
  for (int j = 0; j < outWidth; ++j) {
    const float x = (static_cast<float>(j) + 0.5f) * scale - 0.5f;
    if (x < 0.0f || x >= static_cast<float>(width)) continue;
    if (m_firstColumn < 0) m_firstColumn = j;
    const AxisSample sample = LocateAxis(x, width);
    m_columnStart.push_back(sample.i0);
    m_columnWeight.push_back(sample.f);
  }
  m_columnCount = static_cast<int>(m_columnStart.size());
  if (m_columnCount == 0) {
    m_nextRow = m_outHeight;  // nothing is sampled
    return;
  }
  for (int k = 0; k < m_columnCount; ++k) ++m_columnHits[(m_firstColumn + k) % kTile];
  m_lineA.resize(static_cast<std::size_t>(m_columnCount));
  m_lineB.resize(static_cast<std::size_t>(m_columnCount));
  m_wide = HasWideVectors();
  // With two or more columns the second sample is always the next column (the coordinate is
  // clamped below width − 1), so each sample reads one adjacent pair.
  if (m_wide && width >= 2) m_groups = GroupColumns(m_columnStart, width);
}

void WatermarkTileFolder::InterpolateRow(int sourceRow, std::vector<float>& line) const {
  const float* row = m_image.data() + static_cast<std::size_t>(sourceRow) * static_cast<std::size_t>(m_width);
  float* out = line.data();
  const int* start = m_columnStart.data();
  const float* weight = m_columnWeight.data();
  const int columnCount = m_columnCount;
  int k = 0;
  if (m_width >= 2) {
    if (!m_groups.empty()) k = InterpolateRowWide(row, m_groups, weight, out);
#if defined(__SSE2__)
    for (; k + 4 <= columnCount; k += 4) {
      // Pairs (v0, v1) of four columns, then split into the v0 lanes and the v1 lanes.
      const __m128 p01 = LoadTwoPairs(row + start[k], row + start[k + 1]);
      const __m128 p23 = LoadTwoPairs(row + start[k + 2], row + start[k + 3]);
      const __m128 v0 = _mm_shuffle_ps(p01, p23, _MM_SHUFFLE(2, 0, 2, 0));
      const __m128 v1 = _mm_shuffle_ps(p01, p23, _MM_SHUFFLE(3, 1, 3, 1));
      const __m128 f = _mm_loadu_ps(weight + k);
      _mm_storeu_ps(out + k, _mm_add_ps(v0, _mm_mul_ps(f, _mm_sub_ps(v1, v0))));
    }
#endif
    for (; k < columnCount; ++k) {
      const float v0 = row[start[k]];
      out[k] = v0 + weight[k] * (row[start[k] + 1] - v0);
    }
  } else {
    const float v0 = row[0];  // one column: both samples are it
    for (; k < columnCount; ++k) out[k] = v0 + weight[k] * (v0 - v0);
  }
}

const float* WatermarkTileFolder::LineFor(int sourceRow, int keep) {
  if (m_lineARow == sourceRow) return m_lineA.data();
  if (m_lineBRow == sourceRow) return m_lineB.data();
  // Replace the line that is not `keep`.
  if (m_lineARow != keep) {
    InterpolateRow(sourceRow, m_lineA);
    m_lineARow = sourceRow;
    return m_lineA.data();
  }
  InterpolateRow(sourceRow, m_lineB);
  m_lineBRow = sourceRow;
  return m_lineB.data();
}

void WatermarkTileFolder::AccumulateRow(int outputRow, const AxisSample& sy) {
  const float* top = LineFor(sy.i0, -2);
  const float* bottom = LineFor(sy.i1, sy.i0);
  const float fy = sy.f;
  ++m_rowHits[outputRow % kTile];
  float* tileRow = m_sums.data() + static_cast<std::size_t>(outputRow % kTile) * kTile;
  // Runs of output columns that map onto consecutive tile columns.
  for (int k = 0; k < m_columnCount;) {
    const int tileColumn = (m_firstColumn + k) % kTile;
    const int run = std::min(m_columnCount - k, kTile - tileColumn);
    float* __restrict dst = tileRow + tileColumn;
    const float* t = top + k;
    const float* b = bottom + k;
    const simd::F4 fy4 = {fy, fy, fy, fy};
    int r = 0;
    if (m_wide) r = AccumulateLerpWide(dst, t, b, fy, run);
    for (; r + 4 <= run; r += 4) {
      const simd::F4 tv = simd::LoadF4(t + r);
      const simd::F4 bv = simd::LoadF4(b + r);
      simd::StoreF4(dst + r, simd::LoadF4(dst + r) + (tv + fy4 * (bv - tv)));
    }
    for (; r < run; ++r) dst[r] += t[r] + fy * (b[r] - t[r]);
    k += run;
  }
}

void WatermarkTileFolder::AccumulateRowPair(int outputRow, const AxisSample& sy, const AxisSample& sy2) {
  const float* top = LineFor(sy.i0, -2);
  const float* bottom = LineFor(sy.i1, sy.i0);
  const float fy = sy.f;
  const float fy2 = sy2.f;
  ++m_rowHits[outputRow % kTile];
  ++m_rowHits[(outputRow + 1) % kTile];
  float* tileRow = m_sums.data() + static_cast<std::size_t>(outputRow % kTile) * kTile;
  float* tileRow2 = m_sums.data() + static_cast<std::size_t>((outputRow + 1) % kTile) * kTile;
  for (int k = 0; k < m_columnCount;) {
    const int tileColumn = (m_firstColumn + k) % kTile;
    const int run = std::min(m_columnCount - k, kTile - tileColumn);
    float* __restrict dst = tileRow + tileColumn;
    float* __restrict dst2 = tileRow2 + tileColumn;
    const float* t = top + k;
    const float* b = bottom + k;
    int r = AccumulateLerpPairWide(dst, dst2, t, b, fy, fy2, run);
    for (; r < run; ++r) {
      const float d = b[r] - t[r];
      dst[r] += t[r] + fy * d;
      dst2[r] += t[r] + fy2 * d;
    }
    k += run;
  }
}

void WatermarkTileFolder::Advance(int sourceRows) {
  // A row's sample, or none when the row is outside the image or the tile rows folded here.
  auto sampleOf = [&](int row, AxisSample& sy) {
    const float y = (static_cast<float>(row) + 0.5f) * m_scale - 0.5f;
    if (y < 0.0f || y >= static_cast<float>(m_height)) return false;
    if (const int tileRow = row % kTile; tileRow < m_firstTileRow || tileRow >= m_endTileRow) return false;
    sy = LocateAxis(y, m_height);
    return true;
  };
  // Pairs only with the wide step (and rows on distinct tile rows, as consecutive rows always are).
  const bool pairs = m_wide && m_scale < 1.0f;
  for (; m_nextRow < m_outHeight; ++m_nextRow) {
    AxisSample sy;
    if (!sampleOf(m_nextRow, sy)) continue;
    if (sy.i1 >= sourceRows) return;  // resumes at this row
    AxisSample sy2;
    if (pairs && m_nextRow + 1 < m_outHeight && sampleOf(m_nextRow + 1, sy2) && sy2.i0 == sy.i0 && sy2.i1 == sy.i1) {
      AccumulateRowPair(m_nextRow, sy, sy2);
      ++m_nextRow;
      continue;
    }
    AccumulateRow(m_nextRow, sy);
  }
}

std::vector<float> WatermarkTileFolder::Finish() {
  Advance(m_height);
  for (int row = 0; row < kTile; ++row) {
    if (m_rowHits[row] == 0) continue;
    float* values = m_sums.data() + static_cast<std::size_t>(row) * kTile;
    for (int column = 0; column < kTile; ++column) {
      const int count = m_rowHits[row] * m_columnHits[column];
      if (count != 0) values[column] /= static_cast<float>(count);
    }
  }
  return std::move(m_sums);
}

}  // namespace Orvane::WaterMark
