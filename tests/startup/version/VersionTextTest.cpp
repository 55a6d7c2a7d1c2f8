// The pieces the version check trusts least: version texts and their folder forms, URL segments
// from documents, the document cipher and the settings that hold its keys.
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/log/ObjectText.h"
#include "engine/net/Url.h"
#include "startup/version/ArchiveSeal.h"
#include "startup/version/EnByteUtils.h"
#include "startup/version/VersionCheckDefaults.h"
#include "startup/version/VersionCheckSettings.h"
#include "startup/version/VersionText.h"
#include "support/TempDir.h"

namespace {

// Each text is parsed and printed again, so spellings of one number share a folder name: "1.50"
// prints as "1.5", and "0.30000001" prints as "0.3" because both round to the same float.
TEST(VersionText, FolderNamesAreTheFloatsShortestForm) {
  const std::pair<const char*, const char*> cases[] = {
      {"1.5", "1.5"},
      {"1.50", "1.5"},
      {"2", "2"},
      {"2.0", "2"},
      {"10.25", "10.25"},
      {"0.1", "0.1"},
      {" 1.5\n", "1.5"},
      {"+3", "3"},
      {"1e1", "10"},
      {"0.30000001", "0.3"},
      // Positional for leading-digit exponents -4..6, the exponent form beyond.
      {"100000", "100000"},
      {"1e5", "100000"},
      {"0.0001", "0.0001"},
      {"1234567", "1234567"},
      {"0.00012", "0.00012"},
      {"1e7", "1E+07"},
      {"12345678", "1.2345678E+07"},
      {"0.00001", "1E-05"},
      {"0", "0"},
      {"-0.5", "-0.5"},
      {"1e-30", "1E-30"},
  };
  for (const auto& [text, folder] : cases) {
    SCOPED_TRACE(text);
    const auto value = ParseVersionFloat(text);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(FloatToText(*value), folder);
  }
  // Two empty optionals would also compare equal, but the loop has already shown that both texts
  // parse.
  EXPECT_EQ(ParseVersionFloat("1.50"), ParseVersionFloat("1.5"));
  // The order is numeric: as strings, "10.25" would sort before "2".
  EXPECT_GT(*ParseVersionFloat("10.25"), *ParseVersionFloat("2"));
  // The text must be one finite decimal number from end to end: trailing letters, a decimal comma,
  // hex and 1e99, which is beyond a float's range, give no value.
  for (const char* bad : {"", " ", "abc", "1.5a", "1,5", "nan", "inf", "-inf", "1e99", "0x10"}) {
    EXPECT_FALSE(ParseVersionFloat(bad).has_value()) << bad;
  }
}

// 1e14 has fifteen digits and stays positional, 1e15 has sixteen and does not, whereas a float
// already changes form at 1e7. The lower limit is the same for both.
TEST(VersionText, DoublesSwitchToTheExponentFormPastFifteenDigits) {
  const std::pair<double, const char*> cases[] = {
      {100000.0, "100000"}, {0.0001, "0.0001"}, {1e14, "100000000000000"}, {1e15, "1E+15"}, {0.00001, "1E-05"},
      {1e20, "1E+20"},      {2.5, "2.5"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(DoubleToText(value), text) << text;
}

TEST(VersionText, JsonValuesGiveTheirTextForms) {
  using nlohmann::json;
  EXPECT_EQ(JsonTextForm(json(1.5)), "1.5");
  EXPECT_EQ(JsonTextForm(json(2)), "2");
  EXPECT_EQ(JsonTextForm(json("1.0.0")), "1.0.0");
  EXPECT_EQ(JsonTextForm(json(true)), "True");
  EXPECT_FALSE(JsonTextForm(json()).has_value());
  EXPECT_FALSE(JsonTextForm(json::object()).has_value());
}

// The result has to stay a single path segment. In "../x" the slash is escaped and the dots become
// part of a longer name, while a segment of dots alone has the dots escaped. "中" is three UTF-8
// bytes, each escaped on its own.
TEST(VersionText, UrlSegmentsNeverClimbOrSplit) {
  const std::pair<const char*, const char*> cases[] = {
      {"1.0.0", "1.0.0"}, {"official", "official"},     {"../x", "..%2Fx"},  {"..", "%2E%2E"},
      {".", "%2E"},       {"a b?#&", "a%20b%3F%23%26"}, {"中", "%E4%B8%AD"}, {"a\\b", "a%5Cb"},
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(engine::EscapePathSegment(text), escaped) << text;
}

TEST(DocumentCipher, RoundTripsAndRefusesAnyChange) {
  Key32 key{};
  ASSERT_TRUE(ParseKeyHex(version_check_defaults::kDocumentKeyHex, key));
  const std::string text = R"({"LogicVersion":"1.5"})";
  const std::vector<std::uint8_t> plain(text.begin(), text.end());
  const auto sealed = EnByteUtils::EncryptBytes(plain, key);
  EXPECT_EQ(EnByteUtils::DecryptBytes(sealed, key), plain);
  EXPECT_EQ(EnByteUtils::DecryptBytesCSharpToCSharp(sealed), plain) << "the default key is the player's";
  EXPECT_NE(EnByteUtils::EncryptBytes(plain, key), sealed) << "a fresh nonce per document";
  // An empty document must come back as a present but empty vector, not as the missing value that
  // marks a refusal.
  EXPECT_EQ(EnByteUtils::DecryptBytes(EnByteUtils::EncryptBytes({}, key), key), std::vector<std::uint8_t>{});

  // One bit is flipped at each position in turn, so no byte of the sealed form may be left out of
  // the check.
  for (std::size_t i = 0; i < sealed.size(); ++i) {
    auto changed = sealed;
    changed[i] ^= 0x20;
    EXPECT_FALSE(EnByteUtils::DecryptBytes(changed, key).has_value()) << "byte " << i;
  }
  for (std::size_t size : {std::size_t{0}, std::size_t{5}, sealed.size() - 1}) {
    EXPECT_FALSE(EnByteUtils::DecryptBytes(std::span(sealed).first(size), key).has_value()) << size;
  }
  Key32 other = key;
  other[0] ^= 1;
  EXPECT_FALSE(EnByteUtils::DecryptBytes(sealed, other).has_value());
}

TEST(VersionCheckSettings, DefaultsAreUsableAndBadKeysChangeNothing) {
  Key32 key{};
  EXPECT_TRUE(ParseKeyHex(version_check_defaults::kDocumentKeyHex, key));
  EXPECT_TRUE(ParseKeyHex(version_check_defaults::kArchivePublicKeyHex, key));

  VersionCheckSettings settings = VersionCheckSettings::Current();
  const Key32 before = settings.documentKey;
  // The length is right at 64 characters and just the last is no hex digit, so writing bytes into
  // the key while parsing would already have altered 31 of them.
  const std::string secretLooking = std::string(63, 'a') + "g";
  const engine::Status refused = settings.SetDocumentKeyHex(secretLooking);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().find(secretLooking), std::string::npos) << "a key text is never echoed";
  EXPECT_EQ(settings.documentKey, before);

  // The outer optional says whether the flag is known, the inner status whether its value was
  // accepted.
  const auto applied = settings.ApplyFlag("--archive-public-key", std::string(64, 'F'));
  ASSERT_TRUE(applied.has_value());
  EXPECT_TRUE(*applied);
  EXPECT_EQ(settings.archivePublicKey[0], 0xFF);
  EXPECT_FALSE(settings.ApplyFlag("--other", "x").has_value());
  // The secret document key is never taken from a command line, only from a file.
  EXPECT_FALSE(settings.ApplyFlag("--version-document-key", std::string(64, 'a')).has_value());

  testing_support::TempDir dir;
  const auto keyFile = dir.path() / "document.key";
  // The temporary stream is destroyed at the end of this statement, so the file is written and
  // closed before the flag reads it. The line break after the 64 digits must be tolerated.
  std::ofstream(keyFile) << std::string(64, 'a') << "\n";
  const auto fromFile = settings.ApplyFlag("--version-document-key-file", keyFile.string());
  ASSERT_TRUE(fromFile.has_value());
  EXPECT_TRUE(*fromFile) << (*fromFile ? "" : fromFile->error());
  EXPECT_EQ(settings.documentKey[31], 0xAA);
  const auto absent = settings.ApplyFlag("--archive-public-key-file", (dir.path() / "absent.pub").string());
  ASSERT_TRUE(absent.has_value());
  EXPECT_FALSE(*absent);
  EXPECT_EQ(settings.archivePublicKey[0], 0xFF) << "a failed read changes nothing";
}

TEST(ArchiveSeal, ReadsOnlyCompleteSeals) {
  // This form must parse first; otherwise the refusals in the loop would prove nothing about the
  // one member altered there.
  const nlohmann::json complete = {{"LogicVersion", "1.5"}, {"Sha256", "ab"}, {"Signature", "cd"}};
  EXPECT_TRUE(ArchiveSeal::FromJson(complete).has_value());
  for (const char* key : {"LogicVersion", "Sha256", "Signature"}) {
    nlohmann::json missing = complete;
    missing.erase(key);
    EXPECT_FALSE(ArchiveSeal::FromJson(missing).has_value()) << key;
    // A number is refused even for LogicVersion, where the text "1.5" is accepted.
    nlohmann::json number = complete;
    number[key] = 1.5;
    EXPECT_FALSE(ArchiveSeal::FromJson(number).has_value()) << key;
  }
  EXPECT_FALSE(ArchiveSeal::FromJson(nlohmann::json::array()).has_value());
}

}  // namespace
