// The detector's outputs pinned exactly on a table of inputs (marked, unmarked, scaled, cropped,
// degenerate), on one thread and on several: every result field, floats bit for bit, and a digest
// of every candidate (scale, origin, score, folded tile) before and after the widened search. Any
// change to the alignment's arithmetic shows here, not only changes that flip a decision.
#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "WatermarkImageSupport.h"
#include "watermark/InvisibleWatermarkDetector.h"
#include "watermark/WatermarkAlignment.h"
#include "watermark/WatermarkSettings.h"

using namespace Orvane::WaterMark;
using WatermarkImages::Image;

namespace {

// The same bytes build the tags in Marked and check them in the detector, which is why the marked
// rows expect auth=1. Changing them changes the embedded tags, so the pinned strings and digests
// of the marked rows would have to be taken again.
const std::vector<std::uint8_t> kSecret = {'g', 'o', 'l', 'd', 'e', 'n'};

// Builds the payload for the record, turns it into a tile with the default carrier key and embeds
// that tile in a copy. A strength below 1 gives a weaker mark; the JPEG row uses 0.5 and expects 7
// corrected bits where the full-strength rows expect none.
Image Marked(const Image& original, std::uint64_t record, float strength = 1.0f) {
  return WatermarkImages::Embed(
      original,
      WatermarkImages::TileFor(WatermarkImages::MakePayload(kSecret, record), WatermarkSettings::DefaultCarrierKey()),
      strength);
}

// Floating-point fields are printed with %a, which writes the exact value in hexadecimal, so equal
// text means equal values and no rounding hides a change. An absent optional prints as "-", which
// keeps it distinct from one holding an empty string. The temporaries made by value_or live until
// the snprintf call ends, so their c_str() pointers stay valid while the text is written.
std::string Describe(const WatermarkDetectionResult& r) {
  char text[512];
  std::snprintf(text, sizeof text,
                "status=%d version=%u flags=%u record=%016" PRIX64
                " auth=%d player=%s session=%s issued=%s confidence=%a tiles=%d corrected=%d tested=%d "
                "sync=%a margin=%a scale=%a offset=%a,%a",
                static_cast<int>(r.Status), r.Version, r.Flags, r.RecordId, r.AuthVerified ? 1 : 0,
                r.PlayerId.value_or("-").c_str(), r.SessionId.value_or("-").c_str(), r.IssuedAt.value_or("-").c_str(),
                r.Confidence, r.TilesDetected, r.CorrectedBits, r.CandidatesTested, r.SyncScore, r.AverageBitMargin,
                static_cast<double>(r.Scale), static_cast<double>(r.OffsetX), static_cast<double>(r.OffsetY));
  return text;
}

// FNV-1a over the candidates' fields and folded tiles, in list order.
struct Digest {
  // The running state carries over from one Add to the next, so the result depends on the order of
  // the words as well as on their values.
  std::uint64_t value = 0xcbf29ce484222325ull;
  // Takes the word apart by shifting, lowest byte first, so the digest does not depend on the byte
  // order of the machine. A 32-bit value still feeds eight bytes, the upper four being zero.
  void Add(std::uint64_t word) {
    for (int i = 0; i < 8; ++i) {
      // The byte is mixed in before the multiplication; swapping these two steps gives a different
      // hash, and none of the pinned digests would match.
      value ^= (word >> (8 * i)) & 0xFF;
      value *= 0x100000001b3ull;
    }
  }
  void Add(const std::vector<SyncCandidateData>& candidates) {
    for (const SyncCandidateData& c : candidates) {
      // The bit pattern is hashed, not the numeric value, so even 0.0 and -0.0 count as different.
      Add(std::bit_cast<std::uint32_t>(c.Scale));
      // Packs both offsets into one word, X in the upper half and Y in the lower. Offsets 140 and
      // 160 give 0x0000008C000000A0. The 32-bit cast on Y keeps a negative value from spreading
      // its sign bits over X.
      Add(static_cast<std::uint64_t>(c.OffsetX) << 32 | static_cast<std::uint32_t>(c.OffsetY));
      Add(std::bit_cast<std::uint64_t>(c.SyncScore));
      for (const float f : c.Folded) Add(std::bit_cast<std::uint32_t>(f));
    }
  }
};

// Repeats the alignment steps outside Detect, from high-pass residual to candidate list to widened
// list, and returns one digest for each list. A mismatch in the first half points at the residual
// or the first search; a mismatch in the second half alone points at the widening.
std::string CandidateDigests(const InvisibleWatermarkDetector& detector, std::span<const float> luma, int width,
                             int height) {
  const std::vector<float> residual = WatermarkAlignment::BuildHighPass(luma, width, height);
  std::vector<SyncCandidateData> candidates =
      WatermarkAlignment::BuildSyncCandidates(residual, width, height, detector.SyncCarrier());
  Digest first;
  // The first list has to be digested here, because the widening step below takes the vector over
  // by move and it must not be read after that.
  first.Add(candidates);
  Digest widened;
  widened.Add(WatermarkAlignment::WidenSyncCandidates(std::move(candidates), detector.SyncCarrier()));
  char text[64];
  // Two groups of 16 digits, a space and the terminator take 34 characters, so the 64-byte buffer
  // cannot cut the text short.
  std::snprintf(text, sizeof text, "%016" PRIx64 " %016" PRIx64, first.value, widened.value);
  return text;
}

// One pinned row: resolver says whether a record resolver is installed, result is the expected
// text from Describe, and candidates holds the two digests from CandidateDigests.
struct Case {
  const char* what;
  Image image;
  bool resolver;
  const char* result;
  const char* candidates;
};

}  // namespace

TEST(DetectorGolden, OutputsStayExactlyAsPinned) {
  const Image phone = WatermarkImages::SyntheticScreenshot(1080, 2400);
  const Image small = WatermarkImages::SyntheticScreenshot(512, 600, 11);
  const Image frame = WatermarkImages::SyntheticScreenshot(560, 1680, 3);
  // Cutting 560 rows from one end and 560 from the other leaves the middle 560 of the 1680 rows, a
  // square with room for two 256-pixel tiles each way.
  const Image textured = WatermarkImages::CropLeftTop(WatermarkImages::Crop(frame, 560, 0), 0, 560);
  const Image markedPhone = Marked(phone, 0xFEEDFACE12345678ull);
  // The pinned offsets can be checked by hand. Cropping 53 columns and 37 rows moves the origin to
  // 256 - 53 = 203 (0x1.96p+7) and 256 - 37 = 219 (0x1.b6p+7). That leaves (1027 - 203) / 256 = 3
  // by (2363 - 219) / 256 = 8 whole tiles, the 24 in the row. The crop by 2 columns gives 254
  // (0x1.fcp+7) in the same way.
  const std::vector<Case> cases = {
      {"marked phone frame", markedPhone, false,
       "status=0 version=1 flags=0 record=FEEDFACE12345678 auth=1 player=- session=- issued=- confidence=0x1p+0 "
       "tiles=36 corrected=0 tested=1 sync=0x1.e4a027dba1d09p-1 margin=0x1.db955387d0b03p-1 scale=0x1.000002p+0 "
       "offset=0x0p+0,0x0p+0",
       "7c39708c038fd367 8c8541385563e6f6"},
      {"unmarked phone frame", phone, false,
       "status=1 version=162 flags=19 record=5E3FEBA942AD86A2 auth=0 player=- session=- issued=- confidence=0x1p+0 "
       "tiles=21 corrected=46 tested=21 sync=0x1.0812bd7be5d7ap-2 margin=0x1.e9523546cea91p-5 scale=0x1.19999ap+0 "
       "offset=0x1.18p+7,0x1.4p+7",
       "4ef0beb97e6b5cb3 0750c220642abac4"},
      {"marked, scaled to 0.75", WatermarkImages::Scale(markedPhone, 0.75f), false,
       "status=0 version=1 flags=0 record=FEEDFACE12345678 auth=1 player=- session=- issued=- confidence=0x1p+0 "
       "tiles=36 corrected=0 tested=1 sync=0x1.3001afae9e2bap-1 margin=0x1.1df88a94fc4aap-1 scale=0x1.800002p-1 "
       "offset=0x0p+0,0x0p+0",
       "787b9ddeb573d899 4720be47410ae41e"},
      {"marked, scaled to 1.3", WatermarkImages::Scale(Marked(small, 41), 1.3f), false,
       "status=0 version=1 flags=0 record=0000000000000029 auth=1 player=- session=- issued=- confidence=0x1p+0 "
       "tiles=4 corrected=0 tested=1 sync=0x1.42cfa3d52bb13p-1 margin=0x1.50db78fa62d5ep-1 scale=0x1.4ccccap+0 "
       "offset=0x0p+0,0x0p+0",
       "45320afbd53047fc 5b21e9c4fbeaabdc"},
      {"marked, cropped 37 rows 53 columns", WatermarkImages::Crop(markedPhone, 37, 53), false,
       "status=0 version=1 flags=0 record=FEEDFACE12345678 auth=1 player=- session=- issued=- confidence=0x1p+0 "
       "tiles=24 corrected=0 tested=1 sync=0x1.e093fde32ab83p-1 margin=0x1.d8a6bc3a9931fp-1 scale=0x1.000002p+0 "
       "offset=0x1.96p+7,0x1.b6p+7",
       "f59281d3ea219046 2ffa7024acfff0ba"},
      {"marked textured, cropped by 2 columns", WatermarkImages::CropLeftTop(Marked(textured, 77), 2, 0), false,
       "status=0 version=1 flags=0 record=000000000000004D auth=1 player=- session=- issued=- confidence=0x1.cp-1 "
       "tiles=2 corrected=0 tested=1 sync=0x1.f39eabf57247ep-1 margin=0x1.ed390bd70058bp-1 scale=0x1.000002p+0 "
       "offset=0x1.fcp+7,0x0p+0",
       "69fa07b1fc7417bc 9732ecfc193a08d6"},
      {"half strength after JPEG", *WatermarkImages::JpegRoundTrip(Marked(small, 5, 0.5f), 70), false,
       "status=0 version=1 flags=0 record=0000000000000005 auth=1 player=- session=- issued=- confidence=0x1.cp-1 "
       "tiles=2 corrected=7 tested=1 sync=0x1.ef00dbf8c8693p-3 margin=0x1.4083cf8730926p-2 scale=0x1.000002p+0 "
       "offset=0x0p+0,0x0p+0",
       "000daed390b53ee9 ffcfe4f81c60c590"},
      {"marked, record known to the resolver", Marked(small, 256), true,
       "status=0 version=1 flags=0 record=0000000000000100 auth=1 player=player session=session "
       "issued=2026-12-30T09:00:00Z confidence=0x1.cp-1 tiles=2 corrected=0 tested=1 sync=0x1.94bfca356fe53p-1 "
       "margin=0x1.957acc297394dp-1 scale=0x1.000002p+0 offset=0x0p+0,0x0p+0",
       "675916240a0aba1a a17fbf2e9683a0f2"},
      {"marked, record unknown to the resolver", Marked(small, 255), true,
       "status=1 version=1 flags=0 record=00000000000000FF auth=1 player=- session=- issued=- confidence=0x1.cp-1 "
       "tiles=2 corrected=0 tested=21 sync=0x1.94430bd92e174p-1 margin=0x1.960554b873a23p-1 scale=0x1.000002p+0 "
       "offset=0x0p+0,0x0p+0",
       "3c67291f93188bfb 12d42fe4e87a2c21"},
      {"unmarked small frame", small, false,
       "status=1 version=6 flags=251 record=8079290DB05A1B7D auth=0 player=- session=- issued=- "
       "confidence=0x1.ed916872b020cp-1 tiles=4 corrected=46 tested=21 sync=0x1.530e4ee933c4ap-3 "
       "margin=0x1.ed29d0537d8fcp-5 scale=0x1.666668p-1 offset=0x1.7p+6,0x1.8p+7",
       "e1f7a2b86b6dc4d7 c355054eabe0f211"},
      {"odd size", WatermarkImages::SyntheticScreenshot(301, 257, 5), false,
       "status=1 version=189 flags=178 record=09F0F96D073970BD auth=0 player=- session=- issued=- confidence=0x1.8p-1 "
       "tiles=0 corrected=56 tested=21 sync=0x1.c3978bdbcadf8p-3 margin=0x1.302b9d64a4846p-5 scale=0x1.666662p+0 "
       "offset=0x1.4p+6,0x1.3p+7",
       "b311040b646ec0fb 03ef8e551c3d9a5c"},
      {"single pixel", Image{1, 1, {engine::Color32{10, 20, 30, 255}}}, true,
       "status=1 version=255 flags=255 record=FFFFFFFFFFFFFFFF auth=0 player=- session=- issued=- confidence=0x0p+0 "
       "tiles=0 corrected=0 tested=21 sync=0x0p+0 margin=0x0p+0 scale=0x1p-1 offset=0x0p+0,0x0p+0",
       "53e8c214a6f573fa 369da2e14af4b7e0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<float> luma = WatermarkImages::Luma(c.image);
    // A fresh detector for each row keeps a resolver set for one row from reaching the next.
    InvisibleWatermarkDetector detector;
    detector.ServerSecret = kSecret;
    if (c.resolver) {
      detector.RecordResolver = [](std::uint64_t id) -> std::optional<WatermarkRecordData> {
        // Only record 256 is known. The row marked 255 therefore has a valid tag (auth=1) but no
        // record behind it, and expects status 1 after all 21 candidates instead of status 0 after
        // one.
        if (id != 256) return std::nullopt;
        return WatermarkRecordData{"player", "session", "2026-12-30T09:00:00Z"};
      };
    }
    // All thread counts are held to the same string. The detector is reused between the runs, so
    // state left behind by one Detect that altered the next would show here too.
    for (const int threads : {1, 4, 15}) {
      SCOPED_TRACE(threads);
      EXPECT_EQ(Describe(detector.Detect(luma, c.image.width, c.image.height, threads)), c.result);
    }
    // Taken once per row, since these alignment calls are given no thread count.
    EXPECT_EQ(CandidateDigests(detector, luma, c.image.width, c.image.height), c.candidates);
  }
}
