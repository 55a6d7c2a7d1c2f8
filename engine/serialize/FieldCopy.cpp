#include "engine/serialize/FieldCopy.h"

#include <nlohmann/json.hpp>

#include "engine/serialize/JsonFieldReader.h"
#include "engine/serialize/JsonFieldWriter.h"
#include "engine/serialize/LiveTable.h"
#include "engine/serialize/SerializeError.h"

namespace engine {
using nlohmann::json;

namespace {

// Every reference and asset is outside the copied value: they go through the live table.
class CopyWriteContext final : public WriteContext {
 public:
  explicit CopyWriteContext(LiveTable& live) : live_(live) {}
  json WriteReference(Object* target) override {
    live_.objects.emplace_back(target);
    return {{"external", live_.objects.size() - 1}};
  }
  json WriteAsset(const AssetSlot& slot) override {
    if (std::shared_ptr<void> asset = slot.Shared()) {
      live_.assets.push_back({std::string(slot.Kind()), std::move(asset)});
      return {{"shared", live_.assets.size() - 1}};
    }
    std::string path = slot.Path();
    return path.empty() ? json(nullptr) : json(path);
  }

 private:
  LiveTable& live_;
};

class CopyReadContext final : public ReadContext {
 public:
  explicit CopyReadContext(const LiveTable& live) : live_(live) {}
  Object* ResolveReference(const json& node, std::string_view what) override {
    auto it = node.find("external");
    if (it == node.end() || !it->is_number_unsigned() || it->get<std::size_t>() >= live_.objects.size())
      throw SerializeError(std::string(what) + ": not a reference of this copy");
    return live_.objects[it->get<std::size_t>()].get();
  }
  std::shared_ptr<void> ResolveSharedAsset(const json& node, std::string_view kind, std::string_view what) override {
    auto it = node.find("shared");
    if (it == node.end() || !it->is_number_unsigned() || it->get<std::size_t>() >= live_.assets.size())
      throw SerializeError(std::string(what) + ": not an asset of this copy");
    const auto& entry = live_.assets[it->get<std::size_t>()];
    if (entry.kind != kind) throw SerializeError(std::string(what) + ": the asset is a " + entry.kind);
    return entry.asset;
  }

 private:
  const LiveTable& live_;
};

}  // namespace

void FieldCopy::CopyField(const std::function<void(FieldVisitor&)>& visitSource,
                          const std::function<void(FieldVisitor&)>& visitTarget) {
  LiveTable live;
  json document = json::object();
  CopyWriteContext writeContext(live);
  JsonFieldWriter writer(document, writeContext);
  visitSource(writer);
  CopyReadContext readContext(live);
  JsonFieldReader reader(document, readContext, "copy");
  visitTarget(reader);
}

}  // namespace engine
