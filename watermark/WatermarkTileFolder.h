#pragma once
// The fold of WatermarkAlignment::FoldToTile as a resumable pass over the image's rows, so that
// several scales can fold the same band of rows while it is in cache.
#include <array>
#include <span>
#include <vector>

#include "watermark/WatermarkAlignment.h"
#include "watermark/WatermarkAlignmentKernels.h"

namespace Orvane::WaterMark {

// Where one output coordinate of the fold samples the image along an axis.
struct AxisSample {
  int i0 = 0;
  int i1 = 0;
  float f = 0.0f;
};
// Clamped into the axis; NaN gives the first texel.
AxisSample LocateAxis(float coordinate, int length) noexcept;

class WatermarkTileFolder {
 public:
  // `image` must outlive the folder. Only the output rows that land on tile rows
  // firstTileRow .. endTileRow − 1 are folded (a part of the work that other folders of the same
  // scale do the rest of); the other tile rows stay 0.
  WatermarkTileFolder(std::span<const float> image, int width, int height, float scale, int firstTileRow = 0,
                      int endTileRow = WatermarkAlignment::TileSize);

  // Folds the output rows, in order, whose two source rows both lie below `sourceRows`.
  void Advance(int sourceRows);
  // Folds what is left and returns the tile: the sums divided by their sample counts.
  std::vector<float> Finish();

 private:
  void InterpolateRow(int sourceRow, std::vector<float>& line) const;
  const float* LineFor(int sourceRow, int keep);
  void AccumulateRow(int outputRow, const AxisSample& sy);
  // Two consecutive output rows whose samples come from the same two source rows (scales below 1),
  // with one pass over those lines; each sum is what AccumulateRow gives for its row.
  void AccumulateRowPair(int outputRow, const AxisSample& sy, const AxisSample& sy2);

  std::span<const float> m_image;
  int m_width;
  int m_height;
  float m_scale;
  int m_outHeight = 0;
  int m_nextRow = 0;  // the next output row to fold
  int m_firstTileRow;
  int m_endTileRow;
  // Columns: the sampled ones form one run, since the source coordinate grows with j. Their
  // first source column and weight are kept apart so that a row interpolates many at a time.
  std::vector<int> m_columnStart;
  std::vector<float> m_columnWeight;
  std::vector<alignment_kernels::ColumnGroup> m_groups;
  int m_firstColumn = -1;
  int m_columnCount = 0;
  bool m_wide = false;
  std::array<int, WatermarkAlignment::TileSize> m_columnHits{};
  std::array<int, WatermarkAlignment::TileSize> m_rowHits{};
  std::vector<float> m_sums;
  // Horizontal interpolation of a source row, cached for the two rows last used.
  std::vector<float> m_lineA;
  std::vector<float> m_lineB;
  int m_lineARow = -1;
  int m_lineBRow = -1;
};

}  // namespace Orvane::WaterMark
