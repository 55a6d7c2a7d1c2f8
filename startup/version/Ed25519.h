#pragma once
// Ed25519 signatures through OpenSSL, written as 128 lower-case hexadecimal digits (one spelling
// per signature): the archive seal and the version document sign and check with these.
#include <string>
#include <string_view>

#include "startup/version/VersionCheckSettings.h"

// Throws std::runtime_error(`failure`) when OpenSSL cannot sign.
std::string SignEd25519Hex(std::string_view message, const Key32& privateKey, const char* failure);

// True when `signatureHex` is 128 lower-case hexadecimal digits.
bool IsEd25519SignatureHex(std::string_view signatureHex);

// True when `signatureHex` is well formed and signs `message` under `publicKey`.
bool VerifyEd25519Hex(std::string_view message, std::string_view signatureHex, const Key32& publicKey);

// The public half of an Ed25519 private key; throws std::runtime_error when it cannot be read.
Key32 Ed25519PublicKeyOf(const Key32& privateKey);
