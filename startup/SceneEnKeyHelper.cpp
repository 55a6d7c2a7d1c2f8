#include "startup/SceneEnKeyHelper.h"

#include <cstdint>

#include "core/Exceptions.h"
#include "core/TUtilityBase.h"
#include "core/TextEncoding.h"
#include "startup/ModuleKeyConstants.h"
#include "startup/SceneEnKey.h"

namespace {

// 32-bit two's-complement arithmetic with wrap-around.
std::int32_t Add(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t Mul(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace

std::u16string SceneEnKeyHelper::GetClientEnKey() {
  using namespace module_key;
  auto resource = TUtilityBase::LoadResourceFile("Data", "t");
  if (!resource) throw NullReferenceException("the base-text resource \"Data/t\" is missing");
  std::u16string base = Utf8ToUtf16(resource->text());

  const std::int32_t s1 = SceneEnKey2::StaticSceneKey1;
  const std::int32_t s2 = SceneEnKey2::StaticSceneKey2;
  const std::int32_t s3 = SceneEnKey2::StaticSceneKey3;
  const std::int32_t s4 = SceneEnKey2::StaticSceneKey4;
  std::int32_t a = Mul(s1, M1);
  a = Add(a, Mul(s2, M2));
  a = Add(Add(a, s2 % M3), Mul(s3 ^ M4, M5));
  a = Add(a, Mul(s4, M6));
  const std::int32_t n = Add(a, a % M7);
  const std::string digits = std::to_string(n);

  std::u16string key;
  key.reserve(base.size());
  const auto alphabetLength = static_cast<std::int32_t>(kAlphabet.size());
  for (std::size_t i = 0; i < base.size(); ++i) {
    std::int32_t code = base[i];
    if (i < digits.size()) code += static_cast<unsigned char>(digits[i]);
    key.push_back(kAlphabet[static_cast<std::size_t>(code % alphabetLength)]);
  }
  return key;
}
