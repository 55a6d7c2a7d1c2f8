#pragma once
// The publisher's signature over a version document, so that an old document served again can
// be told from a new one: Ed25519 with the archive key over
// "AppInfo.html\n{Publication}\n{LogicVersion}\n{VerJump as JSON}\n{archive SHA-256}\n{archive signature}".
// The publication number grows with every publication; the player refuses a document older
// than the newest it has accepted.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "startup/version/ArchiveSeal.h"
#include "startup/version/VersionCheckSettings.h"

// A document without an archive seal signs empty seal fields (the archive is refused later).
std::string DocumentSignedMessage(std::uint64_t publication, std::string_view logicVersion,
                                  const std::map<std::string, std::string>& verJump,
                                  const std::optional<ArchiveSeal>& seal);

// 128 lower-case hexadecimal digits. Throws std::runtime_error when signing fails.
std::string SignDocument(std::string_view message, const Key32& privateKey);

// True when `signatureHex` signs `message` under `publicKey`.
bool VerifyDocumentSignature(std::string_view message, std::string_view signatureHex, const Key32& publicKey);
