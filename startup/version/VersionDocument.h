#pragma once
// A version document as the version service publishes it ("AppInfo.html"): enciphered UTF-8
// JSON with "LogicVersion", an optional "VerJump" object and the "ArchiveSeal" of the archive
// published beside it. It comes from the network, so every field is checked before use.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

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

  // True when the document is signed under `publicKey`; otherwise `error` says why not.
  bool VerifySignature(const Key32& publicKey, std::string& error) const;

  // Deciphers the body with the document cipher and reads it. Nothing, with `error` set to a
  // short reason, when it cannot be deciphered, is not UTF-8 JSON, or lacks a usable
  // "LogicVersion", "VerJump" or "ArchiveSeal".
  static std::optional<VersionDocument> FromBody(std::span<const std::uint8_t> body, std::string& error);
  static std::optional<VersionDocument> FromText(std::string text, std::string& error);
};
