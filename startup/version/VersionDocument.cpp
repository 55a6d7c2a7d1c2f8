#include "startup/version/VersionDocument.h"

#include <nlohmann/json.hpp>

#include "core/log/ObjectText.h"
#include "core/util/TextEncoding.h"
#include "startup/version/DocumentSignature.h"
#include "startup/version/EnByteUtils.h"
#include "startup/version/ServerInfoKestrin.h"
#include "startup/version/VersionText.h"

engine::Result<VersionDocument> VersionDocument::FromBody(std::span<const std::uint8_t> body) {
  auto plain = EnByteUtils::DecryptBytesCSharpToCSharp(body);
  if (!plain) {
    return engine::Error("AppInfo.html 无法解密");
  }
  return FromText(std::string(plain->begin(), plain->end()));
}

engine::Result<VersionDocument> VersionDocument::FromText(std::string text) {
  if (!IsValidUtf8(text)) {
    return engine::Error("AppInfo.html 不是 UTF-8 文本");
  }
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    return engine::Error("AppInfo.html 不是 JSON 对象");
  }
  VersionDocument doc;
  auto version = json.find("LogicVersion");
  if (version == json.end()) {
    return engine::Error("AppInfo.html 缺少 LogicVersion");
  }
  const auto versionText = JsonTextForm(*version);
  const auto parsed = versionText ? ParseVersionFloat(*versionText) : std::nullopt;
  if (!parsed) {
    return engine::Error("AppInfo.html 的 LogicVersion 无法解析");
  }
  doc.logicVersion = *parsed;
  if (json.contains("VerJump")) {
    if (!ServerInfoKestrin::ReadVerJump(json, doc.verJump)) {
      return engine::Error("AppInfo.html 的 VerJump 格式错误");
    }
    doc.hasVerJump = true;
  }
  if (auto seal = json.find("ArchiveSeal"); seal != json.end()) {
    doc.seal = ArchiveSeal::FromJson(*seal);
    if (!doc.seal) {
      return engine::Error("AppInfo.html 的 ArchiveSeal 格式错误");
    }
  }
  if (auto publication = json.find("Publication"); publication != json.end()) {
    if (!publication->is_number_unsigned() || publication->get<std::uint64_t>() == 0) {
      return engine::Error("AppInfo.html 的 Publication 格式错误");
    }
    doc.publication = publication->get<std::uint64_t>();
  }
  if (auto signature = json.find("DocumentSignature"); signature != json.end()) {
    if (!signature->is_string()) {
      return engine::Error("AppInfo.html 的 DocumentSignature 格式错误");
    }
    doc.documentSignature = signature->get<std::string>();
  }
  doc.text = std::move(text);
  return doc;
}

engine::Status VersionDocument::VerifySignature(const Key32& publicKey) const {
  if (publication == 0 || documentSignature.empty()) return engine::Error("版本信息没有签名");
  const std::string message = DocumentSignedMessage(publication, FloatToText(logicVersion), verJump, seal);
  if (!VerifyDocumentSignature(message, documentSignature, publicKey)) return engine::Error("版本信息签名无效");
  return {};
}
