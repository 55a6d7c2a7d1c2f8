/*
 * Loads a text resource by folder and name; an empty folder adds no leading slash.
 */
#include "core/TUtilityBase.h"

std::shared_ptr<engine::TextAsset> TUtilityBase::LoadResourceFile(const std::string& folderDir, const std::string& fileName) {
  std::string path = folderDir.empty() ? fileName : folderDir + "/" + fileName;
  return engine::Resources::LoadText(path);
}
