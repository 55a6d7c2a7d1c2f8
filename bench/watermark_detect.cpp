// Detection and embedding on phone-sized (1080×2400) frames: the detector per call on marked and
// unmarked screenshots, split into its stages; a plain pass taking as many bilinear samples as the
// 21 folds, the detector's floor; the embed pass against a plain frame copy; and, printed once, the
// PSNR at default strength and a robustness table (JPEG quality, rescale, crop, brightness).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/watermark/WatermarkImageSupport.h"
#include "watermark/InvisibleWatermarkDetector.h"
#include "watermark/WatermarkAlignment.h"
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

void BM_StageHighPass(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(WatermarkAlignment::BuildHighPass(Data().originalLuma, kWidth, kHeight));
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

void BM_StagePhaseSearch21(benchmark::State& state) {
    InvisibleWatermarkDetector detector = MakeDetector();
    detector.EnsureCarriers();
    const std::vector<float> folded = WatermarkAlignment::FoldToTile(Residual(), kWidth, kHeight, 1.0f);
    for (auto _ : state)
        for (int i = 0; i < WatermarkAlignment::ScaleCount; ++i)
            benchmark::DoNotOptimize(WatermarkAlignment::SearchPhase(folded, detector.SyncCarrier()));
}
BENCHMARK(BM_StagePhaseSearch21)->Unit(benchmark::kMillisecond);

void BM_StageDecode21(benchmark::State& state) {
    InvisibleWatermarkDetector detector = MakeDetector();
    detector.EnsureCarriers();
    const auto candidates = WatermarkAlignment::BuildSyncCandidates(Residual(), kWidth, kHeight, detector.SyncCarrier());
    for (auto _ : state)
        for (const auto& candidate : candidates) benchmark::DoNotOptimize(detector.DecodeCandidate(candidate, kWidth, kHeight));
}
BENCHMARK(BM_StageDecode21)->Unit(benchmark::kMillisecond);

// One bilinear sample as the detector defines it, inlined here so that the floor is a tight loop.
inline float Bilinear(const float* image, int width, int height, float x, float y) {
    auto clampTo = [](float v, float hi) { return v < 0.0f ? 0.0f : (v > hi ? hi : v); };
    x = clampTo(x, width - 1.001f);
    y = clampTo(y, height - 1.001f);
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
    const float fx = std::min(std::max(x - x0, 0.0f), 1.0f), fy = std::min(std::max(y - y0, 0.0f), 1.0f);
    const float* r0 = image + static_cast<std::size_t>(y0) * width;
    const float* r1 = image + static_cast<std::size_t>(y1) * width;
    const float top = r0[x0] + fx * (r0[x1] - r0[x0]);
    const float bottom = r1[x0] + fx * (r1[x1] - r1[x0]);
    return top + fy * (bottom - top);
}

// The floor: as many bilinear samples as the 21 folds take, each added to a running sum, with no
// folding.
void BM_FloorBilinearSamples(benchmark::State& state) {
    const std::vector<float>& image = Residual();
    std::int64_t samples = 0;
    for (auto _ : state) {
        float sum = 0;
        samples = 0;
        for (const float s : WatermarkAlignment::TrialScales()) {
            const int ow = static_cast<int>(std::ceil(kWidth / s)), oh = static_cast<int>(std::ceil(kHeight / s));
            for (int i = 0; i < oh; ++i) {
                const float y = (i + 0.5f) * s - 0.5f;
                if (y < 0 || y >= kHeight) continue;
                for (int j = 0; j < ow; ++j) {
                    const float x = (j + 0.5f) * s - 0.5f;
                    if (x < 0 || x >= kWidth) continue;
                    sum += Bilinear(image.data(), kWidth, kHeight, x, y);
                    ++samples;
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_FloorBilinearSamples)->Unit(benchmark::kMillisecond);

void BM_EmbedFrame(benchmark::State& state) {
    Image out = Data().original;
    for (auto _ : state) {
        WatermarkEmbedKernel::EmbedRgba8({Data().original.bytes(), Data().original.byteCount()},
                                         {out.bytes(), out.byteCount()}, kWidth, kHeight, Data().tile, 256, 1.0f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EmbedFrame)->Unit(benchmark::kMillisecond);

void BM_PlainFrameCopy(benchmark::State& state) {
    Image out = Data().original;
    for (auto _ : state) {
        std::memcpy(out.bytes(), Data().original.bytes(), out.byteCount());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainFrameCopy)->Unit(benchmark::kMillisecond);

// Printed once: PSNR and the robustness table.
void BM_QualityAndRobustnessReport(benchmark::State& state) {
    for (auto _ : state) {
    }
    static bool printed = false;
    if (printed) return;
    printed = true;
    const Frames& f = Data();
    std::printf("\nPSNR marked vs original at default strength: %.2f dB\n", WatermarkImages::Psnr(f.original, f.marked));
    std::printf("%-24s %-12s %-10s %-8s %s\n", "case", "status", "confidence", "scale", "record");
    InvisibleWatermarkDetector detector = MakeDetector();
    auto row = [&](const std::string& name, const Image& image) {
        const auto r = detector.Detect(WatermarkImages::Luma(image), image.width, image.height);
        std::printf("%-24s %-12s %-10.3f %-8.3f %s\n", name.c_str(), std::string(ToString(r.Status)).c_str(),
                    r.Confidence, r.Scale, r.RecordId == kRecord ? "right" : "wrong/none");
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
    row("unmarked", f.original);
}
BENCHMARK(BM_QualityAndRobustnessReport)->Iterations(1);

}  // namespace
