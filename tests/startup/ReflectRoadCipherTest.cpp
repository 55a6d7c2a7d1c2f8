// The reflection road's AES routine and the shipped-image scramble.
#include <gtest/gtest.h>

#include "startup/modules/AesEcb.h"
#include "startup/modules/AotImageScramble.h"
#include "support/LogCapture.h"

namespace {

TEST(AesEcbTest, KnownAnswerAndRoundTrips) {
  // The standard AES-128 example block.
  std::string key;
  for (int i = 0; i < 16; ++i) key.push_back(static_cast<char>(i));
  ByteArray plain = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
  ByteArray expected = {0x69, 0xc4, 0xe0, 0xd8, 0x6a, 0x7b, 0x04, 0x30, 0xd8, 0xcd, 0xb7, 0x80, 0x70, 0xb4, 0xc5, 0x5a};
  EXPECT_EQ(AesEcb::Encrypt(plain, key), expected);
  EXPECT_EQ(AesEcb::Decrypt(expected, key), plain);
  for (std::string k : {std::string(16, 'k'), std::string(24, 'k'), std::string(32, 'k')}) {
    ByteArray data(64, 0x5a);
    auto sealed = AesEcb::Encrypt(data, k);
    ASSERT_TRUE(sealed);
    EXPECT_EQ(AesEcb::Decrypt(*sealed, k), data);
  }
}

TEST(AesEcbTest, BadKeysAndPartialBlocksGiveNoBytes) {
  testing_support::LogCapture log;
  EXPECT_FALSE(AesEcb::Decrypt(ByteArray(32), ""));  // the key the version check hands over
  EXPECT_FALSE(AesEcb::Decrypt(ByteArray(32), "short-key"));
  EXPECT_FALSE(AesEcb::Decrypt(ByteArray(17), std::string(16, 'k')));
  EXPECT_EQ(log.CountOfType(engine::LogType::Error), 3);
  EXPECT_FALSE(log.Contains("short-key"));
}

TEST(AotScrambleTest, IsItsOwnInverseAndDependsOnPositionOnly) {
  ByteArray image(37);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7);
  ByteArray scrambled = image;
  ToggleAotScramble(scrambled);
  EXPECT_NE(scrambled, image);
  ByteArray zeros(8, 0);
  ToggleAotScramble(zeros);
  EXPECT_EQ(zeros, ByteArray(kAotScrambleSequence.begin(), kAotScrambleSequence.end()));
  ToggleAotScramble(scrambled);
  EXPECT_EQ(scrambled, image);
}

}  // namespace
