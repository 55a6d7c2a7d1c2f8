// libFuzzer target for the version document: the cipher, the reader and the archive seal's
// signature check, on bytes as the network could deliver them.
// - Deciphering arbitrary bytes under the built-in key gives nothing (a forged body has no tag).
// - Any text, enciphered properly, goes through the reader: either a document or a reason.
// - A document's seal is checked against the rest of the input as the archive; forged seals
//   never verify, and a failed check always says why.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "startup/version/ArchiveSeal.h"
#include "startup/version/EnByteUtils.h"
#include "startup/version/VersionCheckSettings.h"
#include "startup/version/VersionDocument.h"

namespace {

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "version document fuzz check failed: %s\n", what);
  std::abort();
}

void ReadDocument(std::span<const std::uint8_t> text, std::span<const std::uint8_t> archive) {
  const Key32& key = VersionCheckSettings::Current().documentKey;
  const auto body = EnByteUtils::EncryptBytes(text, key);
  const auto document = VersionDocument::FromBody(body);
  if (!document) {
    if (document.error().empty()) Broken("a refused document without a reason");
    return;
  }
  if (document->text != std::string_view(reinterpret_cast<const char*>(text.data()), text.size()))
    Broken("the deciphered text differs from the sent one");
  if (!document->seal) return;
  const Key32& publicKey = VersionCheckSettings::Current().archivePublicKey;
  const engine::Status verified = document->seal->Verify(archive, document->seal->LogicVersion, publicKey);
  if (verified) Broken("a seal from the input verified under the studio's key");
  if (verified.error().empty()) Broken("a failed seal check without a reason");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> input(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    if (EnByteUtils::DecryptBytesCSharpToCSharp(input)) Broken("forged bytes deciphered");
    const auto document = VersionDocument::FromBody(input);
    if (document || document.error().empty()) Broken("a forged body was read");
    return 0;
  }
  // The text runs to the first NUL byte; what follows stands for the archive.
  std::size_t end = 0;
  while (end < input.size() && input[end] != 0) ++end;
  ReadDocument(input.first(end), input.subspan(std::min(end + 1, input.size())));
  return 0;
}
