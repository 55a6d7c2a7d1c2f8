/*
 * Turns an asset path into the bytes of a ZIP entry, opening the package on the first accepted
 * path and reusing it afterwards.
 */
#include "engine/android/ApkAssets.h"

#include "engine/archive/EntryPath.h"

namespace engine {

Result<std::vector<std::uint8_t>> ApkAssets::Read(std::string_view path) {
  auto fail = [](std::string why) { return Error(std::move(why)); };
  const EntryPath checked = CheckEntryName(path);
  if (checked.status != EntryPathStatus::Ok || checked.endsWithSeparator) {
    return fail("not an asset path: \"" + std::string(path) + "\"");
  }
  if (!opened_) {
    if (apkPath_.empty()) return fail("no application package");
    archive_ = ZipArchive::OpenFile(apkPath_);
    // A failed open leaves this false, so the next read tries the package again.
    opened_ = archive_.isOpen();
    if (!opened_) return fail(archive_.error());
  }
  const auto index = archive_.Find(std::string(kAssetsFolder) + checked.relative);
  if (!index) return fail("no asset \"" + checked.relative + "\"");
  return archive_.ReadEntry(*index);
}

}  // namespace engine
