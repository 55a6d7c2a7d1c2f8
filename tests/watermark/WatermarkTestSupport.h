#pragma once

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "watermark/WatermarkArgumentException.h"

namespace WatermarkTest {

// Exhaustive loops that take about a second in an optimised build would take minutes under
// AddressSanitizer (a Debug build); there the tests take a deterministic sample instead.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kUnderAddressSanitizer = true;
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif

inline std::string Sha256Hex(std::span<const std::uint8_t> bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  static constexpr char hex[] = "0123456789abcdef";
  std::string text;
  for (unsigned int i = 0; i < length; ++i) {
    text.push_back(hex[digest[i] >> 4]);
    text.push_back(hex[digest[i] & 15]);
  }
  return text;
}

// Runs call and checks that it raises the watermark argument error for parameter with message.
template <typename Call>
void ExpectArgumentError(Call&& call, std::string_view parameter, std::string_view message) {
  try {
    call();
    ADD_FAILURE() << "expected an argument error for " << parameter;
  } catch (const Orvane::WaterMark::WatermarkArgumentException& error) {
    EXPECT_EQ(error.ParamName(), parameter);
    EXPECT_EQ(error.Message(), message);
    const std::string what = error.what();
    EXPECT_NE(what.find(std::string(message)), std::string::npos) << what;
    EXPECT_NE(what.find(std::string(parameter)), std::string::npos) << what;
  }
}

}  // namespace WatermarkTest
