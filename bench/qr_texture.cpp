// QR textures: the whole GenerateQRCodeTexture call on a 100-character text at 512 x 512, its two
// halves (encode, pixel fill) apart, and the encoder alone through its own interface.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

#include <qrencode.h>

#include "core/qr/QRCodeGenerator.h"
#include "core/qr/QrMatrix.h"

namespace {

constexpr std::string_view kText =
    "https://example.com/share/invite?uid=1234567890&channel=android&ref=qrcode-bench&sig=AbCdEfGh1234567";
static_assert(kText.size() == 100);

const std::string& Text() {
  static const std::string text(kText);
  return text;
}

void BM_GenerateQRCodeTexture(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(QRCodeGenerator::GenerateQRCodeTexture(Text(), 512, 512).get());
  QRCodeGenerator::Release();
}
BENCHMARK(BM_GenerateQRCodeTexture)->Unit(benchmark::kMicrosecond);

void BM_Encode(benchmark::State& state) {
  for (auto _ : state) {
    auto matrix = EncodeQrMatrix(Text(), QrErrorCorrection::M);
    benchmark::DoNotOptimize(matrix.value().dark.data());
  }
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMicrosecond);

void BM_PixelFill(benchmark::State& state) {
  const QrMatrix matrix = EncodeQrMatrix(Text(), QrErrorCorrection::M).value();
  engine::Texture2D texture(512, 512);
  for (auto _ : state) {
    (void)DrawQrMatrix(matrix, QRCodeGenerator::kMargin, texture);
    texture.Apply();
    benchmark::DoNotOptimize(texture.pixels32().data());
  }
}
BENCHMARK(BM_PixelFill)->Unit(benchmark::kMicrosecond);

void BM_EncoderAlone(benchmark::State& state) {
  for (auto _ : state) {
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(Text().c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
    benchmark::DoNotOptimize(code.get());
  }
}
BENCHMARK(BM_EncoderAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
