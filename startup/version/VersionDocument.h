#pragma once
// A version document as the version service publishes it ("AppInfo.html"): enciphered UTF-8
// JSON with "LogicVersion", an optional "VerJump" object and the "ArchiveSeal" of the archive
// published beside it. It comes from the network, so every field is checked before use.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "engine/base/Result.h"
#include "startup/version/ArchiveSeal.h"

struct VersionDocument {
  std::string text;  // the deciphered text
  float logicVersion = 0;
  bool hasVerJump = false;
  std::map<std::string, std::string> verJump;
  std::optional<ArchiveSeal> seal;
  // The publisher's publication number and its signature over the document (both absent in an
  // unsigned document, which the check refuses).
  std::uint64_t publication = 0;
  std::string documentSignature;

  // Success when the document is signed under `publicKey`; otherwise the error says why not.
  engine::Status VerifySignature(const Key32& publicKey) const;

  // Deciphers the body with the document cipher and reads it. An error with a short reason
  // when it cannot be deciphered, is not UTF-8 JSON, or lacks a usable "LogicVersion",
  // "VerJump" or "ArchiveSeal".
  static engine::Result<VersionDocument> FromBody(std::span<const std::uint8_t> body);
  static engine::Result<VersionDocument> FromText(std::string text);
};
