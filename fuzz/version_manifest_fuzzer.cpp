// libFuzzer target for the text parsers of the hash helpers: version manifests, Base64 and URL
// form decoding. Besides running them under AddressSanitizer and UndefinedBehaviorSanitizer, it
// checks and stops when a promise breaks:
// - a manifest parses or raises DuplicateKeyException, nothing else; it never differs from itself;
// - a manifest written from parsed items either is refused with ArgumentException (a digest that
//   holds a CR) or reads back as the same names, digests and sizes;
// - Base64 decodes or raises FormatException; what decodes re-encodes and decodes to the same
//   bytes; any bytes encode and decode back;
// - URL decoding yields well-formed UTF-8 that encodes and decodes back to itself.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/hash/Base64.h"
#include "core/hash/MD5Compare.h"
#include "core/hash/MD5Utils.h"
#include "core/log/StringFormat.h"
#include "core/util/TextEncoding.h"

namespace {

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "manifest fuzz check failed: %s\n", what);
  std::abort();
}

void Check(bool condition, const char* what) {
  if (!condition) Broken(what);
}

template <class V>
std::vector<std::pair<std::string, V>> Entries(const ManifestTable<V>& table) {
  return {table.begin(), table.end()};
}

void FuzzManifest(std::string_view text) {
  ManifestTable<std::string> digests;
  try {
    digests = MD5Compare::ParseVersionFile(text);
  } catch (const DuplicateKeyException& error) {
    Check(MD5Compare::ParseVersionFile(text.substr(0, text.find('\n'))).size() <= 1, "one line holds a duplicate");
    return;
  }
  const ManifestTable<std::int32_t> sizes = MD5Compare::ParseVersionSize(text);
  for (const auto& [name, digest] : digests) {
    Check(name.find_first_of(",\n") == std::string::npos, "a name holds a separator");
    Check(digest.find_first_of(",\n") == std::string::npos, "a digest holds a separator");
  }
  Check(sizes.size() <= digests.size(), "more sizes than digests");
  Check(MD5Compare::CompareVersion(text, text, false).empty(), "a manifest differs from itself");

  std::vector<CompareItem> items = MD5Compare::CompareVersion("", text);
  Check(items.size() == digests.size(), "one item per entry");
  for (CompareItem& item : items) {
    Check(item.NeedUpdate() == !item.NewValue.empty(), "an item against the empty manifest");
    item.IsUpdateOver = true;
  }
  std::string written;
  try {
    written = MD5Compare::GetNewMd5Str(items);
  } catch (const ArgumentException&) {
    bool unsafe = false;
    for (const CompareItem& item : items)
      unsafe = unsafe || item.ItemName.find('\r') != std::string::npos || item.NewValue.find('\r') != std::string::npos;
    Check(unsafe, "a safe manifest was refused");
    return;
  }
  Check(Entries(MD5Compare::ParseVersionFile(written)) == Entries(digests), "digests do not read back");
  const ManifestTable<std::int32_t> writtenSizes = MD5Compare::ParseVersionSize(written);
  for (const CompareItem& item : items) {
    const std::int32_t* size = writtenSizes.Find(item.ItemName);
    Check(size && *size == item.FileSize, "sizes do not read back");
  }
}

void FuzzBase64(std::string_view text) {
  try {
    const std::vector<std::uint8_t> bytes = base64::Decode(text);
    Check(text.size() % 4 == 0 && bytes.size() <= text.size() / 4 * 3, "decoded length");
    Check(base64::Decode(base64::Encode(bytes)) == bytes, "decoded bytes do not round-trip");
  } catch (const FormatException&) {}
  const std::span<const std::uint8_t> raw(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  const std::string encoded = base64::Encode(raw);
  Check(encoded.size() == (raw.size() + 2) / 3 * 4, "encoded length");
  const std::vector<std::uint8_t> back = base64::Decode(encoded);
  Check(std::equal(back.begin(), back.end(), raw.begin(), raw.end()), "encoded bytes do not round-trip");
}

void FuzzUrl(std::string_view text) {
  const std::optional<std::string> decoded = MD5Utils::URLDecode(std::string(text));
  Check(decoded && IsValidUtf8(*decoded), "URL decoding gives malformed UTF-8");
  Check(MD5Utils::URLDecode(MD5Utils::URLEncode(*decoded)) == decoded, "URL text does not round-trip");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 3) {
    case 0:
      FuzzManifest(text);
      break;
    case 1:
      FuzzBase64(text);
      break;
    default:
      FuzzUrl(text);
      break;
  }
  return 0;
}
