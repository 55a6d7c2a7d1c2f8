/*
 * Checks MD5Utils against fixed expected values: MD5 of bytes, of files and of UTF-16 text, file
 * lengths, Base64 and URL form encoding. The conversions are run in both directions on the same
 * table, so encoder and decoder must agree with the table and with each other. File tests work in
 * a temporary directory, and open descriptors are counted around successful and failing reads to
 * show that none is left open. Malformed Base64 has to raise an error, while malformed URL escapes
 * are kept as text.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/hash/MD5Utils.h"
#include "core/log/StringFormat.h"
#include "support/TempDir.h"

namespace {

// The span only points into the caller's text, so that text must outlive it. The length comes from
// the view, which keeps embedded zero bytes.
std::span<const std::uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the file
// can be read at once. Opening it truncates the file, which lets a loop reuse one name.
void WriteFile(const std::filesystem::path& path, std::string_view content) {
  std::ofstream(path, std::ios::binary) << content;
}

// Counts the entries Linux lists for this process. The listing may include the descriptor used to
// read it, so only the difference between two calls means anything.
int OpenDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

TEST(MD5UtilsTest, DigestsMatchTheKnownVectors) {
  // The lengths matter as well as the text: MD5 works on 64-byte blocks, so the 62-character entry
  // needs a second block for its padding and the 80-digit one has more than a block of data.
  const std::pair<std::string, const char*> rfc1321[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {std::string(80, ' ').replace(0, 80,
                                    "12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  testing_support::TempDir dir;
  for (const auto& [text, digest] : rfc1321) {
    EXPECT_EQ(MD5Utils::GetMD5(Bytes(text)), digest) << text;
    WriteFile(dir.path() / "f", text);
    EXPECT_EQ(MD5Utils::MD5File((dir.path() / "f").string()), digest) << text;
  }
}

TEST(MD5UtilsTest, MDEncodeHashesUtf16LittleEndianCodeUnits) {
  // Each text is converted from UTF-8 first, so "abc" is hashed as six bytes. The character
  // outside the BMP becomes two code units, or four bytes. Its literal is cut before the "b"
  // because that letter is a hex digit and would be read as part of the escape.
  const std::pair<std::string, const char*> cases[] = {
      {"abc", "ce1473cf80c6b3fda8e3dfc006adc315"},  // 61 00 62 00 63 00
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"\xE4\xB8\xAD\xE6\x96\x87", "73c6c8cd2f94355ef015e5265d5e65b1"},  // two BMP characters
      {"a\xF0\x9F\x98\x80"
       "b",
       "0f5dc1ccbc31a508aa71acaf1f9aaf6a"},          // a surrogate pair between two letters
      {"\xFF", "9ae29661ba05d780433727db1600d161"},  // invalid UTF-8 hashes as U+FFFD
  };
  for (const auto& [text, digest] : cases) EXPECT_EQ(MD5Utils::MDEncode(text), digest);
  // The same letters hashed as three raw bytes give another digest, so the two functions cannot
  // replace each other.
  EXPECT_NE(MD5Utils::MDEncode("abc"), MD5Utils::GetMD5(Bytes("abc")));
}

TEST(MD5UtilsTest, MD5FileReadsInBlocksAndClosesTheFileOnEveryPath) {
  testing_support::TempDir dir;
  std::string content;
  for (int i = 0; i < 2000; ++i)
    for (int b = 0; b < 256; ++b) content += static_cast<char>(b);
  content += 'x';  // 512,001 bytes: not a whole number of blocks
  ASSERT_GT(content.size(), MD5Utils::FileBlockSize);
  WriteFile(dir.path() / "big", content);
  // The baseline is taken after the file is written and compared at the very end, so it covers the
  // successful read as well as each failure in between.
  const int before = OpenDescriptors();
  EXPECT_EQ(MD5Utils::MD5File((dir.path() / "big").string()), "1fb9f79f5a985a10f7c839f76827723a");

  const std::string missing = (dir.path() / "missing").string();
  const std::string folder = dir.path().string();
  WriteFile(dir.path() / "locked", "x");
  ::chmod((dir.path() / "locked").c_str(), 0);
  // Root can open a file whose permission bits are all cleared, so the check on the locked file
  // would fail there and is skipped.
  const bool root = ::geteuid() == 0;
  // A missing parent directory is reported like a missing file, but a directory given as the file
  // is reported as denied access. The full text is compared, so changing the wording breaks this
  // test.
  const std::pair<std::string, std::string> failures[] = {
      {missing, "md5file() fail, error:Could not find file '" + missing + "'."},
      {(dir.path() / "missing" / "below").string(),
       "md5file() fail, error:Could not find file '" + missing + "/below'."},
      {folder, "md5file() fail, error:Access to the path '" + folder + "' is denied."},
  };
  for (const auto& [path, message] : failures) {
    try {
      MD5Utils::MD5File(path);
      ADD_FAILURE() << path;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), message);
    }
  }
  if (!root) {
    EXPECT_THROW(MD5Utils::MD5File((dir.path() / "locked").string()), std::runtime_error);
  }
  EXPECT_EQ(OpenDescriptors(), before);
}

TEST(MD5UtilsTest, FileLengthIsZeroWithoutARegularFile) {
  testing_support::TempDir dir;
  WriteFile(dir.path() / "five", "12345");
  // The link must report the five bytes of its target and not the length of the link itself.
  std::filesystem::create_symlink(dir.path() / "five", dir.path() / "link");
  EXPECT_EQ(MD5Utils::GetFileLength((dir.path() / "five").string()), 5);
  EXPECT_EQ(MD5Utils::GetFileLength((dir.path() / "link").string()), 5);
  EXPECT_EQ(MD5Utils::GetFileLength((dir.path() / "missing").string()), 0);
  EXPECT_EQ(MD5Utils::GetFileLength(dir.path().string()), 0);
  EXPECT_EQ(MD5Utils::GetFileLength(""), 0);
}

TEST(MD5UtilsTest, Base64FollowsRfc4648) {
  // The inputs cover all three remainders of a length divided by 3: none gives no padding, one
  // leftover byte gives "==", and two give "=".
  const std::pair<std::string, std::string> rfc4648[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"},
                                                         {"\xE4\xB8\xAD", "5Lit"}};
  for (const auto& [text, encoded] : rfc4648) {
    EXPECT_EQ(MD5Utils::ConvertToBase64String(text), encoded);
    EXPECT_EQ(MD5Utils::ConvertToBaseUtf8String(encoded), text);
    const std::vector<std::uint8_t> bytes = MD5Utils::GetBase64EncodedUtf8Bytes(Bytes(text));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), encoded);
    EXPECT_EQ(MD5Utils::DecodeBase64Utf8Bytes(Bytes(encoded)), text);
  }
  // Every byte value, across the library's chunk boundaries.
  std::string all(3 * 1024 * 1024 + 2, '\0');
  // Since 7 and 256 share no factor, i * 7 runs through all 256 byte values in every 256
  // positions.
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<char>(i * 7);
  const auto encoded = MD5Utils::GetBase64EncodedUtf8Bytes(Bytes(all));
  // Base64 writes four characters for every started group of three bytes. The input is 3,145,730
  // bytes, which makes 1,048,577 groups and 4,194,308 characters; the last group holds two bytes,
  // hence the closing "=".
  EXPECT_EQ(encoded.size(), (all.size() + 2) / 3 * 4);
  EXPECT_EQ(encoded.back(), '=');
  // The text decodes to the single byte FF, which is not valid UTF-8 and so comes back as U+FFFD.
  EXPECT_EQ(MD5Utils::ConvertToBaseUtf8String("/w=="), "\xEF\xBF\xBD") << "decoded bytes read as UTF-8";
}

TEST(MD5UtilsTest, MalformedBase64IsAFormatError) {
  // The cases cover missing or partial padding, whitespace anywhere including a trailing newline,
  // padding in the wrong place, data after padding, and characters outside the alphabet. Both
  // decoders must refuse each one.
  for (const char* text : {"Zg", "Zg=", "Zm9vY", "Zm 9v", " Zm9v", "Zm9v\n", "Zm9v\r\n", "Zg=A", "Z===", "====", "=Zm9",
                           "Zg==Zm9v", "Zm9*", "Zm9v\xC3\xA9\x41\x41"}) {
    EXPECT_THROW(MD5Utils::ConvertToBaseUtf8String(text), FormatException) << text;
    EXPECT_THROW(MD5Utils::DecodeBase64Utf8Bytes(Bytes(text)), FormatException) << text;
  }
  // The explicit length keeps the zero byte inside the text; without it the string would end after
  // "Zm" and test only a short input.
  EXPECT_THROW(MD5Utils::ConvertToBaseUtf8String(std::string("Zm\0v", 4)), FormatException);
}

TEST(MD5UtilsTest, UrlFormEncodingRoundTrips) {
  // A space is written as "+", so a real plus sign has to become %2B or it would decode to a
  // space.
  const std::pair<std::string, std::string> cases[] = {
      {"a b/c", "a+b%2Fc"},
      {"-_.!*()", "-_.!*()"},
      {"~'+&=%", "%7E%27%2B%26%3D%25"},
      {"\xE4\xB8\xAD", "%E4%B8%AD"},
      {"\xF0\x9F\x98\x80", "%F0%9F%98%80"},
      {std::string("\0\n", 2), "%00%0A"},
      {"", ""},
  };
  for (const auto& [text, encoded] : cases) {
    EXPECT_EQ(MD5Utils::URLEncode(text), encoded);
    EXPECT_EQ(MD5Utils::URLDecode(encoded), text);
  }
  EXPECT_EQ(MD5Utils::URLEncode("\xFF"), "%EF%BF%BD") << "invalid UTF-8 encodes as U+FFFD";
  EXPECT_EQ(MD5Utils::URLDecode("%e4%b8%ad"), "\xE4\xB8\xAD") << "lower-case digits decode";
  // An incomplete or non-hex escape stays as it is and decoding goes on behind it: in "%zz%41" the
  // first part is kept and the second becomes "A".
  EXPECT_EQ(MD5Utils::URLDecode("100%"), "100%");
  EXPECT_EQ(MD5Utils::URLDecode("%2"), "%2");
  EXPECT_EQ(MD5Utils::URLDecode("%zz%41"), "%zzA");
  EXPECT_EQ(MD5Utils::URLDecode("%FF"), "\xEF\xBF\xBD");
  // No value stays no value, which is distinct from the empty string in the table above.
  EXPECT_EQ(MD5Utils::URLEncode(std::nullopt), std::nullopt);
  EXPECT_EQ(MD5Utils::URLDecode(std::nullopt), std::nullopt);
  EXPECT_STREQ(MD5Utils::VersionMd5TxtName, "versionMd5.txt");
}

}  // namespace
