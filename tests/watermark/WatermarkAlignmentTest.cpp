// The fast alignment against a literal per-sample implementation, compared bit for bit, and the
// alignment's edge cases.
#include "watermark/WatermarkAlignment.h"
#include "watermark/WatermarkAlignmentKernels.h"

#include <gtest/gtest.h>

#include <array>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "watermark/WatermarkCarrier.h"
#include "watermark/WatermarkCoarseBounds.h"
#include "watermark/WatermarkPrng.h"

using namespace Orvane::WaterMark;

namespace {

// ---- The slow way: every sample, every origin, one at a time. ----

int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Subtracts a 17 by 17 box mean, built from a horizontal and then a vertical running sum with edge
// samples repeated. The rounding error of a running sum travels along the line, so adding up each
// window afresh would give other bits and break the exact comparison with BuildHighPass.
std::vector<float> SlowHighPass(const std::vector<float>& src, int w, int h) {
  std::vector<float> rows(src.size()), box(src.size()), out(src.size());
  for (int y = 0; y < h; ++y) {
    float sum = 0;
    // The first window is centred on column 0. Clamping turns the offsets -8 to 0 into column 0,
    // which therefore counts nine times in images at least nine pixels wide.
    for (int k = -8; k <= 8; ++k) sum += src[y * w + ClampInt(k, 0, w - 1)];
    for (int x = 0; x < w; ++x) {
      rows[y * w + x] = sum / 17.0f;
      // Moves the window one column on. At x = 10 it covers 2 to 18, so sample 19 enters and
      // sample 2 leaves. The difference is formed first and then added, and that order affects the
      // rounding.
      sum += src[y * w + ClampInt(x + 9, 0, w - 1)] - src[y * w + ClampInt(x - 8, 0, w - 1)];
    }
  }
  for (int x = 0; x < w; ++x) {
    float sum = 0;
    // The vertical pass reads the horizontal means, not the source, which makes the two
    // one-dimensional boxes a square one.
    for (int k = -8; k <= 8; ++k) sum += rows[ClampInt(k, 0, h - 1) * w + x];
    for (int y = 0; y < h; ++y) {
      box[y * w + x] = sum / 17.0f;
      sum += rows[ClampInt(y + 9, 0, h - 1) * w + x] - rows[ClampInt(y - 8, 0, h - 1) * w + x];
    }
  }
  for (std::size_t i = 0; i < src.size(); ++i) out[i] = src[i] - box[i];
  return out;
}

// A value that is not a number fails both comparisons and comes back unchanged, so the sampling
// below must be given finite coordinates.
float SlowClamp(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

// Bilinear lookup that mixes along x first and then along y. The same mix in another order is
// equal on paper but can round differently.
float SlowSample(const std::vector<float>& img, int w, int h, float x, float y) {
  // The limit keeps the right neighbour inside the image: at width 300 it is 298.999, which gives
  // columns 298 and 299. At width 1 it is -0.001, which truncates to column 0 while the weight is
  // clamped to 0.
  x = SlowClamp(x, 0, w - 1.001f);
  y = SlowClamp(y, 0, h - 1.001f);
  const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  // Matters for an axis of one texel, where the neighbour would otherwise be index 1 of a single
  // entry.
  const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
  const float fx = SlowClamp(x - x0, 0, 1), fy = SlowClamp(y - y0, 0, 1);
  auto v = [&](int xx, int yy) { return img[static_cast<std::size_t>(yy) * w + xx]; };
  const float top = v(x0, y0) + fx * (v(x1, y0) - v(x0, y0));
  const float bottom = v(x0, y1) + fx * (v(x1, y1) - v(x0, y1));
  return top + fy * (bottom - top);
}

// Resamples the image at spacing s and averages the samples whose grid positions agree modulo 256.
// An image of 300 columns at s = 0.5 has 600 grid columns, so positions 3, 259 and 515 share tile
// column 3.
std::vector<float> SlowFold(const std::vector<float>& img, int w, int h, float s) {
  const int ow = static_cast<int>(std::ceil(w / s)), oh = static_cast<int>(std::ceil(h / s));
  std::vector<float> tile(65536, 0.0f);
  std::vector<int> count(65536, 0);
  for (int i = 0; i < oh; ++i) {
    const float y = (i + 0.5f) * s - 0.5f;
    // Positions outside the image are skipped, not clamped. At s = 0.5 row 0 maps to -0.25 and
    // adds nothing to either sum or count.
    if (y < 0 || y >= h) continue;
    for (int j = 0; j < ow; ++j) {
      const float x = (j + 0.5f) * s - 0.5f;
      if (x < 0 || x >= w) continue;
      tile[(i % 256) * 256 + j % 256] += SlowSample(img, w, h, x, y);
      ++count[(i % 256) * 256 + j % 256];
    }
  }
  // Tile positions without a sample keep 0, where dividing would turn 0/0 into a value that is not
  // a number. Small images leave nearly the whole tile in that state.
  for (int k = 0; k < 65536; ++k)
    if (count[k] != 0) tile[k] /= count[k];
  return tile;
}

// Scores 4096 origins on a grid of 4 with thinned samples, then the 625 origins within 12 of the
// best one with full samples.
WatermarkAlignment::Phase SlowSearch(const std::vector<float>& folded, const WatermarkAlignment::SyncPattern& sync) {
  WatermarkAlignment::Phase best{0, 0, std::numeric_limits<double>::lowest()};
  for (int oy = 0; oy < 256; oy += 4)
    for (int ox = 0; ox < 256; ox += 4) {
      const double score = WatermarkAlignment::SyncCorrelation(folded, sync, ox, oy, 2);
      // The strict comparison keeps the first of equal scores in row order, and a score that is
      // not a number does not win. SearchPhase has to settle ties the same way to return the same
      // origin.
      if (score > best.Score) best = {ox, oy, score};
    }
  // Fixes the centre before refining. Using best directly would move the window each time a better
  // origin turned up.
  const int bx = best.X, by = best.Y;
  for (int dy = -12; dy <= 12; ++dy)
    for (int dx = -12; dx <= 12; ++dx) {
      // The tile repeats, so origins wrap: a centre of 4 with dx = -12 gives 248.
      const int ox = WatermarkAlignment::Mod(bx + dx, 256), oy = WatermarkAlignment::Mod(by + dy, 256);
      const double score = WatermarkAlignment::SyncCorrelation(folded, sync, ox, oy, 1);
      // The thinned score from the coarse stage stays in best, so a refined origin replaces it
      // only by beating that number. The result can therefore still carry a coarse score.
      if (score > best.Score) best = {ox, oy, score};
    }
  return best;
}

// The shift leaves 24 bits, which a float holds exactly, so dividing by 2 to the 24th gives values
// from 0 up to but not including 1 without rounding.
std::vector<float> RandomImage(int w, int h, std::uint64_t seed) {
  WatermarkPrng random(seed);
  std::vector<float> img(static_cast<std::size_t>(w) * h);
  for (float& v : img) v = static_cast<float>(random.NextUInt64() >> 40) / static_cast<float>(1 << 24);
  return img;
}

// Copies the 256 signs out in their row order, 16 to a row, so the pattern outlives the local
// carrier.
WatermarkAlignment::SyncPattern SyncOf(std::string_view key) {
  WatermarkCarrier carrier(key);
  WatermarkAlignment::SyncPattern sync{};
  for (int i = 0; i < 256; ++i) sync[i] = carrier.SyncCarrier()[i];
  return sync;
}

// Comparing memory is stricter than == for floats: it tells -0 from +0, and it accepts identical
// not-a-number values as equal.
bool BitEqual(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

}  // namespace

// 0.5 plus 0.05 per step, each sum rounded to single precision: the 21 values a short python3
// computation of that sequence printed.
TEST(WatermarkAlignment, TrialScalesAreTheSingleStepSequence) {
  // Hexadecimal literals spell out the exact bits. Entry 10 is 1 plus 2 to the -23, one float step
  // above 1.
  const std::array<float, 21> expected = {
      0x1.000000p-1f, 0x1.19999ap-1f, 0x1.333334p-1f, 0x1.4ccccep-1f, 0x1.666668p-1f, 0x1.800002p-1f, 0x1.99999cp-1f,
      0x1.b33336p-1f, 0x1.ccccd0p-1f, 0x1.e6666ap-1f, 0x1.000002p+0f, 0x1.0ccccep+0f, 0x1.19999ap+0f, 0x1.266666p+0f,
      0x1.333332p+0f, 0x1.3ffffep+0f, 0x1.4ccccap+0f, 0x1.599996p+0f, 0x1.666662p+0f, 0x1.73332ep+0f, 0x1.7ffffap+0f};
  const auto scales = WatermarkAlignment::TrialScales();
  ASSERT_EQ(scales.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(scales[i], expected[i]) << "scale " << i;
  EXPECT_NE(scales[10], 1.0f);  // accumulated steps land just beside 1
  EXPECT_NEAR(scales[10], 1.0f, 1e-6f);
}

// Sizes around the edge cases: 1 pixel wide or high, narrower than the box, odd sizes.
TEST(WatermarkAlignment, FastPathsEqualThePerSampleProcedureBitForBit) {
  const struct { int w, h; } sizes[] = {{1, 1}, {1, 37}, {29, 1}, {5, 7}, {17, 18}, {300, 271}, {531, 389}};
  const auto sync = SyncOf("alignment-test");
  std::uint64_t seed = 1;
  for (const auto& size : sizes) {
    const std::vector<float> img = RandomImage(size.w, size.h, seed++);
    const std::vector<float> residual = WatermarkAlignment::BuildHighPass(img, size.w, size.h);
    // Stops on the first difference, because the folds below take this residual as their input.
    ASSERT_TRUE(BitEqual(residual, SlowHighPass(img, size.w, size.h))) << size.w << "x" << size.h;
    // The trial value beside 1 is included because at exactly 1 each grid position falls on a
    // pixel centre and the interpolation weights vanish.
    for (const float s : {0.5f, WatermarkAlignment::TrialScales()[10], 0.85f, 1.35f, 1.5f}) {
      const std::vector<float> fast = WatermarkAlignment::FoldToTile(residual, size.w, size.h, s);
      ASSERT_TRUE(BitEqual(fast, SlowFold(residual, size.w, size.h, s))) << size.w << "x" << size.h << " s=" << s;
    }
  }
  // The phase search on a folded tile with structure: same origin, same score exactly.
  const std::vector<float> img = RandomImage(531, 389, 99);
  // Both sides exceed 256, so a tile position averages up to six samples, three across and two
  // down.
  const std::vector<float> folded = WatermarkAlignment::FoldToTile(img, 531, 389, 1.0f);
  const auto fast = WatermarkAlignment::SearchPhase(folded, sync);
  const auto slow = SlowSearch(folded, sync);
  EXPECT_EQ(fast.X, slow.X);
  EXPECT_EQ(fast.Y, slow.Y);
  EXPECT_EQ(fast.Score, slow.Score);
}

TEST(WatermarkAlignment, PhaseSearchFindsAShiftedSyncPattern) {
  const auto sync = SyncOf("alignment-test");
  std::vector<float> tile(65536, 0.0f);
  // Neither offset is a multiple of 4, so the coarse grid cannot hit the origin and the refinement
  // has to reach it.
  const int ox = 77, oy = 201;
  for (int i = 0; i < 8; ++i) {
    // Cells count row by row in a 16 by 16 grid. Cell 255 is row 15, column 15, so its corner
    // wraps to y = 441 - 256 = 185 and x = 317 - 256 = 61.
    const int c = WatermarkCarrier::GetSyncCell(i);
    for (int dy = 0; dy < 16; ++dy)
      for (int dx = 0; dx < 16; ++dx)
        tile[((oy + 16 * (c / 16) + dy) % 256) * 256 + (ox + 16 * (c % 16) + dx) % 256] = sync[dy * 16 + dx];
  }
  const auto phase = WatermarkAlignment::SearchPhase(tile, sync);
  EXPECT_EQ(phase.X, ox);
  EXPECT_EQ(phase.Y, oy);
  // The planted cells equal the pattern exactly, so the normalised correlation peaks at 1.
  EXPECT_DOUBLE_EQ(phase.Score, 1.0);
}

// With no energy in the tile the score must come out as 0 and not as 0/0. Equal scores at all
// origins then leave the first one scanned, (0, 0).
TEST(WatermarkAlignment, BlackImageGivesZeroResidualAndOriginZero) {
  const std::vector<float> black(64 * 48, 0.0f);
  const auto residual = WatermarkAlignment::BuildHighPass(black, 64, 48);
  for (const float v : residual) ASSERT_EQ(v, 0.0f);
  for (const auto& candidate : WatermarkAlignment::BuildSyncCandidates(residual, 64, 48, SyncOf("k"))) {
    EXPECT_EQ(candidate.OffsetX, 0);
    EXPECT_EQ(candidate.OffsetY, 0);
    EXPECT_EQ(candidate.SyncScore, 0.0);
  }
}

TEST(WatermarkAlignment, HalfScaleSkipsTheFirstRowAndColumn) {
  // A 2×2 image folded at 0.5: a 4×4 output grid whose row 0 and column 0 map to −0.25.
  const std::vector<float> img = {1, 2, 3, 4};
  const auto tile = WatermarkAlignment::FoldToTile(img, 2, 2, 0.5f);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(tile[k], 0.0f) << "row 0, column " << k;
    EXPECT_EQ(tile[k * 256], 0.0f) << "column 0, row " << k;
  }
  EXPECT_NE(tile[1 * 256 + 1], 0.0f);
  // Cell (1, 1) maps to 1.5 * 0.5 - 0.5 = 0.25 on both axes. The rows give 1.25 and 3.25, and a
  // quarter of the way between them is 1.75.
  EXPECT_EQ(tile[1 * 256 + 1], WatermarkAlignment::SampleBilinear(img, 2, 2, 0.25f, 0.25f));
}

// A coordinate that is not a number samples the image's first texel on that axis instead of
// indexing from a meaningless integer; infinities clamp to the edges. One-texel axes included.
TEST(WatermarkAlignment, SamplingAtNonFiniteCoordinatesStaysInsideTheImage) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<float> img = {1, 2, 3, 4};
  EXPECT_EQ(WatermarkAlignment::SampleBilinear(img, 2, 2, nan, nan), 1.0f);
  EXPECT_EQ(WatermarkAlignment::SampleBilinear(img, 2, 2, nan, 0.0f), 1.0f);
  EXPECT_EQ(WatermarkAlignment::SampleBilinear(img, 2, 2, -inf, -inf), 1.0f);
  // The clamp stops at 0.999 on each axis, so the sample is about 3.997, and the tolerance covers
  // that gap to the corner value.
  EXPECT_NEAR(WatermarkAlignment::SampleBilinear(img, 2, 2, inf, inf), 4.0f, 0.01f);
  const std::vector<float> one = {7};
  EXPECT_EQ(WatermarkAlignment::SampleBilinear(one, 1, 1, nan, inf), 7.0f);
}

// Both widths of the inner loops agree with the plain loop bit for bit, whichever the processor
// would choose on its own.
TEST(WatermarkAlignment, WideAndNarrowInnerLoopsAgreeWithThePlainLoop) {
  using alignment_kernels::AccumulateOrigins;
  std::vector<double> f(4096), squares(4096);
  WatermarkPrng random(42);
  for (std::size_t i = 0; i < f.size(); ++i) {
    const float v = static_cast<float>(static_cast<std::int64_t>(random.NextUInt64() >> 40) - (1 << 23)) / 3.0e7f;
    f[i] = v;
    // The product is rounded to single precision before it is widened, so these are not the exact
    // squares in double precision.
    squares[i] = static_cast<double>(v * v);
  }
  std::vector<WatermarkAlignment::PhaseWorkspace::Term> terms;
  // Offsets stay below 4000, so the furthest read is 3999 + 31 = 4030, inside the 4096 entries.
  for (int t = 0; t < 300; ++t)
    terms.push_back({static_cast<std::size_t>(random.NextInt(4000)), random.NextSign() > 0 ? 1.0 : -1.0});
  std::vector<double> plainSums(32), plainEnergy(32);
  // Origin k shifts each term's offset by k. Terms are added in list order, which the vector loops
  // must keep for equal rounding.
  for (int k = 0; k < 32; ++k)
    for (const auto& term : terms) {
      plainSums[k] += f[term.offset + k] * term.sign;
      plainEnergy[k] += squares[term.offset + k];
    }
  // Without wide vectors both rounds take the narrow loop, so the wide one is not called on a
  // processor that lacks it.
  for (const bool wide : {false, alignment_kernels::HasWideVectors()}) {
    std::vector<double> sums(32), energy(32);
    AccumulateOrigins(f.data(), squares.data(), terms, sums.data(), energy.data(), 32, wide);
    EXPECT_EQ(std::memcmp(sums.data(), plainSums.data(), sums.size() * sizeof(double)), 0) << "wide " << wide;
    EXPECT_EQ(std::memcmp(energy.data(), plainEnergy.data(), energy.size() * sizeof(double)), 0) << "wide " << wide;
  }

  // The functions below are called directly in their wide form, so they may run only where the
  // processor supports it.
  if (!alignment_kernels::HasWideVectors()) return;
  // The permuting row interpolation, for column runs as narrow as scale 0.5 and as wide as 1.5,
  // ending at the row's last column.
  const std::vector<float> row = RandomImage(300, 1, 7);
  for (const float scale : {0.5f, 0.95f, 1.0f, 1.05f, 1.5f}) {
    std::vector<int> start;
    std::vector<float> weight;
    // The limit keeps start at 298 or less, so the right neighbour start + 1 is still in the row
    // of 300. At scale 0.5 the first position, -0.25, is raised to 0.
    for (int j = 0; (j + 0.5f) * scale - 0.5f < 299.0f; ++j) {
      const float x = std::max(0.0f, (j + 0.5f) * scale - 0.5f);
      start.push_back(static_cast<int>(x));
      weight.push_back(x - static_cast<int>(x));
    }
    const auto groups = alignment_kernels::GroupColumns(start, 300);
    std::vector<float> out(start.size(), -1.0f);
    const int done = alignment_kernels::InterpolateRowWide(row.data(), groups, weight.data(), out.data());
    // Columns are handled in groups of eight, and the return value tells the caller where the
    // remaining ones begin.
    EXPECT_EQ(done, static_cast<int>(8 * groups.size())) << "scale " << scale;
    EXPECT_GE(done, static_cast<int>(start.size()) - 24) << "scale " << scale;  // only the edge is left
    for (int k = 0; k < done; ++k) {
      const float v0 = row[start[k]];
      const float plain = v0 + weight[k] * (row[start[k] + 1] - v0);
      ASSERT_EQ(std::memcmp(&out[k], &plain, sizeof plain), 0) << "scale " << scale << " column " << k;
    }
  }

  const std::vector<float> top = RandomImage(37, 1, 5), bottom = RandomImage(37, 1, 6);
  std::vector<float> wide(37, 0.25f), plain = wide;
  const int done = alignment_kernels::AccumulateLerpWide(wide.data(), top.data(), bottom.data(), 0.3f, 37);
  // 37 columns hold four full groups of eight, which leaves the last five to the caller.
  EXPECT_EQ(done, 32);
  // The plain copy is updated for the finished columns alone, so comparing all 37 also proves that
  // the wide step left the tail untouched.
  for (int r = 0; r < done; ++r) plain[r] += top[r] + 0.3f * (bottom[r] - top[r]);
  EXPECT_TRUE(BitEqual(wide, plain));

  // Two rows from the same source lines: each as the single-row step gives it.
  std::vector<float> first(37, 0.25f), second(37, -0.5f), plainFirst = first, plainSecond = second;
  const int pairDone =
      alignment_kernels::AccumulateLerpPairWide(first.data(), second.data(), top.data(), bottom.data(), 0.3f, 0.8f, 37);
  EXPECT_EQ(pairDone, 32);
  alignment_kernels::AccumulateLerpWide(plainFirst.data(), top.data(), bottom.data(), 0.3f, pairDone);
  alignment_kernels::AccumulateLerpWide(plainSecond.data(), top.data(), bottom.data(), 0.8f, pairDone);
  EXPECT_TRUE(BitEqual(first, plainFirst));
  EXPECT_TRUE(BitEqual(second, plainSecond));
}

// The coarse search's bound is at least the exact step-2 score at every even origin, over tiles
// of noise, of a planted sync pattern, of tiny and of large values; a tile it cannot bound (a
// value that is not finite) is refused, and the search then still finds what scoring every
// origin finds.
TEST(WatermarkAlignment, CoarseBoundsHoldAtEveryEvenOrigin) {
  const auto sync = SyncOf("alignment-test");
  std::vector<std::vector<float>> tiles;
  tiles.push_back(WatermarkAlignment::FoldToTile(RandomImage(531, 389, 3), 531, 389, 1.0f));
  // Adds the pattern at x = 202, y = 40 on top of noise, so the bound is also tested next to a
  // strong peak.
  std::vector<float> planted = tiles.back();
  for (int i = 0; i < 8; ++i) {
    const int c = WatermarkCarrier::GetSyncCell(i);
    for (int dy = 0; dy < 16; ++dy)
      for (int dx = 0; dx < 16; ++dx)
        planted[((40 + 16 * (c / 16) + dy) % 256) * 256 + (202 + 16 * (c % 16) + dx) % 256] +=
            0.3f * sync[dy * 16 + dx];
  }
  tiles.push_back(planted);
  // Values near 1e-20 square to about 1e-40, below the normal range of single precision, while
  // 1e12 squares to 1e24. The bound has to hold at both ends.
  for (const float factor : {1e-20f, 1e12f}) {
    std::vector<float> scaled = tiles.front();
    for (float& v : scaled) v *= factor;
    tiles.push_back(scaled);
  }
  for (std::size_t t = 0; t < tiles.size(); ++t) {
    // With the flag set, bounds are checked just at multiples of 4, the origins of the coarse
    // scan. Without it, every even origin is checked.
    for (const bool coarseGridOnly : {true, false}) {
      const WatermarkCoarseBounds bounds(tiles[t], sync, coarseGridOnly);
      ASSERT_TRUE(bounds.Usable()) << "tile " << t;
      const int step = coarseGridOnly ? 4 : 2;
      // A bound below the exact score would let a search that trusts it skip the true best origin.
      for (int y = 0; y < 256; y += step)
        for (int x = 0; x < 256; x += step)
          ASSERT_GE(bounds.UpperBound(x, y), WatermarkAlignment::SyncCorrelation(tiles[t], sync, x, y, 2))
              << "tile " << t << " origin " << x << "," << y;
    }
  }
  EXPECT_EQ(WatermarkAlignment::SearchPhase(planted, sync).X, 202);
  EXPECT_EQ(WatermarkAlignment::SearchPhase(planted, sync).Y, 40);

  std::vector<float> broken = tiles.front();
  // Row 2 and column 4 are both even, so the thinned samples of step 2 can meet this value.
  broken[2 * 256 + 4] = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(WatermarkCoarseBounds(broken, sync, true).Usable());
  const auto fast = WatermarkAlignment::SearchPhase(broken, sync);
  const auto slow = SlowSearch(broken, sync);
  EXPECT_EQ(fast.X, slow.X);
  EXPECT_EQ(fast.Y, slow.Y);
  // Compared as bytes, because == would fail on two identical scores that are not a number.
  EXPECT_EQ(std::memcmp(&fast.Score, &slow.Score, sizeof fast.Score), 0);
}
