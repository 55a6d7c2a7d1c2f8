// The detector on several threads gives the single-thread result field for field, and asks the
// record resolver for the same records in the same order.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "WatermarkImageSupport.h"
#include "watermark/InvisibleWatermarkDetector.h"
#include "watermark/WatermarkParallel.h"
#include "watermark/WatermarkSettings.h"

using namespace Orvane::WaterMark;
using WatermarkImages::Image;

namespace {

const std::vector<std::uint8_t> kSecret = {'t', 'h', 'r', 'e', 'a', 'd', 's'};

// Uses the file's secret, so the tag verifies in the detectors below and the resolver gets to see
// the record number.
Image Marked(const Image& original, std::uint64_t record) {
  return WatermarkImages::Embed(original, WatermarkImages::TileFor(WatermarkImages::MakePayload(kSecret, record),
                                                                   WatermarkSettings::DefaultCarrierKey()));
}

// Compares field by field, so a field added to the result has to be added here as well or a
// difference in it goes unnoticed. NaN is not equal to itself, so a NaN in a floating-point field
// fails even when both runs produce it.
void ExpectSameResult(const WatermarkDetectionResult& a, const WatermarkDetectionResult& b) {
  EXPECT_EQ(a.Status, b.Status);
  EXPECT_EQ(a.Version, b.Version);
  EXPECT_EQ(a.Flags, b.Flags);
  EXPECT_EQ(a.RecordId, b.RecordId);
  EXPECT_EQ(a.AuthVerified, b.AuthVerified);
  EXPECT_EQ(a.PlayerId, b.PlayerId);
  EXPECT_EQ(a.SessionId, b.SessionId);
  EXPECT_EQ(a.IssuedAt, b.IssuedAt);
  EXPECT_EQ(a.Confidence, b.Confidence);  // exact: the same operations in the same order
  EXPECT_EQ(a.TilesDetected, b.TilesDetected);
  EXPECT_EQ(a.CorrectedBits, b.CorrectedBits);
  EXPECT_EQ(a.CandidatesTested, b.CandidatesTested);
  EXPECT_EQ(a.SyncScore, b.SyncScore);
  EXPECT_EQ(a.AverageBitMargin, b.AverageBitMargin);
  EXPECT_EQ(a.Scale, b.Scale);
  EXPECT_EQ(a.OffsetX, b.OffsetX);
  EXPECT_EQ(a.OffsetY, b.OffsetY);
}

}  // namespace

TEST(DetectorThreads, ResultAndResolverCallsMatchTheSingleThreadPath) {
  const Image phone = WatermarkImages::SyntheticScreenshot(1080, 2400);
  const Image small = WatermarkImages::SyntheticScreenshot(512, 600, 11);
  const Image frame = WatermarkImages::SyntheticScreenshot(560, 1680, 3);
  const Image textured = WatermarkImages::CropLeftTop(WatermarkImages::Crop(frame, 560, 0), 0, 560);
  struct Case {
    const char* what;
    Image image;
    bool resolver;
  };
  // Early acceptance, every candidate tried, the widened search authenticating (a crop of 2
  // columns), the resolver deciding, and a degenerate image.
  const std::vector<Case> cases = {
      {"marked phone frame", Marked(phone, 0xFEEDFACE12345678ull), false},
      {"unmarked phone frame", phone, false},
      {"marked, cropped by 2 columns", WatermarkImages::CropLeftTop(Marked(textured, 77), 2, 0), false},
      {"marked, record unknown to the resolver", Marked(small, 255), true},
      {"marked, record known to the resolver", Marked(small, 256), true},
      {"single pixel", Image{1, 1, {engine::Color32{10, 20, 30, 255}}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<float> luma = WatermarkImages::Luma(c.image);
    // The resolver appends here without a lock, so the test relies on the detector not calling it
    // from two threads at once.
    std::vector<std::uint64_t> asked;
    InvisibleWatermarkDetector detector;
    detector.ServerSecret = kSecret;
    if (c.resolver) {
      detector.RecordResolver = [&asked](std::uint64_t id) -> std::optional<WatermarkRecordData> {
        asked.push_back(id);
        if (id != 256) return std::nullopt;
        return WatermarkRecordData{"player", "session", "2026-12-30T09:00:00Z"};
      };
    }
    const WatermarkDetectionResult single = detector.Detect(luma, c.image.width, c.image.height);
    // A copy is needed because the list is cleared and refilled for each thread count below.
    const std::vector<std::uint64_t> askedSingle = asked;
    // 64 is more than the 21 candidates of a full scan, which covers having more threads than
    // candidates to decode.
    for (const int threads : {2, 4, 7, 64}) {
      SCOPED_TRACE(threads);
      // Without this the records of successive runs would pile up and the comparison below would
      // fail from the second run on. In rows without a resolver both lists are simply empty.
      asked.clear();
      ExpectSameResult(detector.Detect(luma, c.image.width, c.image.height, threads), single);
      EXPECT_EQ(asked, askedSingle);
    }
  }
}

// The image carries a valid mark, so the resolver is reached and throws. An exception that leaves
// the function of a std::thread ends the process, so with 4 threads the detector has to carry it
// back to the calling thread for EXPECT_THROW to see it.
TEST(DetectorThreads, AResolverFailurePassesToTheCallerAsWithoutThreads) {
  const Image image = Marked(WatermarkImages::SyntheticScreenshot(512, 600, 11), 9);
  InvisibleWatermarkDetector detector;
  detector.ServerSecret = kSecret;
  detector.RecordResolver = [](std::uint64_t) -> std::optional<WatermarkRecordData> {
    throw std::runtime_error("record store down");
  };
  EXPECT_THROW(detector.Detect(WatermarkImages::Luma(image), image.width, image.height, 4), std::runtime_error);
}

TEST(ParallelFor, RunsEveryIndexOnceAndRethrowsTheLowestFailure) {
  for (const int threads : {1, 3, 16}) {
    SCOPED_TRACE(threads);
    // Atomics cannot be copied, so the vector is built by size alone, which starts each counter at
    // zero.
    std::vector<std::atomic<int>> runs(50);
    ParallelFor(50, threads, [&](int i) { ++runs[static_cast<std::size_t>(i)]; });
    for (const auto& r : runs) EXPECT_EQ(r, 1);

    std::atomic<int> started{0};
    try {
      // Two tasks fail on purpose. On several threads task 31 may throw before task 7, so
      // expecting "task 7" checks that the lowest index decides, not the first failure in time.
      ParallelFor(50, threads, [&](int i) {
        ++started;
        if (i == 7 || i == 31) throw std::runtime_error("task " + std::to_string(i));
      });
      // Reached only when ParallelFor returns normally, which would mean the failure was
      // swallowed.
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "task 7");
    }
    // The counter goes up before the throw, so the failing task counts too: one thread runs 0 to 7
    // and stops, which makes 8.
    EXPECT_EQ(started, threads == 1 ? 8 : 50);  // on threads, a failure does not abandon the other tasks
  }
  // A count of zero must return without calling the body, even when threads are asked for.
  ParallelFor(0, 4, [](int) { ADD_FAILURE(); });
}
