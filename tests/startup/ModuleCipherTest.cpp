// The module cipher: round trips at chunk boundaries, and every kind of damage or a wrong key is
// refused before any plain byte is handed out.
#include <gtest/gtest.h>

#include <numeric>

#include "startup/modules/EnTUtils.h"
#include "startup/modules/ModuleKeyConstants.h"

namespace {

class ModuleCipherTest : public ::testing::Test {
 protected:
  ModuleCipherTest() {
    EnTUtils::CreateOtherNum = 1;  // 1 KiB chunks keep boundary cases small
    EnTUtils::CreateOtherNum_Hard = 16;
  }
  ~ModuleCipherTest() override {
    EnTUtils::CreateOtherNum = module_key::kCreateOtherNum;
    EnTUtils::CreateOtherNum_Hard = module_key::kCreateOtherNumHard;
  }
  static std::vector<std::uint8_t> Bytes(std::size_t n) {
    std::vector<std::uint8_t> v(n);
    std::iota(v.begin(), v.end(), 7);
    return v;
  }
  const std::u16string key_ = u"cKTOXHwA9A1GWpKS";
};

TEST_F(ModuleCipherTest, RoundTripsAtChunkBoundaries) {
  for (std::size_t n : {0, 1, 1023, 1024, 1025, 4096, 70000}) {
    auto plain = Bytes(n);
    auto sealed = EnTUtils::EncryptBytes(plain, key_);
    EXPECT_EQ(EnTUtils::DecryptBytes(sealed, key_), plain) << n;
    EXPECT_NE(EnTUtils::EncryptBytes(plain, key_), sealed) << "fresh salt and nonce per call";
  }
}

TEST_F(ModuleCipherTest, RefusesWrongKeysAndDamage) {
  auto plain = Bytes(3000);  // three chunks
  auto sealed = EnTUtils::EncryptBytes(plain, key_);
  EXPECT_THROW(EnTUtils::DecryptBytes(sealed, u"cKTOXHwA9A1GWpKT"), std::runtime_error);
  EXPECT_THROW(EnTUtils::DecryptBytes(sealed, u""), std::runtime_error);
  for (std::size_t at : {std::size_t{0}, std::size_t{4}, std::size_t{10}, std::size_t{30}, std::size_t{40},
                         std::size_t{1100}, sealed.size() - 1}) {
    auto damaged = sealed;
    damaged[at] ^= 0x01;
    EXPECT_THROW(EnTUtils::DecryptBytes(damaged, key_), std::runtime_error) << "flip at " << at;
  }
  const std::size_t header = 33, chunk = 1024 + 16;
  auto truncated = std::vector<std::uint8_t>(sealed.begin(), sealed.begin() + header + 2 * chunk);
  EXPECT_THROW(EnTUtils::DecryptBytes(truncated, key_), std::runtime_error) << "dropped last chunk";
  auto extended = sealed;
  extended.insert(extended.end(), sealed.begin() + header, sealed.begin() + header + chunk);
  EXPECT_THROW(EnTUtils::DecryptBytes(extended, key_), std::runtime_error) << "appended chunk";
  auto swapped = sealed;
  std::swap_ranges(swapped.begin() + header, swapped.begin() + header + chunk, swapped.begin() + header + chunk);
  EXPECT_THROW(EnTUtils::DecryptBytes(swapped, key_), std::runtime_error) << "reordered chunks";
  EXPECT_THROW(EnTUtils::DecryptBytes(Bytes(10), key_), std::runtime_error);
}

TEST_F(ModuleCipherTest, UnsetSettingsAreAnError) {
  auto sealed = EnTUtils::EncryptBytes(Bytes(10), key_);
  EnTUtils::CreateOtherNum = 0;
  EXPECT_THROW(EnTUtils::DecryptBytes(sealed, key_), std::runtime_error);
}

}  // namespace
