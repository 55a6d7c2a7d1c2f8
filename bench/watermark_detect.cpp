// Detection and embedding on phone-sized (1080×2400) frames: the detector per call on marked and
// unmarked screenshots, on one thread and on several, split into its stages (the folds alone, the
// folds with their searches as the detector schedules them); a plain pass taking as many bilinear samples as the
// 21 folds, the detector's floor; the embed pass against a plain frame copy; and, printed once, the
// PSNR at default strength and a robustness table (JPEG quality, rescale, crop, brightness).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "tests/watermark/WatermarkImageSupport.h"
#include "watermark/InvisibleEmbedShader.h"
#include "watermark/InvisibleWatermarkDetector.h"
#include "watermark/WatermarkAlignment.h"
#include "watermark/WatermarkParallel.h"
#include "watermark/WatermarkSettings.h"

using namespace Orvane::WaterMark;
using WatermarkImages::Image;

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 2400;
const std::vector<std::uint8_t> kSecret = {'b', 'e', 'n', 'c', 'h'};
constexpr std::uint64_t kRecord = 0xFEEDFACE12345678ull;

struct Frames {
  Image original;
  Image marked;
  std::vector<float> tile;
  std::vector<float> originalLuma;
  std::vector<float> markedLuma;
};

const Frames& Data() {
  static const Frames frames = [] {
    Frames f;
    f.original = WatermarkImages::SyntheticScreenshot(kWidth, kHeight);
    f.tile = WatermarkImages::TileFor(WatermarkImages::MakePayload(kSecret, kRecord),
                                      WatermarkSettings::DefaultCarrierKey());
    f.marked = WatermarkImages::Embed(f.original, f.tile);
    f.originalLuma = WatermarkImages::Luma(f.original);
    f.markedLuma = WatermarkImages::Luma(f.marked);
    return f;
  }();
  return frames;
}

InvisibleWatermarkDetector MakeDetector() {
  InvisibleWatermarkDetector detector;
  detector.ServerSecret = kSecret;
  return detector;
}

void BM_DetectMarked(benchmark::State& state) {
  InvisibleWatermarkDetector detector = MakeDetector();
  for (auto _ : state) benchmark::DoNotOptimize(detector.Detect(Data().markedLuma, kWidth, kHeight));
}
BENCHMARK(BM_DetectMarked)->Unit(benchmark::kMillisecond);

// Unmarked frames always run the widened search too.
void BM_DetectUnmarked(benchmark::State& state) {
  InvisibleWatermarkDetector detector = MakeDetector();
  int tested = 0;
  for (auto _ : state) {
    const auto r = detector.Detect(Data().originalLuma, kWidth, kHeight);
    tested = r.CandidatesTested;
    benchmark::DoNotOptimize(r);
  }
  state.counters["candidates"] = tested;
}
BENCHMARK(BM_DetectUnmarked)->Unit(benchmark::kMillisecond);

// The same on N threads (0: every core); real time, since the work is spread over threads.
void BM_DetectUnmarkedThreads(benchmark::State& state) {
  InvisibleWatermarkDetector detector = MakeDetector();
  const int threads = state.range(0) == 0 ? HardwareThreadCount() : static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(detector.Detect(Data().originalLuma, kWidth, kHeight, threads));
  state.counters["threads"] = threads;
}
BENCHMARK(BM_DetectUnmarkedThreads)->Arg(1)->Arg(4)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

// The detection as it runs without the widened phase search (coarse-then-fine only), for the
// before/after comparison: high pass, 21 folds and searches, every candidate decoded until one is
// accepted.
WatermarkDetectionResult DetectCoarseThenFineOnly(InvisibleWatermarkDetector& detector, const std::vector<float>& luma,
                                                  int width, int height) {
  detector.EnsureCarriers();
  const auto residual = WatermarkAlignment::BuildHighPass(luma, width, height);
  WatermarkDetectionResult best = InvisibleWatermarkDetector::NotDetected();
  bool any = false;
  for (const auto& candidate :
       WatermarkAlignment::BuildSyncCandidates(residual, width, height, detector.SyncCarrier())) {
    WatermarkDetectionResult result = detector.DecodeCandidate(candidate, width, height);
    if (result.AuthVerified) return result;
    if (InvisibleWatermarkDetector::IsBetterResult(result, any ? &best : nullptr)) best = result;
    any = true;
  }
  return best;
}

// A textured frame of two tiles each way (the synthetic frame's photo band), marked and cropped
// by 2 columns on the left: the true origin sits between the coarse grid's points, and only the
// widened search finds it.
const std::vector<std::uint8_t> kCropSecret = {'c', 'r', 'o', 'p', '-', 'k', 'e', 'y'};
constexpr int kBandWidth = 558;
constexpr int kBandHeight = 560;
const std::vector<float>& CroppedMarkedLuma() {
  static const std::vector<float> luma = [] {
    const Image frame = WatermarkImages::SyntheticScreenshot(560, 1680, 3);
    const Image band = WatermarkImages::CropLeftTop(WatermarkImages::Crop(frame, 560, 0), 0, 560);
    const auto tile = WatermarkImages::TileFor(WatermarkImages::MakePayload(kCropSecret, 0x00C0FFEE0BADF00Dull),
                                               WatermarkSettings::DefaultCarrierKey());
    return WatermarkImages::Luma(WatermarkImages::CropLeftTop(WatermarkImages::Embed(band, tile), 2, 0));
  }();
  return luma;
}

void BM_DetectCoarseThenFineOnly(benchmark::State& state) {
  InvisibleWatermarkDetector detector = MakeDetector();
  const bool cropped = state.range(0) == 2;
  if (cropped) detector.ServerSecret = kCropSecret;
  const std::vector<float>& luma = state.range(0) == 0   ? Data().originalLuma
                                   : state.range(0) == 1 ? Data().markedLuma
                                                         : CroppedMarkedLuma();
  bool verified = false;
  for (auto _ : state) {
    const auto r =
        DetectCoarseThenFineOnly(detector, luma, cropped ? kBandWidth : kWidth, cropped ? kBandHeight : kHeight);
    verified = r.AuthVerified;
    benchmark::DoNotOptimize(r);
  }
  state.counters["verified"] = verified;
}
// 0 unmarked, 1 marked, 2 the marked textured frame cropped by 2 columns on the left.
BENCHMARK(BM_DetectCoarseThenFineOnly)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_DetectMarkedTexturedCroppedLeft2(benchmark::State& state) {
  InvisibleWatermarkDetector detector;
  detector.ServerSecret = kCropSecret;
  int tested = 0;
  bool verified = false;
  for (auto _ : state) {
    const auto r = detector.Detect(CroppedMarkedLuma(), kBandWidth, kBandHeight);
    tested = r.CandidatesTested;
    verified = r.AuthVerified;
    benchmark::DoNotOptimize(r);
  }
  state.counters["candidates"] = tested;
  state.counters["verified"] = verified;
}
BENCHMARK(BM_DetectMarkedTexturedCroppedLeft2)->Unit(benchmark::kMillisecond);

void BM_StageHighPass(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(WatermarkAlignment::BuildHighPass(Data().originalLuma, kWidth, kHeight));
}
BENCHMARK(BM_StageHighPass)->Unit(benchmark::kMillisecond);

const std::vector<float>& Residual() {
  static const std::vector<float> residual = WatermarkAlignment::BuildHighPass(Data().originalLuma, kWidth, kHeight);
  return residual;
}

void BM_StageFolds21(benchmark::State& state) {
  for (auto _ : state)
    for (const float scale : WatermarkAlignment::TrialScales())
      benchmark::DoNotOptimize(WatermarkAlignment::FoldToTile(Residual(), kWidth, kHeight, scale));
}
BENCHMARK(BM_StageFolds21)->Unit(benchmark::kMillisecond);

// The 21 folds and first phase searches as the detector runs them (folds of a group band by
// band, costly folds split on threads), on N threads (0: every core).
void BM_StageSyncCandidates(benchmark::State& state) {
  InvisibleWatermarkDetector detector = MakeDetector();
  detector.EnsureCarriers();
  const int threads = state.range(0) == 0 ? HardwareThreadCount() : static_cast<int>(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(
        WatermarkAlignment::BuildSyncCandidates(Residual(), kWidth, kHeight, detector.SyncCarrier(), threads));
  state.counters["threads"] = threads;
}
BENCHMARK(BM_StageSyncCandidates)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_StagePhaseSearch21(benchmark::State& state) {
  InvisibleWatermarkDetector detector = MakeDetector();
  detector.EnsureCarriers();
  const std::vector<float> folded = WatermarkAlignment::FoldToTile(Residual(), kWidth, kHeight, 1.0f);
  for (auto _ : state)
    for (int i = 0; i < WatermarkAlignment::ScaleCount; ++i)
      benchmark::DoNotOptimize(WatermarkAlignment::SearchPhase(folded, detector.SyncCarrier()));
}
BENCHMARK(BM_StagePhaseSearch21)->Unit(benchmark::kMillisecond);

void BM_StageWidenedSearch21(benchmark::State& state) {
  InvisibleWatermarkDetector detector = MakeDetector();
  detector.EnsureCarriers();
  const std::vector<float> folded = WatermarkAlignment::FoldToTile(Residual(), kWidth, kHeight, 1.0f);
  WatermarkAlignment::PhaseWorkspace workspace;
  for (auto _ : state)
    for (int i = 0; i < WatermarkAlignment::ScaleCount; ++i)
      benchmark::DoNotOptimize(WatermarkAlignment::SearchPhaseWide(folded, detector.SyncCarrier(), workspace));
}
BENCHMARK(BM_StageWidenedSearch21)->Unit(benchmark::kMillisecond);

void BM_StageDecode21(benchmark::State& state) {
  InvisibleWatermarkDetector detector = MakeDetector();
  detector.EnsureCarriers();
  const auto candidates = WatermarkAlignment::BuildSyncCandidates(Residual(), kWidth, kHeight, detector.SyncCarrier());
  for (auto _ : state)
    for (const auto& candidate : candidates)
      benchmark::DoNotOptimize(detector.DecodeCandidate(candidate, kWidth, kHeight));
}
BENCHMARK(BM_StageDecode21)->Unit(benchmark::kMillisecond);

// The floor: as many bilinear samples as the 21 folds take, each one computed in full (two rows,
// four reads, three interpolations) from per-scale coordinate tables and stored into a row
// buffer; no folding, no accumulation, no caching of interpolated rows.
void BM_FloorBilinearSamples(benchmark::State& state) {
  const std::vector<float>& image = Residual();
  struct Axis {
    int i0, i1;
    float f;
  };
  auto locate = [](float v, int size) {
    v = std::min(std::max(v, 0.0f), size - 1.001f);
    const int i0 = static_cast<int>(v);
    return Axis{i0, std::min(i0 + 1, size - 1), std::min(std::max(v - i0, 0.0f), 1.0f)};
  };
  std::vector<std::vector<Axis>> columns, rows;
  for (const float s : WatermarkAlignment::TrialScales()) {
    const int ow = static_cast<int>(std::ceil(kWidth / s)), oh = static_cast<int>(std::ceil(kHeight / s));
    columns.emplace_back();
    rows.emplace_back();
    for (int j = 0; j < ow; ++j)
      if (const float x = (j + 0.5f) * s - 0.5f; x >= 0 && x < kWidth) columns.back().push_back(locate(x, kWidth));
    for (int i = 0; i < oh; ++i)
      if (const float y = (i + 0.5f) * s - 0.5f; y >= 0 && y < kHeight) rows.back().push_back(locate(y, kHeight));
  }
  std::vector<float> line(static_cast<std::size_t>(2 * kWidth + 2));
  std::int64_t samples = 0;
  for (auto _ : state) {
    samples = 0;
    for (std::size_t k = 0; k < columns.size(); ++k) {
      const std::vector<Axis>& cols = columns[k];
      for (const Axis& row : rows[k]) {
        const float* r0 = image.data() + static_cast<std::size_t>(row.i0) * kWidth;
        const float* r1 = image.data() + static_cast<std::size_t>(row.i1) * kWidth;
        float* out = line.data();
        for (std::size_t j = 0; j < cols.size(); ++j) {
          const Axis c = cols[j];
          const float top = r0[c.i0] + c.f * (r0[c.i1] - r0[c.i0]);
          const float bottom = r1[c.i0] + c.f * (r1[c.i1] - r1[c.i0]);
          out[j] = top + row.f * (bottom - top);
        }
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
        samples += static_cast<std::int64_t>(cols.size());
      }
    }
  }
  state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_FloorBilinearSamples)->Unit(benchmark::kMillisecond);

// The kernel's frame pass with the tile's shifts prepared (a steady frame), and the preparation
// itself (once per tile or strength change).
void BM_EmbedFrame(benchmark::State& state) {
  Image out = Data().original;
  const auto shifts = WatermarkEmbedKernel::PrepareRgba8(Data().tile, 256, 1.0f);
  for (auto _ : state) {
    WatermarkEmbedKernel::ApplyRgba8({Data().original.bytes(), Data().original.byteCount()},
                                     {out.bytes(), out.byteCount()}, kWidth, kHeight, shifts);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EmbedFrame)->Unit(benchmark::kMillisecond);

void BM_EmbedPrepareTile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(WatermarkEmbedKernel::PrepareRgba8(Data().tile, 256, 1.0f));
}
BENCHMARK(BM_EmbedPrepareTile)->Unit(benchmark::kMicrosecond);

void BM_PlainFrameCopy(benchmark::State& state) {
  Image out = Data().original;
  for (auto _ : state) {
    std::memcpy(out.bytes(), Data().original.bytes(), out.byteCount());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainFrameCopy)->Unit(benchmark::kMillisecond);

// What the renderer costs per frame: the embed shader's pass over a frame-sized render target
// (tile prepared once, as in steady frames) against the engine's plain copy between the same targets.
struct RenderTargets {
  engine::RenderTexture source{kWidth, kHeight};
  engine::RenderTexture destination{kWidth, kHeight};
  engine::Material material{engine::ShaderRegistry::Find(InvisibleEmbedShader::ShaderName)};
  RenderTargets() {
    std::copy(Data().original.pixels.begin(), Data().original.pixels.end(), source.colorBuffer32().begin());
    auto tile = std::make_shared<engine::Texture2D>(256, 256, engine::TextureFormat::RGBAHalf, false, true);
    auto texels = tile->GetRawPixelsFloat();
    for (std::size_t i = 0; i < texels.size(); ++i) texels[i] = engine::Color(Data().tile[i], 0, 0, 0);
    tile->Apply(false);
    material.SetTexture(InvisibleEmbedShader::WatermarkTexProperty, tile);
    material.SetFloat(InvisibleEmbedShader::TileSizeProperty, 256.0f);
    material.SetFloat(InvisibleEmbedShader::MasterStrengthProperty, 1.0f);
  }
};

void BM_EmbedShaderPass(benchmark::State& state) {
  RenderTargets targets;
  for (auto _ : state) {
    engine::Graphics::Blit(targets.source, targets.destination, targets.material);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EmbedShaderPass)->Unit(benchmark::kMillisecond);

void BM_PlainBlit(benchmark::State& state) {
  RenderTargets targets;
  for (auto _ : state) {
    engine::Graphics::Blit(targets.source, targets.destination);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainBlit)->Unit(benchmark::kMillisecond);

// Printed once: PSNR and the robustness table.
void BM_QualityAndRobustnessReport(benchmark::State& state) {
  for (auto _ : state) {}
  static bool printed = false;
  if (printed) return;
  printed = true;
  const Frames& f = Data();
  std::printf("\nPSNR marked vs original at default strength: %.2f dB\n", WatermarkImages::Psnr(f.original, f.marked));
  std::printf("%-24s %-12s %-10s %-8s %-8s %-6s %s\n", "case", "status", "confidence", "scale", "sync", "tiles",
              "record");
  InvisibleWatermarkDetector detector = MakeDetector();
  auto row = [&](const std::string& name, const Image& image) {
    const auto r = detector.Detect(WatermarkImages::Luma(image), image.width, image.height);
    std::printf("%-24s %-12s %-10.3f %-8.3f %-8.3f %-6d %s\n", name.c_str(), std::string(ToString(r.Status)).c_str(),
                r.Confidence, r.Scale, r.SyncScore, r.TilesDetected,
                r.RecordId == kRecord && r.AuthVerified ? "right" : "wrong/none");
  };
  row("unchanged", f.marked);
  for (int q = 95; q >= 50; q -= 5) {
    if (auto jpeg = WatermarkImages::JpegRoundTrip(f.marked, q)) row("jpeg q" + std::to_string(q), *jpeg);
  }
  for (const float s : {0.5f, 0.6f, 0.75f, 0.9f, 1.1f, 1.25f, 1.4f, 1.5f}) {
    char name[32];
    std::snprintf(name, sizeof name, "scale %.2f", s);
    row(name, WatermarkImages::Scale(f.marked, s));
  }
  row("crop 37 rows 53 cols", WatermarkImages::Crop(f.marked, 37, 53));
  row("crop 600 rows 300 cols", WatermarkImages::Crop(f.marked, 600, 300));
  row("brightness +10%", WatermarkImages::Brightness(f.marked, 1.1f));
  row("brightness -10%", WatermarkImages::Brightness(f.marked, 0.9f));
  row("scale 0.75 + jpeg q80", *WatermarkImages::JpegRoundTrip(WatermarkImages::Scale(f.marked, 0.75f), 80));
  // Harder: past the default JPEG range, outside the searched scales, small windows, strong
  // brightness changes and a half-strength mark.
  for (const int q : {30, 20, 10}) row("jpeg q" + std::to_string(q), *WatermarkImages::JpegRoundTrip(f.marked, q));
  row("scale 0.45", WatermarkImages::Scale(f.marked, 0.45f));
  row("scale 1.60", WatermarkImages::Scale(f.marked, 1.6f));
  row("scale 0.5 + jpeg q60", *WatermarkImages::JpegRoundTrip(WatermarkImages::Scale(f.marked, 0.5f), 60));
  row("crop to 512x512",
      WatermarkImages::Crop(WatermarkImages::Crop(f.marked, 900, 300), 2400 - 900 - 512, 1080 - 300 - 512));
  row("crop to 300x300",
      WatermarkImages::Crop(WatermarkImages::Crop(f.marked, 900, 300), 2400 - 900 - 300, 1080 - 300 - 300));
  row("brightness +30%", WatermarkImages::Brightness(f.marked, 1.3f));
  row("brightness -30%", WatermarkImages::Brightness(f.marked, 0.7f));
  row("strength 0.5", WatermarkImages::Embed(f.original, f.tile, 0.5f));
  row("strength 0.5 + jpeg q70", *WatermarkImages::JpegRoundTrip(WatermarkImages::Embed(f.original, f.tile, 0.5f), 70));
  row("unmarked", f.original);
}
BENCHMARK(BM_QualityAndRobustnessReport)->Iterations(1);

}  // namespace
