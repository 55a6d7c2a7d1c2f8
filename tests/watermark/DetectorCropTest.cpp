// Small crops of a marked textured frame: a crop on the left moves the true tile origin off the
// coarse phase grid (rows count from the bottom, so a crop at the top moves nothing), and every
// such crop must still authenticate the embedded record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WatermarkImageSupport.h"
#include "watermark/InvisibleWatermarkDetector.h"
#include "watermark/WatermarkSettings.h"

using namespace Orvane::WaterMark;
using WatermarkImages::Image;

namespace {

const std::vector<std::uint8_t> kSecret = {'c', 'r', 'o', 'p', '-', 'k', 'e', 'y'};
constexpr std::uint64_t kRecord = 0x00C0FFEE0BADF00Dull;

// Two tiles each way over the synthetic frame's textured photo band.
const Image& TexturedMarked() {
  static const Image image = [] {
    const Image frame = WatermarkImages::SyntheticScreenshot(560, 1680, 3);
    const Image textured = WatermarkImages::CropLeftTop(WatermarkImages::Crop(frame, 560, 0), 0, 560);
    const auto payload = WatermarkImages::MakePayload(kSecret, kRecord);
    return WatermarkImages::Embed(textured, WatermarkImages::TileFor(payload, WatermarkSettings::DefaultCarrierKey()));
  }();
  return image;
}

struct Crop {
  int left;
  int top;
};

std::vector<Crop> Crops() {
  std::vector<Crop> crops = {{0, 0}};
  for (int n = 1; n <= 40; ++n) crops.insert(crops.end(), {{n, 0}, {0, n}, {n, n}});
  return crops;
}

class DetectorCrop : public testing::TestWithParam<Crop> {};

TEST_P(DetectorCrop, AuthenticatesTheRecord) {
  const Image image = WatermarkImages::CropLeftTop(TexturedMarked(), GetParam().left, GetParam().top);
  InvisibleWatermarkDetector detector;
  detector.ServerSecret = kSecret;
  const WatermarkDetectionResult r = detector.Detect(WatermarkImages::Luma(image), image.width, image.height);
  EXPECT_TRUE(r.AuthVerified) << "status " << static_cast<int>(r.Status) << " confidence " << r.Confidence;
  EXPECT_EQ(r.RecordId, kRecord);
  EXPECT_NE(r.Status, WatermarkDetectionStatusEnum::NotDetected);
}

INSTANTIATE_TEST_SUITE_P(LeftTopAndCorner, DetectorCrop, testing::ValuesIn(Crops()),
                         [](const testing::TestParamInfo<Crop>& info) {
                           return "Left" + std::to_string(info.param.left) + "Top" + std::to_string(info.param.top);
                         });

}  // namespace
