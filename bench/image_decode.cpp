// Decoding a 1080 x 2400 frame, PNG (as screenshots write it) and JPEG, against the Debian
// command-line decoders on the same files in the same run, output discarded: `pngtopnm`
// (netpbm) and `djpeg` (libjpeg-turbo-progs). The command lines include their process start.
//   bench_image_decode --benchmark_min_time=1
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/image/ImageIO.h"

namespace fs = std::filesystem;

namespace {

// Compares the engine's image decoding with command-line decoders on one synthetic frame. The
// frame is generated, encoded as PNG and JPEG, and kept both in memory and in a temporary folder:
// the in-process cases decode the memory copy, the commands read the file. All four cases share
// that one set, built on first use and removed at program exit.
constexpr int kWidth = 1080;
constexpr int kHeight = 2400;

// A screen-like frame: soft gradients and panels with a faint per-pixel noise, as a watermarked
// frame carries.
std::vector<engine::Color32> Frame() {
  std::vector<engine::Color32> pixels(static_cast<std::size_t>(kWidth) * kHeight);
  // The fixed seed yields the same noise in every run, so the encoded input does not vary between
  // runs.
  std::mt19937 random(7);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Cells of 180 x 300 pixels, six across and eight down, with every third diagonal a panel: x
      // = 540, y = 0 gives 3 + 0, a panel, while x = 180, y = 0 gives 1, gradient.
      const bool panel = (x / 180 + y / 300) % 3 == 0;
      // One value of -1, 0 or 1 per pixel, shared by its three colour channels. The clamp below
      // matters at the dark edge: base 0 with noise -1 would otherwise wrap to 255.
      const int noise = static_cast<int>(random() % 3) - 1;
      auto channel = [&](int base) { return static_cast<std::uint8_t>(std::clamp(base + noise, 0, 255)); };
      pixels[static_cast<std::size_t>(y) * kWidth + x] =
          panel ? engine::Color32{channel(40), channel(44), channel(60), 255}
                : engine::Color32{channel(x * 255 / kWidth), channel(y * 255 / kHeight), channel(128), 255};
    }
  }
  return pixels;
}

class Files {
 public:
  Files() {
    std::string pattern = (fs::temp_directory_path() / "bench-decode-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the string must be writable and is copied to work_
    // only afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    work_ = pattern;
    const auto pixels = Frame();
    auto png = engine::ImageIO::EncodePng(kWidth, kHeight, pixels);
    auto jpeg = engine::ImageIO::EncodeJpeg(kWidth, kHeight, pixels, 90);
    if (!png || !jpeg) throw std::runtime_error("encoding the frame failed");
    png_ = std::move(png).value();
    jpeg_ = std::move(jpeg).value();
    if (!engine::ImageIO::WriteFileAtomically(pngPath(), png_) ||
        !engine::ImageIO::WriteFileAtomically(jpegPath(), jpeg_)) {
      throw std::runtime_error("writing the frames failed");
    }
  }
  ~Files() {
    std::error_code ec;
    // The error_code overload reports a failed removal through ec instead of throwing from a
    // destructor.
    fs::remove_all(work_, ec);
  }
  fs::path pngPath() const { return work_ / "frame.png"; }
  fs::path jpegPath() const { return work_ / "frame.jpg"; }
  const std::vector<std::uint8_t>& png() const { return png_; }
  const std::vector<std::uint8_t>& jpeg() const { return jpeg_; }

 private:
  fs::path work_;
  std::vector<std::uint8_t> png_;
  std::vector<std::uint8_t> jpeg_;
};

// The first caller pays for generating and encoding the frame. The benchmarks call this while
// preparing arguments, before their timed loop begins. If construction throws, the next call tries
// again.
const Files& Shared() {
  static Files files;
  return files;
}

// Each iteration decodes from memory and also releases the resulting image, with no file access in
// the timing. A failed decode ends the benchmark as an error, without the size counter.
void Decode(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
  for (auto _ : state) {
    auto image = engine::ImageIO::Decode(bytes);
    if (!image) {
      state.SkipWithError(image.error().c_str());
      return;
    }
    benchmark::DoNotOptimize(image->pixels.data());
  }
  state.counters["file_kb"] = static_cast<double>(bytes.size()) / 1024;
}

void Command(benchmark::State& state, const std::string& program, const fs::path& file) {
  // Quoting keeps a temporary path with spaces as one argument. Both output streams are discarded,
  // so error text from the program is not shown.
  const std::string command = program + " '" + file.string() + "' > /dev/null 2>&1";
  for (auto _ : state) {
    // system() goes through a shell, whose start is timed too. A program that is not found also
    // gives a non-zero status and ends up here.
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError((program + " failed (is it installed?)").c_str());
      return;
    }
  }
}

void BM_DecodePng(benchmark::State& state) { Decode(state, Shared().png()); }
BENCHMARK(BM_DecodePng)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Pngtopnm(benchmark::State& state) { Command(state, "pngtopnm", Shared().pngPath()); }
// Wall-clock time is needed because the decoding happens in a child process, outside this
// process's own CPU time. The in-process cases use the same clock so the figures compare.
BENCHMARK(BM_Pngtopnm)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecodeJpeg(benchmark::State& state) { Decode(state, Shared().jpeg()); }
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Djpeg(benchmark::State& state) { Command(state, "djpeg", Shared().jpegPath()); }
BENCHMARK(BM_Djpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
