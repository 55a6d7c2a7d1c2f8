/*
 * Checks the 16-byte watermark payload and the 6-byte tag inside it against fixed values. The
 * payload tests cover byte order, round trips, copying and argument errors with a constant tag,
 * because neither building nor parsing a payload asks for a secret. The tag tests go the other way
 * round: Generate makes a tag from a secret, version, flags and record identifier, the tag goes
 * into a payload, and Verify judges that payload under the same or another secret. Some payloads
 * also pass through the codeword codec first, as a decoded watermark would.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>
#include <string_view>
#include <vector>

#include "WatermarkTestSupport.h"
#include "watermark/WatermarkCodewordCodec.h"
#include "watermark/WatermarkPayload.h"
#include "watermark/WatermarkPayloadAuth.h"

using namespace Orvane::WaterMark;

namespace {

// The braces pick the iterator-pair constructor, so the characters are copied with no terminating
// zero.
std::vector<std::uint8_t> Secret(std::string_view text) { return {text.begin(), text.end()}; }

// High half of the byte first and leading zeros kept: 0x0B gives "0b", so a 6-byte tag is always
// 12 characters.
std::string Hex(std::span<const std::uint8_t> bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t b : bytes) {
    text.push_back(digits[b >> 4]);
    text.push_back(digits[b & 15]);
  }
  return text;
}

// Carries on the count 1 to 8 of the record identifier used in ByteLayout, so a shifted byte shows
// in the comparison.
constexpr std::array<std::uint8_t, 6> kTag = {9, 10, 11, 12, 13, 14};

}  // namespace

// Byte 0 is the version, byte 1 the flags, bytes 2 to 9 the record identifier with its highest
// byte first, and bytes 10 to 15 the tag.
TEST(WatermarkPayload, ByteLayout) {
  const WatermarkPayload payload(1, 2, 0x0102030405060708ull, kTag);
  const WatermarkPayload::Bytes expected = {1, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  EXPECT_EQ(payload.ToBytes(), expected);
  // Parsing starts from the literal array, not from ToBytes, so the same mistake in both
  // directions cannot cancel out.
  const WatermarkPayload parsed = WatermarkPayload::FromBytes(expected);
  EXPECT_EQ(parsed.Version(), 1);
  EXPECT_EQ(parsed.Flags(), 2);
  EXPECT_EQ(parsed.RecordId(), 0x0102030405060708ull);
  EXPECT_EQ(parsed.AuthTag(), kTag);
}

// Boundary record identifiers through bytes and through the codeword codec.
TEST(WatermarkPayload, BoundaryRecordIdentifiersRoundTrip) {
  for (const std::uint64_t recordId :
       std::initializer_list<std::uint64_t>{0, 1ull << 63, std::numeric_limits<std::uint64_t>::max(), 255}) {
    const WatermarkPayload payload(WatermarkCoreConfig::AlgorithmVersion, 0xFF, recordId, kTag);
    const auto bytes = payload.ToBytes();
    // i = 0 shifts by 56 and picks the highest byte, i = 7 shifts by 0 and picks the lowest; for
    // 255 just bytes[9] is non-zero.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(bytes[2 + i], static_cast<std::uint8_t>(recordId >> (56 - 8 * i)));
    EXPECT_EQ(WatermarkPayload::FromBytes(bytes), payload);

    const auto decoded = WatermarkCodewordCodec::Decode(WatermarkCodewordCodec::Encode(bytes));
    // Stops the test here: after a failed decode the payload below would mean nothing.
    ASSERT_TRUE(decoded.Success);
    const WatermarkPayload back = WatermarkPayload::FromBytes(decoded.Payload);
    EXPECT_EQ(back, payload);
    EXPECT_EQ(back.RecordId(), recordId);
  }
  // The same order in plain numbers: the top bit of the identifier lands in byte 2 as 0x80.
  const auto high = WatermarkPayload(1, 0, 1ull << 63, kTag).ToBytes();
  EXPECT_EQ(high[2], 0x80);
  for (int i = 3; i < 10; ++i) EXPECT_EQ(high[i], 0);
}

TEST(WatermarkPayload, RecordKeepsItsOwnCopyOfTheTag) {
  std::array<std::uint8_t, 6> tag = kTag;
  const WatermarkPayload payload(1, 0, 42, tag);
  // Had the payload kept a view of the caller's array, its tag would now read as zeros.
  tag.fill(0);
  EXPECT_EQ(payload.AuthTag(), kTag);
  WatermarkPayload::Bytes bytes = payload.ToBytes();
  const WatermarkPayload parsed = WatermarkPayload::FromBytes(bytes);
  bytes.fill(0);
  EXPECT_EQ(parsed, payload);
}

TEST(WatermarkPayload, ArgumentErrors) {
  // Empty, one short, one long and far too long; 6 is the accepted length.
  for (const std::size_t length : {0u, 5u, 7u, 16u}) {
    const std::vector<std::uint8_t> tag(length, 1);
    WatermarkTest::ExpectArgumentError([&] { WatermarkPayload(1, 0, 0, tag); }, "authTag", "认证码必须是 6 字节");
  }
  for (const std::size_t length : {0u, 15u, 17u, 248u}) {
    const std::vector<std::uint8_t> bytes(length, 1);
    WatermarkTest::ExpectArgumentError([&] { (void)WatermarkPayload::FromBytes(bytes); }, "bytes",
                                       "payload 必须是 16 字节");
  }
  std::array<std::uint8_t, 10> buffer{};
  WatermarkPayload::WriteUInt64BigEndian(buffer, 2, 0x1122334455667788ull);
  EXPECT_EQ(buffer[2], 0x11);
  EXPECT_EQ(buffer[9], 0x88);
  // Ten bytes leave room for 8 at offsets 0 to 2. The last value guards against wrap-around: the
  // largest size_t plus 8 is 7, which a test of offset + 8 against the size would let through.
  for (const std::size_t offset : std::initializer_list<std::size_t>{3, 10, 11, static_cast<std::size_t>(-1)}) {
    WatermarkTest::ExpectArgumentError([&] { WatermarkPayload::WriteUInt64BigEndian(buffer, offset, 1); }, "offset",
                                       "偏移量必须落在数组内并留出 8 字节");
  }
}

// Vectors: HMAC-SHA256 of the 10-byte tag message, computed with Python's hmac module, first 6 bytes.
TEST(WatermarkPayloadAuth, TagIsTruncatedHmacSha256) {
  EXPECT_EQ(Hex(WatermarkPayloadAuth::Generate(Secret("server-secret"), 1, 2, 0x0102030405060708ull)), "11b5241d6a11");
  // The first secret byte is 0, so a key read as a zero-terminated string would be empty and miss
  // the vector.
  std::vector<std::uint8_t> secret(32);
  for (int i = 0; i < 32; ++i) secret[i] = static_cast<std::uint8_t>(i);
  EXPECT_EQ(Hex(WatermarkPayloadAuth::Generate(secret, 1, 0, std::numeric_limits<std::uint64_t>::max())),
            "b8592ed84196");
}

TEST(WatermarkPayloadAuth, VerifyAcceptsTheRightTagOnly) {
  const auto secret = Secret("the server's secret");
  const std::uint64_t recordId = 0x00DEADBEEF000042ull;
  const auto tag = WatermarkPayloadAuth::Generate(secret, 1, 3, recordId);
  const WatermarkPayload payload(1, 3, recordId, tag);
  EXPECT_TRUE(WatermarkPayloadAuth::Verify(secret, payload));
  EXPECT_FALSE(WatermarkPayloadAuth::Verify(Secret("another secret"), payload));
  EXPECT_FALSE(WatermarkPayloadAuth::Verify(Secret("the server's secreT"), payload));
  // These three change one field each and keep the tag, which shows that version, flags and
  // identifier all feed the HMAC.
  EXPECT_FALSE(WatermarkPayloadAuth::Verify(secret, WatermarkPayload(2, 3, recordId, tag)));
  EXPECT_FALSE(WatermarkPayloadAuth::Verify(secret, WatermarkPayload(1, 2, recordId, tag)));
  EXPECT_FALSE(WatermarkPayloadAuth::Verify(secret, WatermarkPayload(1, 3, recordId + 1, tag)));

  // Any flipped bit of any of the 16 payload bytes breaks the tag.
  const auto bytes = payload.ToBytes();
  // Flips in bytes 0 to 9 change the message behind the expected tag; flips in bytes 10 to 15
  // change the stored tag, so the comparison has to cover its six bytes in full.
  for (int i = 0; i < 16; ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      auto flipped = bytes;
      flipped[i] ^= static_cast<std::uint8_t>(1u << bit);
      EXPECT_FALSE(WatermarkPayloadAuth::Verify(secret, WatermarkPayload::FromBytes(flipped))) << i << ':' << bit;
    }
    auto inverted = bytes;
    inverted[i] ^= 0xFF;
    EXPECT_FALSE(WatermarkPayloadAuth::Verify(secret, WatermarkPayload::FromBytes(inverted))) << i;
  }
}

// Payloads whose bits decode but were never issued under the secret do not verify.
TEST(WatermarkPayloadAuth, DecodedButForgedPayloadsDoNotVerify) {
  const auto secret = Secret("k");
  // The standard fixes the output of mt19937 for a given seed, so each run tries the same 2000
  // payloads.
  std::mt19937 random(9);
  int verified = 0;
  for (int n = 0; n < 2000; ++n) {
    WatermarkCodewordCodec::Payload bytes{};
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    const auto decoded = WatermarkCodewordCodec::Decode(WatermarkCodewordCodec::Encode(bytes));
    ASSERT_TRUE(decoded.Success);
    // Adds 1 for a payload that verifies. A random 48-bit tag fits with a chance of 1 in 2^48,
    // about 7e-12 over 2000 tries.
    verified += WatermarkPayloadAuth::Verify(secret, WatermarkPayload::FromBytes(decoded.Payload));
  }
  EXPECT_EQ(verified, 0);
}

TEST(WatermarkPayloadAuth, EmptySecretIsAnArgumentError) {
  WatermarkTest::ExpectArgumentError([] { (void)WatermarkPayloadAuth::Generate({}, 1, 0, 0); }, "serverSecret",
                                     "服务端密钥不能为空");
  const WatermarkPayload payload(1, 0, 0, kTag);
  // Verify raises the error too instead of returning false, so a missing secret is not mistaken
  // for a bad tag.
  WatermarkTest::ExpectArgumentError([&] { (void)WatermarkPayloadAuth::Verify({}, payload); }, "serverSecret",
                                     "服务端密钥不能为空");
}

// HMAC replaces a key longer than the 64-byte block by its SHA-256 digest; the shorter secrets in
// the other tests do not take that path.
TEST(WatermarkPayloadAuth, LongSecretsWork) {
  const std::vector<std::uint8_t> secret(1000, 0x5A);  // longer than the SHA-256 block
  const auto tag = WatermarkPayloadAuth::Generate(secret, 1, 0, 7);
  EXPECT_EQ(Hex(tag), "9ddb5f5e4c96");  // Python hmac
  EXPECT_TRUE(WatermarkPayloadAuth::Verify(secret, WatermarkPayload(1, 0, 7, tag)));
}
