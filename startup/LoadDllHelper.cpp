#include "startup/LoadDllHelper.h"

#include <exception>

#include "core/TDebug.h"
#include "engine/serialize/ComponentRegistry.h"
#include "startup/ModuleKeyConstants.h"
#include "startup/SceneEnKeyHelper.h"

std::u16string LoadDllHelper::GetDllEnKey(int length) {
  using namespace module_key;
  std::u16string client;
  try {
    client = SceneEnKeyHelper::GetClientEnKey();
  } catch (const std::exception& e) {
    TDebug::LogError(std::string("模块密钥生成失败: ") + e.what());
    return {};
  }
  if (length < 0 || client.size() < static_cast<std::size_t>(length)) {
    TDebug::LogError("模块密钥生成失败: 基础文本长度 " + std::to_string(client.size()) + " 小于所需长度 " +
                     std::to_string(length));
    return {};
  }
  std::u16string key;
  key.reserve(static_cast<std::size_t>(length));
  const auto alphabetLength = static_cast<std::int32_t>(kAlphabet.size());
  for (std::size_t i = 0; i < static_cast<std::size_t>(length); ++i) {
    const std::int32_t c = client[i];
    const std::int32_t d = c | (((c ^ N1) + N2) & ((c % N3) + N4) & ((c % N5) + N6));
    key.push_back(kAlphabet[static_cast<std::size_t>((d + d % N7) % alphabetLength)]);
  }
  return key;
}

ENGINE_REGISTER_COMPONENT(LoadDllHelper);
