#include "watermark/WatermarkAlignment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "watermark/WatermarkAlignmentKernels.h"
#include "watermark/WatermarkCarrier.h"
#include "watermark/WatermarkCoarseBounds.h"
#include "watermark/WatermarkParallel.h"
#include "watermark/WatermarkSimd.h"
#include "watermark/WatermarkTileFolder.h"
#include "watermark/WatermarkWorkspacePool.h"

namespace Orvane::WaterMark {

namespace {

using namespace alignment_kernels;

constexpr int kTile = WatermarkAlignment::TileSize;
constexpr int kCell = WatermarkCoreConfig::CellSize;
constexpr int kBoxSize = 2 * WatermarkAlignment::BoxRadius + 1;
constexpr int kCoarseStride = 4;
constexpr int kCoarseOrigins = kTile / kCoarseStride;  // 64 per axis
constexpr int kFineRadius = 12;
constexpr int kFineOrigins = 2 * kFineRadius + 1;  // 25 per axis
constexpr int kWideStride = 2;                     // the widened search's grid
constexpr int kWideRefineRadius = 1;

int CellTop(int cell) noexcept { return kCell * (cell / WatermarkCoreConfig::CellsPerSide); }
int CellLeft(int cell) noexcept { return kCell * (cell % WatermarkCoreConfig::CellsPerSide); }

double Normalise(double sumFs, double sumSs, double sumFf) noexcept {
  const double n = std::sqrt(sumSs * sumFf);
  return n < 1e-10 ? 0.0 : sumFs / n;
}

constexpr int kFineLanes = (kFineOrigins + 15) / 16 * 16;  // 32, the last 7 unused
static_assert(kCoarseOrigins % 16 == 0 && kFineLanes % 16 == 0);

}  // namespace

std::array<float, WatermarkAlignment::ScaleCount> WatermarkAlignment::TrialScales() {
  std::array<float, ScaleCount> scales{};
  int count = 0;
  for (float scale = WatermarkCoreConfig::MinDetectScale;
       scale <= WatermarkCoreConfig::MaxDetectScale + 0.001f && count < ScaleCount;
       scale += WatermarkCoreConfig::DetectScaleStep) {
    scales[count++] = scale;
  }
  return scales;
}

std::vector<float> WatermarkAlignment::BuildHighPass(std::span<const float> source, int width, int height) {
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t h = static_cast<std::size_t>(height);

  // Row means live in a ring of recent rows: the column pass at row y needs rows y − 8 .. y + 9
  // only, and a whole-image intermediate would cost more in fresh pages than in arithmetic.
  // Rows are made in groups whose running sums advance together (independent chains overlap);
  // each row's sums and quotients are the same operations in the same order as on their own.
  constexpr std::size_t kRing = 32;  // ≥ 18 rows in use + a group made ahead, a power of two
  std::vector<float> ring(kRing * w);
  auto ringRow = [&](int row) { return ring.data() + (static_cast<std::size_t>(row) % kRing) * w; };
  int madeRows = 0;
  auto makeRowsThrough = [&](int last) {
    while (madeRows <= last) {
      const int count = std::min(kRowGroup, height - madeRows);
      if (count == kRowGroup) {
        std::array<const float*, kRowGroup> in{};
        std::array<float*, kRowGroup> out{};
        for (int r = 0; r < kRowGroup; ++r) {
          in[r] = source.data() + static_cast<std::size_t>(madeRows + r) * w;
          out[r] = ringRow(madeRows + r);
        }
        RowBoxSums<kRowGroup>(in, out, width);
      } else {
        for (int r = 0; r < count; ++r)
          RowBoxSums<1>({source.data() + static_cast<std::size_t>(madeRows + r) * w}, {ringRow(madeRows + r)}, width);
      }
      const simd::F4 box = {kBoxSize, kBoxSize, kBoxSize, kBoxSize};
      for (int r = 0; r < count; ++r) {
        float* values = ringRow(madeRows + r);
        std::size_t x = 0;
        for (; x + 4 <= w; x += 4) simd::StoreF4(values + x, simd::LoadF4(values + x) / box);
        for (; x < w; ++x) values[x] /= static_cast<float>(kBoxSize);
      }
      madeRows += count;
    }
  };

  // Column pass: one running sum per column, all columns advanced together row by row.
  std::vector<float> residual(w * h);
  std::vector<float> columnSum(w, 0.0f);
  makeRowsThrough(ClampIndex(BoxRadius, height));
  for (int k = -BoxRadius; k <= BoxRadius; ++k) {
    const float* row = ringRow(ClampIndex(k, height));
    for (std::size_t x = 0; x < w; ++x) columnSum[x] += row[x];
  }
  for (int y = 0; y < height; ++y) {
    const int enterRow = ClampIndex(y + BoxRadius + 1, height);
    makeRowsThrough(enterRow);
    const float* in = source.data() + static_cast<std::size_t>(y) * w;
    float* out = residual.data() + static_cast<std::size_t>(y) * w;
    const float* enter = ringRow(enterRow);
    const float* leave = ringRow(ClampIndex(y - BoxRadius, height));
    float* __restrict sums = columnSum.data();
    const simd::F4 box = {kBoxSize, kBoxSize, kBoxSize, kBoxSize};
    std::size_t x = 0;
    for (; x + 4 <= w; x += 4) {
      const simd::F4 sum = simd::LoadF4(sums + x);
      simd::StoreF4(out + x, simd::LoadF4(in + x) - sum / box);
      simd::StoreF4(sums + x, sum + (simd::LoadF4(enter + x) - simd::LoadF4(leave + x)));
    }
    for (; x < w; ++x) {
      out[x] = in[x] - sums[x] / static_cast<float>(kBoxSize);
      sums[x] += enter[x] - leave[x];
    }
  }
  return residual;
}

float WatermarkAlignment::SampleBilinear(std::span<const float> image, int width, int height, float x,
                                         float y) noexcept {
  const AxisSample sx = LocateAxis(x, width);
  const AxisSample sy = LocateAxis(y, height);
  const std::size_t w = static_cast<std::size_t>(width);
  const float* r0 = image.data() + static_cast<std::size_t>(sy.i0) * w;
  const float* r1 = image.data() + static_cast<std::size_t>(sy.i1) * w;
  const float top = r0[sx.i0] + sx.f * (r0[sx.i1] - r0[sx.i0]);
  const float bottom = r1[sx.i0] + sx.f * (r1[sx.i1] - r1[sx.i0]);
  return top + sy.f * (bottom - top);
}

std::vector<float> WatermarkAlignment::FoldToTile(std::span<const float> image, int width, int height, float scale) {
  return WatermarkTileFolder(image, width, height, scale).Finish();
}

double WatermarkAlignment::SyncCorrelation(std::span<const float> folded, const SyncPattern& sync, int originX,
                                           int originY, int sampleStep) noexcept {
  double sumFs = 0.0;
  double sumFf = 0.0;
  double sumSs = 0.0;
  for (int index = 0; index < WatermarkCoreConfig::SyncCellCount; ++index) {
    const int cell = WatermarkCarrier::GetSyncCell(index);
    for (int dy = 0; dy < kCell; dy += sampleStep) {
      const int row = Mod(originY + CellTop(cell) + dy, kTile) * kTile;
      for (int dx = 0; dx < kCell; dx += sampleStep) {
        const float f = folded[static_cast<std::size_t>(row + Mod(originX + CellLeft(cell) + dx, kTile))];
        const float s = sync[static_cast<std::size_t>(dy * kCell + dx)];
        sumFs += f * s;
        sumFf += f * f;
        sumSs += s * s;
      }
    }
  }
  return Normalise(sumFs, sumSs, sumFf);
}

WatermarkAlignment::Phase WatermarkAlignment::SearchPhase(std::span<const float> folded, const SyncPattern& sync) {
  PhaseWorkspace workspace;
  return SearchPhase(folded, sync, workspace);
}

namespace {

// The coarse pass's sums for the 64 origins x = 4k + shiftX of each row oy in `rows` (step 2
// sampling); `visit(x, oy, score)` sees them in row order, then in x order.
template <class Rows, class Visit>
void CoarseOrigins(std::span<const float> folded, const WatermarkAlignment::SyncPattern& sync,
                   WatermarkAlignment::PhaseWorkspace& workspace, int shiftX, const Rows& rows, Visit&& visit) {
  std::array<int, WatermarkCoreConfig::SyncCellCount> cells{};
  for (int i = 0; i < WatermarkCoreConfig::SyncCellCount; ++i) cells[i] = WatermarkCarrier::GetSyncCell(i);
  std::vector<WatermarkAlignment::PhaseWorkspace::Term>& terms = workspace.terms;
  const bool wide = HasWideVectors();

  // Column 4k + shiftX + c for an even offset c is entry k + c div 4 of the row's samples at
  // columns ≡ shiftX + c (mod 4), laid out twice so that no index wraps.
  constexpr int kLane = 2 * kCoarseOrigins;
  workspace.lanes.resize(static_cast<std::size_t>(kTile) * 2 * kLane);
  workspace.laneSquares.resize(workspace.lanes.size());
  for (int row = 0; row < kTile; ++row) {
    for (int residue = 0; residue < 2; ++residue) {
      const std::size_t base = (static_cast<std::size_t>(row) * 2 + residue) * kLane;
      for (int m = 0; m < kLane; ++m) {
        const float f =
            folded[static_cast<std::size_t>(row) * kTile + (kCoarseStride * m + 2 * residue + shiftX) % kTile];
        workspace.lanes[base + m] = f;
        workspace.laneSquares[base + m] = f * f;
      }
    }
  }

  std::array<double, kCoarseOrigins> sumFs{};
  std::array<double, kCoarseOrigins> sumFf{};
  constexpr double coarseSs = (kCell / 2) * (kCell / 2) * WatermarkCoreConfig::SyncCellCount;  // s·s = 1 each
  for (const int oy : rows) {
    terms.clear();
    for (const int cell : cells) {
      for (int dy = 0; dy < kCell; dy += 2) {
        const int row = WatermarkAlignment::Mod(oy + CellTop(cell) + dy, kTile);
        for (int dx = 0; dx < kCell; dx += 2) {
          const int offset = CellLeft(cell) + dx;  // even
          const int residue = (offset % kCoarseStride) / 2;
          terms.push_back(
              {(static_cast<std::size_t>(row) * 2 + residue) * kLane + static_cast<std::size_t>(offset / kCoarseStride),
               static_cast<double>(sync[static_cast<std::size_t>(dy * kCell + dx)])});
        }
      }
    }
    AccumulateOrigins(workspace.lanes.data(), workspace.laneSquares.data(), terms, sumFs.data(), sumFf.data(),
                      kCoarseOrigins, wide);
    for (int k = 0; k < kCoarseOrigins; ++k)
      visit(kCoarseStride * k + shiftX, oy, Normalise(sumFs[k], coarseSs, sumFf[k]));
  }
}

// More origins than this left to score exactly (a tile too flat for the bounds to separate them)
// are scored all together in lanes instead.
constexpr int kMostExactOrigins = 256;

// The first origin with the highest step-2 score among those `forEachOrigin(visit)` visits (even
// coordinates, in order): what scoring each one and keeping the first best gives. An origin whose
// upper bound is below the exact score of another cannot be that one and is not scored.
// `exhaustive()` scores every origin the slow way when the bounds do not hold or do not separate.
template <class ForEachOrigin, class Exhaustive>
WatermarkAlignment::Phase BestCoarseOrigin(std::span<const float> folded, const WatermarkAlignment::SyncPattern& sync,
                                           bool coarseGridOnly, ForEachOrigin&& forEachOrigin,
                                           Exhaustive&& exhaustive) {
  const WatermarkCoarseBounds bounds(folded, sync, coarseGridOnly);
  if (!bounds.Usable()) return exhaustive();
  int likelyX = 0;
  int likelyY = 0;
  double likely = std::numeric_limits<double>::lowest();
  forEachOrigin([&](int x, int y) {
    if (const double estimate = bounds.UpperBound(x, y); estimate > likely) {
      likely = estimate;
      likelyX = x;
      likelyY = y;
    }
  });
  const double floor = WatermarkAlignment::SyncCorrelation(folded, sync, likelyX, likelyY, 2);
  std::vector<std::pair<int, int>> contenders;
  forEachOrigin([&](int x, int y) {
    if (!(bounds.UpperBound(x, y) < floor)) contenders.emplace_back(x, y);
  });
  if (contenders.size() > static_cast<std::size_t>(kMostExactOrigins)) return exhaustive();
  WatermarkAlignment::Phase best;
  best.Score = std::numeric_limits<double>::lowest();
  for (const auto& [x, y] : contenders) {
    const double score = WatermarkAlignment::SyncCorrelation(folded, sync, x, y, 2);
    if (score > best.Score) best = {x, y, score};
  }
  return best;
}

// Descending sync score; equal scores keep their order.
void SortBySyncScore(std::vector<SyncCandidateData>& candidates) {
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const SyncCandidateData& a, const SyncCandidateData& b) { return a.SyncScore > b.SyncScore; });
}

// Rows oy = first, first + step, ... below the tile size.
struct RowRange {
  int first;
  int step;
  struct Iterator {
    int value;
    int step;
    int operator*() const { return value; }
    Iterator& operator++() {
      value += step;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return value < other.value; }
  };
  Iterator begin() const { return {first, step}; }
  Iterator end() const { return {kTile, step}; }
};

}  // namespace

WatermarkAlignment::Phase WatermarkAlignment::SearchPhase(std::span<const float> folded, const SyncPattern& sync,
                                                          PhaseWorkspace& workspace) {
  std::array<int, WatermarkCoreConfig::SyncCellCount> cells{};
  for (int i = 0; i < WatermarkCoreConfig::SyncCellCount; ++i) cells[i] = WatermarkCarrier::GetSyncCell(i);
  std::vector<PhaseWorkspace::Term>& terms = workspace.terms;
  const bool wide = HasWideVectors();

  // Coarse: origins x = 4k on every 4th row.
  Phase best = BestCoarseOrigin(
      folded, sync, true,
      [](auto&& visit) {
        for (int oy = 0; oy < kTile; oy += kCoarseStride)
          for (int k = 0; k < kCoarseOrigins; ++k) visit(kCoarseStride * k, oy);
      },
      [&] {
        Phase exhaustive;
        exhaustive.Score = std::numeric_limits<double>::lowest();
        CoarseOrigins(folded, sync, workspace, 0, RowRange{0, kCoarseStride}, [&](int x, int oy, double score) {
          if (score > exhaustive.Score) exhaustive = {x, oy, score};
        });
        return exhaustive;
      });

  // Fine: 25 consecutive origins x read 25 consecutive columns of a row laid out twice.
  const int coarseX = best.X;
  const int coarseY = best.Y;
  constexpr int kPadded = 2 * kTile;
  workspace.padded.resize(static_cast<std::size_t>(kTile) * kPadded);
  workspace.paddedSquares.resize(workspace.padded.size());
  // Only the rows the fine origins' cells cover are read, and so laid out.
  std::array<bool, kTile> rowNeeded{};
  for (const int cell : cells)
    for (int r = -kFineRadius; r < kFineRadius + kCell; ++r) rowNeeded[Mod(coarseY + CellTop(cell) + r, kTile)] = true;
  for (int row = 0; row < kTile; ++row) {
    if (!rowNeeded[static_cast<std::size_t>(row)]) continue;
    const float* in = folded.data() + static_cast<std::size_t>(row) * kTile;
    double* values = workspace.padded.data() + static_cast<std::size_t>(row) * kPadded;
    double* squares = workspace.paddedSquares.data() + static_cast<std::size_t>(row) * kPadded;
    for (int column = 0; column < kTile; ++column) {
      const float f = in[column];
      values[column] = values[column + kTile] = f;
      squares[column] = squares[column + kTile] = f * f;
    }
  }
  std::array<double, kFineLanes> fineFs{};
  std::array<double, kFineLanes> fineFf{};
  constexpr double fineSs = kCell * kCell * WatermarkCoreConfig::SyncCellCount;
  // The terms of the first row of origins; each next row of origins reads every term one row
  // further down (mod the tile).
  terms.clear();
  for (const int cell : cells) {
    for (int py = 0; py < kCell; ++py) {
      const std::size_t row =
          static_cast<std::size_t>(Mod(coarseY - kFineRadius + CellTop(cell) + py, kTile)) * kPadded;
      for (int px = 0; px < kCell; ++px) {
        terms.push_back({row + static_cast<std::size_t>(Mod(coarseX - kFineRadius + CellLeft(cell) + px, kTile)),
                         static_cast<double>(sync[static_cast<std::size_t>(py * kCell + px)])});
      }
    }
  }
  constexpr std::size_t kPaddedValues = static_cast<std::size_t>(kTile) * kPadded;
  for (int dy = -kFineRadius; dy <= kFineRadius; ++dy) {
    const int oy = Mod(coarseY + dy, kTile);
    if (dy > -kFineRadius) {
      for (PhaseWorkspace::Term& term : terms) {
        term.offset += kPadded;
        if (term.offset >= kPaddedValues) term.offset -= kPaddedValues;
      }
    }
    AccumulateOrigins(workspace.padded.data(), workspace.paddedSquares.data(), terms, fineFs.data(), fineFf.data(),
                      kFineLanes, wide);
    for (int k = 0; k < kFineOrigins; ++k) {
      const double score = Normalise(fineFs[k], fineSs, fineFf[k]);
      if (score > best.Score) best = {Mod(coarseX - kFineRadius + k, kTile), oy, score};
    }
  }
  return best;
}

WatermarkAlignment::Phase WatermarkAlignment::SearchPhaseWide(std::span<const float> folded, const SyncPattern& sync,
                                                              PhaseWorkspace& workspace) {
  // Origins with even coordinates that the coarse grid (both multiples of 4) leaves out: a true
  // origin is then at most one pixel from one of them in each axis, close enough for the step-2
  // correlation to peak there, as it does next to the coarse grid's points. Visited for x ≡ 0
  // (mod 4) first, then for x ≡ 2, each row by row.
  auto isLeftOut = [](int shiftX, int oy) { return shiftX != 0 || oy % kCoarseStride != 0; };
  const Phase coarse = BestCoarseOrigin(
      folded, sync, false,
      [&](auto&& visit) {
        for (const int shiftX : {0, kWideStride})
          for (int oy = 0; oy < kTile; oy += kWideStride)
            if (isLeftOut(shiftX, oy))
              for (int k = 0; k < kCoarseOrigins; ++k) visit(kCoarseStride * k + shiftX, oy);
      },
      [&] {
        Phase exhaustive;
        exhaustive.Score = std::numeric_limits<double>::lowest();
        std::vector<int> rows;
        for (const int shiftX : {0, kWideStride}) {
          rows.clear();
          for (int oy = 0; oy < kTile; oy += kWideStride)
            if (isLeftOut(shiftX, oy)) rows.push_back(oy);
          CoarseOrigins(folded, sync, workspace, shiftX, rows, [&](int x, int oy, double score) {
            if (score > exhaustive.Score) exhaustive = {x, oy, score};
          });
        }
        return exhaustive;
      });
  // The coarse samples every other pixel; the full cells decide among the neighbours.
  Phase best;
  best.Score = std::numeric_limits<double>::lowest();
  for (int dy = -kWideRefineRadius; dy <= kWideRefineRadius; ++dy) {
    for (int dx = -kWideRefineRadius; dx <= kWideRefineRadius; ++dx) {
      const int x = Mod(coarse.X + dx, kTile);
      const int y = Mod(coarse.Y + dy, kTile);
      const double score = SyncCorrelation(folded, sync, x, y, 1);
      if (score > best.Score) best = {x, y, score};
    }
  }
  return best;
}

std::vector<SyncCandidateData> WatermarkAlignment::WidenSyncCandidates(std::vector<SyncCandidateData> candidates,
                                                                       const SyncPattern& sync, int threads,
                                                                       WatermarkWorkspacePool* workspaces) {
  // Each thread's tasks reuse one workspace.
  WatermarkWorkspacePool ownPool;
  WatermarkWorkspacePool& pool = workspaces != nullptr ? *workspaces : ownPool;
  ParallelFor(static_cast<int>(candidates.size()), threads, [&](int i) {
    const WatermarkWorkspacePool::Lease workspace(pool);
    SyncCandidateData& candidate = candidates[static_cast<std::size_t>(i)];
    const Phase phase = SearchPhaseWide(candidate.Folded, sync, *workspace);
    candidate.OffsetX = phase.X;
    candidate.OffsetY = phase.Y;
    candidate.SyncScore = phase.Score;
  });
  SortBySyncScore(candidates);
  return candidates;
}

std::vector<SyncCandidateData> WatermarkAlignment::BuildSyncCandidates(std::span<const float> residual, int width,
                                                                       int height, const SyncPattern& sync, int threads,
                                                                       WatermarkWorkspacePool* workspaces) {
  const std::array<float, ScaleCount> scales = TrialScales();
  // Work items of about even cost (samples grow as 1/s²): on threads, a costly scale's fold is
  // split by tile rows, each tile row folded by one item in the same order as by a whole fold.
  // Items go to groups, one per thread, the costliest first to the least loaded; a group folds
  // band by band, each band of residual rows read from memory once for all its items.
  struct Item {
    int scale;
    int firstTileRow;
    int endTileRow;
    double cost;
  };
  std::array<double, ScaleCount> costs{};
  double total = 0.0;
  for (int i = 0; i < ScaleCount; ++i) {
    const double s = static_cast<double>(scales[static_cast<std::size_t>(i)]);
    costs[static_cast<std::size_t>(i)] = 1.0 / (s * s);
    total += costs[static_cast<std::size_t>(i)];
  }
  const int groupCount = std::clamp(threads, 1, 4 * ScaleCount);
  std::vector<Item> items;
  for (int i = 0; i < ScaleCount; ++i) {
    const double cost = costs[static_cast<std::size_t>(i)];
    constexpr int kMostParts = 4;
    const int parts =
        threads <= 1 ? 1 : std::clamp(static_cast<int>(std::ceil(cost * groupCount / total)), 1, kMostParts);
    for (int p = 0; p < parts; ++p) items.push_back({i, kTile * p / parts, kTile * (p + 1) / parts, cost / parts});
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.cost > b.cost; });
  std::vector<std::vector<Item>> groups(static_cast<std::size_t>(std::min<std::size_t>(groupCount, items.size())));
  std::vector<double> load(groups.size(), 0.0);
  for (const Item& item : items) {
    const std::size_t least = static_cast<std::size_t>(std::min_element(load.begin(), load.end()) - load.begin());
    groups[least].push_back(item);
    load[least] += item.cost;
  }

  std::vector<SyncCandidateData> candidates(ScaleCount);
  auto isWhole = [](const Item& item) { return item.firstTileRow == 0 && item.endTileRow == kTile; };
  for (const Item& item : items)  // split scales gather their parts in place
    if (!isWhole(item)) candidates[static_cast<std::size_t>(item.scale)].Folded.assign(TileValues, 0.0f);
  constexpr int kBandRows = 16;
  ParallelFor(static_cast<int>(groups.size()), threads, [&](int g) {
    const std::vector<Item>& members = groups[static_cast<std::size_t>(g)];
    std::vector<WatermarkTileFolder> folders;
    folders.reserve(members.size());
    for (const Item& item : members)
      folders.emplace_back(residual, width, height, scales[static_cast<std::size_t>(item.scale)], item.firstTileRow,
                           item.endTileRow);
    for (int band = kBandRows; band < height + kBandRows; band += kBandRows)
      for (WatermarkTileFolder& folder : folders) folder.Advance(std::min(band, height));
    for (std::size_t m = 0; m < members.size(); ++m) {
      if (isWhole(members[m])) {
        candidates[static_cast<std::size_t>(members[m].scale)].Folded = folders[m].Finish();
        continue;
      }
      const std::vector<float> part = folders[m].Finish();
      const std::size_t first = static_cast<std::size_t>(members[m].firstTileRow) * kTile;
      const std::size_t end = static_cast<std::size_t>(members[m].endTileRow) * kTile;
      std::copy(
          part.begin() + static_cast<std::ptrdiff_t>(first), part.begin() + static_cast<std::ptrdiff_t>(end),
          candidates[static_cast<std::size_t>(members[m].scale)].Folded.begin() + static_cast<std::ptrdiff_t>(first));
    }
  });

  WatermarkWorkspacePool ownPool;
  WatermarkWorkspacePool& pool = workspaces != nullptr ? *workspaces : ownPool;
  ParallelFor(ScaleCount, threads, [&](int i) {
    const WatermarkWorkspacePool::Lease workspace(pool);
    SyncCandidateData& candidate = candidates[static_cast<std::size_t>(i)];
    const Phase phase = SearchPhase(candidate.Folded, sync, *workspace);
    candidate.Scale = scales[static_cast<std::size_t>(i)];
    candidate.OffsetX = phase.X;
    candidate.OffsetY = phase.Y;
    candidate.SyncScore = phase.Score;
  });
  SortBySyncScore(candidates);
  return candidates;
}

}  // namespace Orvane::WaterMark
