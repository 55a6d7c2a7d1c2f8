#include "startup/SceneEnKeyHelper.h"

#include "core/Exceptions.h"
#include "core/TUtilityBase.h"
#include "core/TextEncoding.h"
#include "startup/ModuleKeyDerivation.h"
#include "startup/SceneEnKey.h"

std::u16string SceneEnKeyHelper::GetClientEnKey() {
  auto resource = TUtilityBase::LoadResourceFile("Data", "t");
  if (!resource) throw NullReferenceException("the base-text resource \"Data/t\" is missing");
  const module_key::KeyPieces pieces{SceneEnKey2::StaticSceneKey1, SceneEnKey2::StaticSceneKey2,
                                     SceneEnKey2::StaticSceneKey3, SceneEnKey2::StaticSceneKey4};
  return module_key::ClientKey(pieces, Utf8ToUtf16(resource->text()));
}
