#include "engine/android/ApkAssets.h"

#include "engine/archive/EntryPath.h"

namespace engine {

std::optional<std::vector<std::uint8_t>> ApkAssets::Read(std::string_view path, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<std::vector<std::uint8_t>> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  const EntryPath checked = CheckEntryName(path);
  if (checked.status != EntryPathStatus::Ok || checked.endsWithSeparator) {
    return fail("not an asset path: \"" + std::string(path) + "\"");
  }
  if (!opened_) {
    if (apkPath_.empty()) return fail("no application package");
    archive_ = ZipArchive::OpenFile(apkPath_);
    opened_ = archive_.isOpen();
    if (!opened_) return fail(archive_.error());
  }
  const auto index = archive_.Find(std::string(kAssetsFolder) + checked.relative);
  if (!index) return fail("no asset \"" + checked.relative + "\"");
  auto bytes = archive_.ReadEntry(*index);
  if (!bytes) return fail(bytes.error());
  return std::move(bytes).value();
}

}  // namespace engine
