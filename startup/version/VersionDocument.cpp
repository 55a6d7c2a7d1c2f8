#include "startup/version/VersionDocument.h"

#include <nlohmann/json.hpp>

#include "core/util/TextEncoding.h"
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
  doc.text = std::move(text);
  return doc;
}
