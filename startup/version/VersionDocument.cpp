#include "startup/version/VersionDocument.h"

#include <nlohmann/json.hpp>

#include "core/log/ObjectText.h"
#include "core/util/TextEncoding.h"
#include "startup/version/DocumentSignature.h"
#include "startup/version/EnByteUtils.h"
#include "startup/version/ServerInfoKestrin.h"
#include "startup/version/VersionText.h"

std::optional<VersionDocument> VersionDocument::FromBody(std::span<const std::uint8_t> body, std::string& error) {
  auto plain = EnByteUtils::DecryptBytesCSharpToCSharp(body);
  if (!plain) {
    error = "AppInfo.html 无法解密";
    return std::nullopt;
  }
  return FromText(std::string(plain->begin(), plain->end()), error);
}

std::optional<VersionDocument> VersionDocument::FromText(std::string text, std::string& error) {
  if (!IsValidUtf8(text)) {
    error = "AppInfo.html 不是 UTF-8 文本";
    return std::nullopt;
  }
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    error = "AppInfo.html 不是 JSON 对象";
    return std::nullopt;
  }
  VersionDocument doc;
  auto version = json.find("LogicVersion");
  if (version == json.end()) {
    error = "AppInfo.html 缺少 LogicVersion";
    return std::nullopt;
  }
  const auto versionText = JsonTextForm(*version);
  const auto parsed = versionText ? ParseVersionFloat(*versionText) : std::nullopt;
  if (!parsed) {
    error = "AppInfo.html 的 LogicVersion 无法解析";
    return std::nullopt;
  }
  doc.logicVersion = *parsed;
  if (json.contains("VerJump")) {
    if (!ServerInfoKestrin::ReadVerJump(json, doc.verJump)) {
      error = "AppInfo.html 的 VerJump 格式错误";
      return std::nullopt;
    }
    doc.hasVerJump = true;
  }
  if (auto seal = json.find("ArchiveSeal"); seal != json.end()) {
    doc.seal = ArchiveSeal::FromJson(*seal);
    if (!doc.seal) {
      error = "AppInfo.html 的 ArchiveSeal 格式错误";
      return std::nullopt;
    }
  }
  if (auto publication = json.find("Publication"); publication != json.end()) {
    if (!publication->is_number_unsigned() || publication->get<std::uint64_t>() == 0) {
      error = "AppInfo.html 的 Publication 格式错误";
      return std::nullopt;
    }
    doc.publication = publication->get<std::uint64_t>();
  }
  if (auto signature = json.find("DocumentSignature"); signature != json.end()) {
    if (!signature->is_string()) {
      error = "AppInfo.html 的 DocumentSignature 格式错误";
      return std::nullopt;
    }
    doc.documentSignature = signature->get<std::string>();
  }
  doc.text = std::move(text);
  return doc;
}

bool VersionDocument::VerifySignature(const Key32& publicKey, std::string& error) const {
  if (publication == 0 || documentSignature.empty()) {
    error = "版本信息没有签名";
    return false;
  }
  const std::string message = DocumentSignedMessage(publication, FloatToText(logicVersion), verJump, seal);
  if (!VerifyDocumentSignature(message, documentSignature, publicKey)) {
    error = "版本信息签名无效";
    return false;
  }
  return true;
}
