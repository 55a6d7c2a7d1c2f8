/*
 * Runs the detector on synthetic screenshots that carry a known record and checks what it reports:
 * status, record, tag check, origin, tile count and number of candidates tried. Most tests build a
 * detector holding the shared secret, change one thing (the image, secret, resolver or carrier
 * key) and look at how the scan ends: a confirmed candidate stops it at once, otherwise all 21 are
 * tried. The last tests skip the image search and call the scoring, ranking and decoding steps
 * directly with numbers that can be worked out by hand. Marked frames are built once and shared,
 * so tests must treat them as read-only.
 */
#include "watermark/InvisibleWatermarkDetector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "WatermarkImageSupport.h"
#include "engine/render/Texture2D.h"
#include "watermark/WatermarkSettings.h"

using namespace Orvane::WaterMark;
using WatermarkImages::Image;

namespace {

const std::vector<std::uint8_t> kSecret = {'s', 'e', 'r', 'v', 'e', 'r', '-', 'k', 'e', 'y'};
// All sixteen hex digits differ, so a swapped byte or half-byte in the decoded record or in
// RecordIdHex shows up.
constexpr std::uint64_t kRecord = 0x0123456789ABCDEFull;

// One marked phone-sized frame shared by the tests of this file (building it is the slow part).
struct MarkedFrame {
  // Kept next to the marked copy so that the unmarked test runs on the same picture without the
  // mark.
  Image original;
  Image marked;
};

const MarkedFrame& Frame() {
  // Built on the first call and then kept for the whole run, so tests that do not need the phone
  // frame do not pay for it when run alone.
  static const MarkedFrame frame = [] {
    MarkedFrame f;
    f.original = WatermarkImages::SyntheticScreenshot(1080, 2400);
    // The last argument ends up as the Flags value, which the first test reads back; a non-zero
    // value shows that the flags survive the round trip.
    const auto payload = WatermarkImages::MakePayload(kSecret, kRecord, 0x5A);
    f.marked =
        WatermarkImages::Embed(f.original, WatermarkImages::TileFor(payload, WatermarkSettings::DefaultCarrierKey()));
    return f;
  }();
  return frame;
}

// Returns a new detector by value, so a test can change its key, secret or resolver without
// affecting another test.
InvisibleWatermarkDetector SecretDetector() {
  InvisibleWatermarkDetector detector;
  detector.ServerSecret = kSecret;
  return detector;
}

// Converts to luma and calls the overload without a thread count. The detector is passed by
// reference, so settings changed between two calls apply to the second.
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
  // The search does not land exactly on 1: the golden table pins 0x1.000002p+0 for its marked
  // phone frame, one float step above it, hence the tolerance.
  EXPECT_NEAR(r.Scale, 1.0f, 1e-5f);
  EXPECT_EQ(r.OffsetX, 0.0f);
  EXPECT_EQ(r.OffsetY, 0.0f);
  // Whole 256-pixel tiles from origin 0: 1080 / 256 gives 4 and 2400 / 256 gives 9, with the
  // remainders ignored.
  EXPECT_EQ(r.TilesDetected, 4 * 9);
  EXPECT_EQ(r.Confidence, 1.0);  // a clean frame saturates every term
  // The reported confidence is already rounded to three decimals, so rounding it again must change
  // nothing.
  EXPECT_EQ(r.Confidence, std::nearbyint(r.Confidence * 1000) / 1000);
}

struct RobustnessCase {
  const char* name;
  // A plain function pointer, so the lambdas given below must not capture anything.
  Image (*transform)(const Image&);
};

class DetectorRobustness : public testing::TestWithParam<RobustnessCase> {};

TEST_P(DetectorRobustness, RecoversTheRecord) {
  const Image image = GetParam().transform(Frame().marked);
  InvisibleWatermarkDetector detector = SecretDetector();
  const WatermarkDetectionResult r = DetectImage(detector, image);
  // Probable is accepted as well as Confirmed, because rescaling and compression may cost
  // confidence. What must survive is the verified tag and the record number.
  EXPECT_NE(r.Status, WatermarkDetectionStatusEnum::NotDetected) << GetParam().name;
  EXPECT_TRUE(r.AuthVerified) << GetParam().name;
  EXPECT_EQ(r.RecordId, kRecord) << GetParam().name << " scale " << r.Scale << " confidence " << r.Confidence;
}

// The name generator feeds GoogleTest's test names, so names have to be unique and made of
// letters, digits and underscores. The crop moves the tile origin to column 256 - 53 = 203 and row
// 256 - 37 = 219, so that case fails if the detector can only find tiles starting at 0.
INSTANTIATE_TEST_SUITE_P(
    Screenshots, DetectorRobustness,
    testing::Values(RobustnessCase{"Jpeg90", [](const Image& m) { return *WatermarkImages::JpegRoundTrip(m, 90); }},
                    RobustnessCase{"Scale075", [](const Image& m) { return WatermarkImages::Scale(m, 0.75f); }},
                    RobustnessCase{"Scale125", [](const Image& m) { return WatermarkImages::Scale(m, 1.25f); }},
                    RobustnessCase{"Crop37Rows53Columns",
                                   [](const Image& m) { return WatermarkImages::Crop(m, 37, 53); }}),
    [](const testing::TestParamInfo<RobustnessCase>& info) { return std::string(info.param.name); });

TEST(InvisibleWatermarkDetector, UnmarkedFrameTriesEveryCandidateAndNeverVerifies) {
  InvisibleWatermarkDetector detector = SecretDetector();
  const WatermarkDetectionResult r = DetectImage(detector, Frame().original);
  EXPECT_EQ(r.CandidatesTested, 21);
  EXPECT_FALSE(r.AuthVerified);
  // Only Confirmed is ruled out. Noise alone can push the confidence up to 1.0, as the golden
  // table shows for an unmarked phone frame, so it is the missing tag that keeps the status down.
  EXPECT_NE(r.Status, WatermarkDetectionStatusEnum::Confirmed);
}

namespace {

// A small marked frame (two tiles each way) for the selection rules, quicker than the phone frame.
const Image& SmallMarked() {
  static const Image image = [] {
    const Image original = WatermarkImages::SyntheticScreenshot(512, 600, 11);
    // Record 255 is small enough that its hex form needs leading zeros, which the resolver test
    // checks.
    const auto payload = WatermarkImages::MakePayload(kSecret, 255);
    return WatermarkImages::Embed(original, WatermarkImages::TileFor(payload, WatermarkSettings::DefaultCarrierKey()));
  }();
  return image;
}

}  // namespace

// The rows are a buffer one sample short, a zero width, two negative sides and an empty buffer.
// -10 times -10 is 100, the length of the buffer, so comparing the product alone would let that
// row through. 65536 times 65536 is 2^32, which wraps to 0 in 32 bits and would then match the
// empty span.
TEST(InvisibleWatermarkDetector, BadInputGivesNotDetectedWithoutTestingCandidates) {
  InvisibleWatermarkDetector detector = SecretDetector();
  const std::vector<float> luma(10 * 10, 0.5f);
  for (const auto& [size, w, h] : {std::tuple{99, 10, 10}, {100, 0, 100}, {100, -10, -10}, {0, 1, 1}}) {
    const auto r = detector.Detect(std::span<const float>(luma.data(), static_cast<std::size_t>(size)), w, h);
    EXPECT_EQ(r.Status, WatermarkDetectionStatusEnum::NotDetected);
    EXPECT_EQ(r.CandidatesTested, 0);
    EXPECT_EQ(r.Scale, 1.0f);
    EXPECT_EQ(r.Confidence, 0.0);
  }
  // Sizes whose product overflows 32 bits are refused, not wrapped.
  EXPECT_EQ(detector.Detect(std::span<const float>(luma.data(), 0), 65536, 65536).CandidatesTested, 0);
  // The cast picks the texture overload, since a bare nullptr does not say which pointer type is
  // meant.
  EXPECT_EQ(detector.Detect(static_cast<const engine::Texture2D*>(nullptr)).Status,
            WatermarkDetectionStatusEnum::NotDetected);
}

namespace {

// Takes the samples by value, so the caller's grey image stays intact for the next row. With a
// width of 300, which leaves 6 when divided by 7, the replaced samples move one column to the
// right on each row and so reach all columns.
std::vector<float> WithEverySeventh(std::vector<float> luma, float value) {
  for (std::size_t i = 0; i < luma.size(); i += 7) luma[i] = value;
  return luma;
}

}  // namespace

// Images too small, too thin, flat or holding non-finite luma (a float capture gone wrong) give a
// clean "not verified" result after trying every candidate.
TEST(InvisibleWatermarkDetector, DegenerateImagesYieldAResultWithoutVerifying) {
  struct Case {
    const char* what;
    int width;
    int height;
    std::vector<float> luma;
    bool flat;  // no texture at all: no sync, the origin stays at 0
    // Left empty where the tile count is not checked. Only the single pixel sets it, as it cannot
    // hold a whole tile at any scale tried.
    std::optional<int> tiles;
  };
  const std::vector<float> grey(300 * 200, 0.5f);
  const Case cases[] = {
      {"single pixel", 1, 1, {0.25f}, false, 0},
      {"black", 300, 200, std::vector<float>(300 * 200, 0.0f), true, std::nullopt},
      {"one column", 1, 300, std::vector<float>(300, 0.5f), false, std::nullopt},
      {"one row", 300, 1, std::vector<float>(300, 0.5f), false, std::nullopt},
      {"NaN samples", 300, 200, WithEverySeventh(grey, std::numeric_limits<float>::quiet_NaN()), false, std::nullopt},
      {"infinite samples", 300, 200, WithEverySeventh(grey, std::numeric_limits<float>::infinity()), false,
       std::nullopt},
  };
  InvisibleWatermarkDetector detector = SecretDetector();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = detector.Detect(c.luma, c.width, c.height);
    EXPECT_EQ(r.CandidatesTested, 21);
    EXPECT_FALSE(r.AuthVerified);
    EXPECT_NE(r.Status, WatermarkDetectionStatusEnum::Confirmed);
    if (c.tiles) {
      EXPECT_EQ(r.TilesDetected, *c.tiles);
    }
    // Any comparison with NaN is false, so these two lines also fail if bad samples turn the
    // origin into NaN.
    EXPECT_GE(r.OffsetX, 0.0f);
    EXPECT_GE(r.OffsetY, 0.0f);
    if (c.flat) {
      // Exactly zero, not merely small: an image without texture must not divide by its own zero
      // energy and report NaN, nor pick an arbitrary origin.
      EXPECT_EQ(r.SyncScore, 0.0);
      EXPECT_EQ(r.OffsetX, 0.0f);
      EXPECT_EQ(r.OffsetY, 0.0f);
    }
  }
}

// The mark itself is intact here, so the result still reaches Probable. Without a secret no tag
// can be verified, and without a verified tag no candidate ends the scan early.
TEST(InvisibleWatermarkDetector, WithoutSecretNothingIsAuthenticatedAndEveryCandidateIsTried) {
  InvisibleWatermarkDetector detector;  // no ServerSecret
  const auto r = DetectImage(detector, SmallMarked());
  EXPECT_EQ(r.Status, WatermarkDetectionStatusEnum::Probable);
  EXPECT_FALSE(r.AuthVerified);
  EXPECT_EQ(r.CandidatesTested, 21);
  // Unverified candidates are ranked by confidence alone, which noise can saturate, so the
  // reported record is not trusted here; only a verified tag makes it trustworthy.

  detector.ServerSecret = {'w', 'r', 'o', 'n', 'g'};
  // The same detector is used again, so this also checks that a secret changed between two calls
  // takes effect.
  const auto wrong = DetectImage(detector, SmallMarked());
  EXPECT_FALSE(wrong.AuthVerified);
  EXPECT_NE(wrong.Status, WatermarkDetectionStatusEnum::Confirmed);
  EXPECT_EQ(wrong.CandidatesTested, 21);
}

// Goes through three resolvers on one detector: one that knows no record, one that knows 255 and
// one that throws. The tag is valid throughout, so the differences come from the resolver alone.
TEST(InvisibleWatermarkDetector, ResolverDecidesConfirmationAndTheEarlyReturn) {
  InvisibleWatermarkDetector detector = SecretDetector();
  std::vector<std::uint64_t> asked;
  detector.RecordResolver = [&asked](std::uint64_t id) -> std::optional<WatermarkRecordData> {
    asked.push_back(id);
    return std::nullopt;
  };
  const auto unknown = DetectImage(detector, SmallMarked());
  EXPECT_NE(unknown.Status, WatermarkDetectionStatusEnum::Confirmed);
  EXPECT_TRUE(unknown.AuthVerified);
  EXPECT_FALSE(unknown.PlayerId.has_value());
  EXPECT_EQ(unknown.CandidatesTested, 21);  // no early return without a record
  ASSERT_FALSE(asked.empty());
  // Candidates after the first may also be looked up, so only the first question is fixed: the
  // leading candidate must already carry the embedded record.
  EXPECT_EQ(asked.front(), 255u);

  detector.RecordResolver = [](std::uint64_t id) -> std::optional<WatermarkRecordData> {
    if (id != 255) return std::nullopt;
    return WatermarkRecordData{"", "session-9", "2026-12-30T09:00:00Z"};  // an empty id still counts
  };
  const auto known = DetectImage(detector, SmallMarked());
  EXPECT_EQ(known.Status, WatermarkDetectionStatusEnum::Confirmed);
  // The optional holds an empty string, which is different from holding no value. Code that tests
  // the text for emptiness instead of has_value() would treat this record as unknown.
  EXPECT_EQ(known.PlayerId, std::optional<std::string>(""));
  EXPECT_EQ(known.SessionId, std::optional<std::string>("session-9"));
  // Same image as above, but the record is now known, so the first candidate is confirmed and the
  // other 20 are skipped.
  EXPECT_EQ(known.CandidatesTested, 1);
  EXPECT_EQ(known.RecordIdHex(), "00000000000000FF");

  detector.RecordResolver = [](std::uint64_t) -> std::optional<WatermarkRecordData> {
    throw std::runtime_error("record store down");
  };
  EXPECT_THROW(DetectImage(detector, SmallMarked()), std::runtime_error);
}

TEST(InvisibleWatermarkDetector, DetectsFromAReadableTextureOnly) {
  const Image& image = SmallMarked();
  // The shared pointer owns the texture for the whole test; Detect only receives the raw pointer.
  auto texture = std::make_shared<engine::Texture2D>(image.width, image.height);
  texture->SetPixels32(image.pixels);
  texture->Apply();
  InvisibleWatermarkDetector detector = SecretDetector();
  const auto r = detector.Detect(texture.get());
  EXPECT_EQ(r.Status, WatermarkDetectionStatusEnum::Confirmed);
  EXPECT_EQ(r.RecordId, 255u);

  // After this call the pixels can no longer be read back, and the detector must treat the texture
  // like bad input, returning before it tests a candidate.
  texture->Apply(false, /*makeNoLongerReadable=*/true);
  EXPECT_EQ(detector.Detect(texture.get()).CandidatesTested, 0);
}

TEST(InvisibleWatermarkDetector, ADifferentCarrierKeyFindsNothing) {
  InvisibleWatermarkDetector detector = SecretDetector();
  // The secret is still right, so this isolates the carrier: with a pattern from another key the
  // payload bits do not come out and the tag cannot match.
  detector.CarrierKey = "another key";
  const auto r = DetectImage(detector, SmallMarked());
  EXPECT_FALSE(r.AuthVerified);
  EXPECT_EQ(r.CandidatesTested, 21);
}

TEST(InvisibleWatermarkDetector, ScoringAndSelectionRules) {
  // Three decimals, ties to even; each term saturates.
  EXPECT_EQ(InvisibleWatermarkDetector::ComputeConfidence(1.0, 4, 1.0), 1.0);
  // The three terms weigh 0.45 for sync (full at 0.18), 0.25 for tiles (full at 4) and 0.30 for
  // bit margin.
  EXPECT_EQ(InvisibleWatermarkDetector::ComputeConfidence(0.0, 0, 0.0), 0.0);
  // 0.09 is half of 0.18 and gives 0.225; one tile of four gives 0.0625. The sum is 287.5
  // thousandths, a tie that goes to the even 288.
  EXPECT_EQ(InvisibleWatermarkDetector::ComputeConfidence(0.09, 1, 0.0), 0.288);  // 0.225 + 0.0625 = 0.2875
  // Negative inputs are clamped to zero term by term, so they cannot pull the sum below 0.
  EXPECT_EQ(InvisibleWatermarkDetector::ComputeConfidence(-1.0, -3, -1.0), 0.0);
  // The margin is scaled by 8/255 in single precision widened to double: 0.01 / 0.0313725508749485
  // / 0.75 · 0.30 = 0.12749999… gives 0.127 (with 8/255 in double it would be 0.1275, so 0.128).
  EXPECT_EQ(InvisibleWatermarkDetector::ComputeConfidence(0.0, 0, 0.01), 0.127);

  EXPECT_EQ(InvisibleWatermarkDetector::CountCompleteTiles(1080, 2400, 0, 0), 4 * 9);
  // (1080 - 57) / 256 gives 3 and (2400 - 255) / 256 gives 8: only tiles that fit entirely after
  // the origin count.
  EXPECT_EQ(InvisibleWatermarkDetector::CountCompleteTiles(1080, 2400, 57, 255), 3 * 8);
  // One column short of a tile makes the count zero, however tall the image is.
  EXPECT_EQ(InvisibleWatermarkDetector::CountCompleteTiles(255, 4000, 0, 0), 0);
  // The origin is first reduced to within one tile, 257 becoming 1, and (512 - 1) / 256 gives 1.
  // Subtracting 257 directly would leave 255 columns and no tile at all.
  EXPECT_EQ(InvisibleWatermarkDetector::CountCompleteTiles(512, 512, 256 + 1, 0), 1 * 2);

  WatermarkDetectionResult verified, probable, missing, better;
  // Its confidence stays at the default 0 and still it must beat the 0.9 of probable, so a
  // verified tag outranks any confidence.
  verified.AuthVerified = true;
  verified.Status = WatermarkDetectionStatusEnum::Probable;
  probable.Status = WatermarkDetectionStatusEnum::Probable;
  probable.Confidence = 0.9;
  missing.Status = WatermarkDetectionStatusEnum::NotDetected;
  // Higher than probable's 0.9 on purpose: status is compared before confidence, so this result
  // must still lose.
  missing.Confidence = 0.95;
  better = probable;
  // With no best result yet, even a NotDetected one is taken, so a scan that tries a candidate has
  // something to report.
  EXPECT_TRUE(InvisibleWatermarkDetector::IsBetterResult(missing, nullptr));
  EXPECT_TRUE(InvisibleWatermarkDetector::IsBetterResult(verified, &probable));
  EXPECT_FALSE(InvisibleWatermarkDetector::IsBetterResult(probable, &verified));
  EXPECT_TRUE(InvisibleWatermarkDetector::IsBetterResult(probable, &missing));
  EXPECT_FALSE(InvisibleWatermarkDetector::IsBetterResult(missing, &probable));
  EXPECT_FALSE(InvisibleWatermarkDetector::IsBetterResult(better, &probable));  // a tie keeps the earlier
  // 0.001 is the smallest step between two rounded confidences, and it is enough to replace the
  // current best.
  better.Confidence = 0.901;
  EXPECT_TRUE(InvisibleWatermarkDetector::IsBetterResult(better, &probable));
}

namespace {

// One clean candidate: the bare tile of a payload as the folded residual, two tiles each way, at
// scale 1 and origin 0. Its bit margins saturate and its coverage is full, so the confidence is
// 0.45 · syncScore / 0.18 + 0.55.
WatermarkDetectionResult DecodeCleanCandidate(std::uint8_t version, double syncScore) {
  // The tag is generated for the version passed in, so it is valid for version 2 as well and any
  // difference in status comes from the version check.
  const auto tag = WatermarkPayloadAuth::Generate(kSecret, version, 0, kRecord);
  const auto payload = WatermarkPayload(version, 0, kRecord, tag).ToBytes();
  SyncCandidateData candidate;
  candidate.Folded = WatermarkImages::TileFor(payload, WatermarkSettings::DefaultCarrierKey());
  candidate.SyncScore = syncScore;
  InvisibleWatermarkDetector detector = SecretDetector();
  // Detect is bypassed here, so the carriers have to be prepared by hand before a candidate is
  // decoded.
  detector.EnsureCarriers();
  return detector.DecodeCandidate(candidate, 512, 512);
}

}  // namespace

// Confirmation compares the rounded confidence with 0.78: 0.7795 rounds to 0.780 and confirms,
// 0.779 does not (sums worked out by hand from the formula above).
TEST(InvisibleWatermarkDetector, ConfirmationThresholdAndVersion) {
  struct Case {
    std::uint8_t version;
    double syncScore;
    double confidence;
    WatermarkDetectionStatusEnum status;
  };
  // The first row lands exactly on the limit: 0.45 · 0.092 / 0.18 + 0.55 = 0.23 + 0.55 = 0.78, so
  // the limit itself confirms. For 0.0918 the sum is 0.2295 + 0.55 = 0.7795, a tie that rounds to
  // the even 780 thousandths.
  const Case cases[] = {
      {1, 0.092, 0.780, WatermarkDetectionStatusEnum::Confirmed},
      {1, 0.0918, 0.780, WatermarkDetectionStatusEnum::Confirmed},  // 0.7795 before rounding
      {1, 0.0916, 0.779, WatermarkDetectionStatusEnum::Probable},
      {1, 0.09178, 0.779, WatermarkDetectionStatusEnum::Probable},  // 0.77945 before rounding
      {1, 0.18, 1.0, WatermarkDetectionStatusEnum::Confirmed},
      {2, 0.18, 1.0, WatermarkDetectionStatusEnum::Probable},  // a valid tag of another scheme version
  };
  for (const Case& c : cases) {
    // Streaming a std::uint8_t would print a character, so the version is widened to int first.
    SCOPED_TRACE(testing::Message() << "version " << int{c.version} << " sync " << c.syncScore);
    const WatermarkDetectionResult r = DecodeCleanCandidate(c.version, c.syncScore);
    EXPECT_TRUE(r.AuthVerified);
    EXPECT_EQ(r.Version, c.version);
    EXPECT_EQ(r.RecordId, kRecord);
    EXPECT_EQ(r.TilesDetected, 4);
    EXPECT_EQ(r.CorrectedBits, 0);
    // Exact comparison works because a whole number of thousandths divided by 1000 gives the same
    // double as the decimal literal.
    EXPECT_EQ(r.Confidence, c.confidence);
    EXPECT_EQ(r.Status, c.status);
  }
}
