#include "watermark/InvisibleWatermarkDetector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "watermark/WatermarkSettings.h"
#include "WatermarkImageSupport.h"

using namespace Orvane::WaterMark;
using WatermarkImages::Image;

namespace {

const std::vector<std::uint8_t> kSecret = {'s', 'e', 'r', 'v', 'e', 'r', '-', 'k', 'e', 'y'};
constexpr std::uint64_t kRecord = 0x0123456789ABCDEFull;

// One marked phone-sized frame shared by the tests of this file (building it is the slow part).
struct MarkedFrame {
    Image original;
    Image marked;
};

const MarkedFrame& Frame() {
    static const MarkedFrame frame = [] {
        MarkedFrame f;
        f.original = WatermarkImages::SyntheticScreenshot(1080, 2400);
        const auto payload = WatermarkImages::MakePayload(kSecret, kRecord, 0x5A);
        f.marked = WatermarkImages::Embed(f.original, WatermarkImages::TileFor(payload, WatermarkSettings::DefaultCarrierKey()));
        return f;
    }();
    return frame;
}

InvisibleWatermarkDetector SecretDetector() {
    InvisibleWatermarkDetector detector;
    detector.ServerSecret = kSecret;
    return detector;
}

WatermarkDetectionResult DetectImage(InvisibleWatermarkDetector& detector, const Image& image) {
    return detector.Detect(WatermarkImages::Luma(image), image.width, image.height);
}

}  // namespace

TEST(InvisibleWatermarkDetector, MarkedPhoneFrameIsConfirmedWithItsRecord) {
    InvisibleWatermarkDetector detector = SecretDetector();
    const WatermarkDetectionResult r = DetectImage(detector, Frame().marked);
    EXPECT_EQ(r.Status, WatermarkDetectionStatusEnum::Confirmed);
    EXPECT_TRUE(r.AuthVerified);
    EXPECT_EQ(r.RecordId, kRecord);
    EXPECT_EQ(r.RecordIdHex(), "0123456789ABCDEF");
    EXPECT_EQ(r.Version, 1);
    EXPECT_EQ(r.Flags, 0x5A);
    EXPECT_EQ(r.CandidatesTested, 1);  // the scale nearest 1 leads and ends the scan
    EXPECT_NEAR(r.Scale, 1.0f, 1e-5f);
    EXPECT_EQ(r.OffsetX, 0.0f);
    EXPECT_EQ(r.OffsetY, 0.0f);
    EXPECT_EQ(r.TilesDetected, 4 * 9);
    EXPECT_GE(r.Confidence, 0.78);
    EXPECT_EQ(r.Confidence, std::nearbyint(r.Confidence * 1000) / 1000);
}

struct RobustnessCase {
    const char* name;
    Image (*transform)(const Image&);
};

class DetectorRobustness : public testing::TestWithParam<RobustnessCase> {};

TEST_P(DetectorRobustness, RecoversTheRecord) {
    const Image image = GetParam().transform(Frame().marked);
    InvisibleWatermarkDetector detector = SecretDetector();
    const WatermarkDetectionResult r = DetectImage(detector, image);
    EXPECT_NE(r.Status, WatermarkDetectionStatusEnum::NotDetected) << GetParam().name;
    EXPECT_TRUE(r.AuthVerified) << GetParam().name;
    EXPECT_EQ(r.RecordId, kRecord) << GetParam().name << " scale " << r.Scale << " confidence " << r.Confidence;
}

INSTANTIATE_TEST_SUITE_P(
    Screenshots, DetectorRobustness,
    testing::Values(
        RobustnessCase{"Jpeg90", [](const Image& m) { return *WatermarkImages::JpegRoundTrip(m, 90); }},
        RobustnessCase{"Scale075", [](const Image& m) { return WatermarkImages::Scale(m, 0.75f); }},
        RobustnessCase{"Scale125", [](const Image& m) { return WatermarkImages::Scale(m, 1.25f); }},
        RobustnessCase{"Crop37Rows53Columns", [](const Image& m) { return WatermarkImages::Crop(m, 37, 53); }}),
    [](const testing::TestParamInfo<RobustnessCase>& info) { return std::string(info.param.name); });

TEST(InvisibleWatermarkDetector, UnmarkedFrameTriesEveryCandidateAndNeverVerifies) {
    InvisibleWatermarkDetector detector = SecretDetector();
    const WatermarkDetectionResult r = DetectImage(detector, Frame().original);
    EXPECT_EQ(r.CandidatesTested, 21);
    EXPECT_FALSE(r.AuthVerified);
    EXPECT_NE(r.Status, WatermarkDetectionStatusEnum::Confirmed);
}
