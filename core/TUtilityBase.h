#pragma once
#include <memory>
#include <string>

#include "engine/app/Resources.h"

class TUtilityBase {
 public:
  // The resource `fileName` of the resource folder `folderDir`, or null.
  static std::shared_ptr<engine::TextAsset> LoadResourceFile(const std::string& folderDir, const std::string& fileName);
};
