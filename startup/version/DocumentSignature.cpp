#include "startup/version/DocumentSignature.h"

#include <nlohmann/json.hpp>

#include "startup/version/Ed25519.h"

std::string DocumentSignedMessage(std::uint64_t publication, std::string_view logicVersion,
                                  const std::map<std::string, std::string>& verJump,
                                  const std::optional<ArchiveSeal>& seal) {
  // A JSON object of a std::map dumps its keys in order: one spelling on both sides.
  const std::string jumps = nlohmann::json(verJump).dump();
  std::string message = "AppInfo.html\n" + std::to_string(publication) + "\n";
  message.append(logicVersion);
  message += "\n" + jumps + "\n" + (seal ? seal->Sha256 : "") + "\n" + (seal ? seal->Signature : "");
  return message;
}

std::string SignDocument(std::string_view message, const Key32& privateKey) {
  return SignEd25519Hex(message, privateKey, "document signing failed");
}

bool VerifyDocumentSignature(std::string_view message, std::string_view signatureHex, const Key32& publicKey) {
  return VerifyEd25519Hex(message, signatureHex, publicKey);
}
