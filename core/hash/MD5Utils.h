#pragma once
// MD5 digests as 32 lower-case hexadecimal characters (of a text, a file or bytes), Base64 and URL
// form conversions, and file lengths. MD5 serves to notice that a file changed; it is no
// protection against a file altered on purpose.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class MD5Utils {
 public:
  static constexpr const char* VersionMd5TxtName = "versionMd5.txt";
  // The size of the blocks in which MD5File reads a file; the whole file is never held.
  static constexpr std::size_t FileBlockSize = 256 * 1024;

  // MD5 of the text's UTF-16 little-endian code units (no byte-order mark); invalid UTF-8 in
  // `value` counts as U+FFFD.
  static std::string MDEncode(std::string_view value);
  // MD5 of the file's content. Any failure raises std::runtime_error with the message
  // "md5file() fail, error:" followed by the cause; the file is closed on every path.
  static std::string MD5File(const std::string& file);
  static std::string GetMD5(std::span<const std::uint8_t> data);
  // The length of the regular file at the path (links followed), 0 when there is none (a missing
  // path, a folder).
  static std::int64_t GetFileLength(const std::string& dirPath);

  static std::string ConvertToBase64String(std::string_view utf8String);
  // Decodes strictly (see base64::Decode: FormatException) and reads the bytes as UTF-8 text.
  static std::string ConvertToBaseUtf8String(std::string_view base64String);
  static std::vector<std::uint8_t> GetBase64EncodedUtf8Bytes(std::span<const std::uint8_t> utf8Bytes);
  static std::string DecodeBase64Utf8Bytes(std::span<const std::uint8_t> base64Bytes);

  // Absent in, absent out.
  static std::optional<std::string> URLEncode(const std::optional<std::string>& value);
  static std::optional<std::string> URLDecode(const std::optional<std::string>& value);

  static void CheckAndCreateVersion(const std::string& versionSavePath);
};
