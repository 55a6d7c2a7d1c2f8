#include "startup/modules/SceneEnKeyHelper.h"

#include "core/util/Exceptions.h"
#include "core/util/TUtilityBase.h"
#include "core/util/TextEncoding.h"
#include "startup/modules/ModuleKeyDerivation.h"
#include "startup/modules/SceneEnKey.h"

std::u16string SceneEnKeyHelper::GetClientEnKey() {
  auto resource = TUtilityBase::LoadResourceFile("Data", "t");
  if (!resource) throw NullReferenceException("the base-text resource \"Data/t\" is missing");
  const module_key::KeyPieces pieces{SceneEnKey2::StaticSceneKey1, SceneEnKey2::StaticSceneKey2,
                                     SceneEnKey2::StaticSceneKey3, SceneEnKey2::StaticSceneKey4};
  return module_key::ClientKey(pieces, Utf8ToUtf16(resource->text()));
}
