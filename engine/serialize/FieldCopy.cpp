/*
 * Copies a value by writing it to an in-memory JSON document and reading that into the target.
 * References and loaded assets travel beside the document in a LiveTable, and CopyReadContext
 * turns their indices back into the same pointers.
 */
#include "engine/serialize/FieldCopy.h"

#include <nlohmann/json.hpp>

#include "engine/serialize/DocumentWriter.h"
#include "engine/serialize/JsonFieldReader.h"
#include "engine/serialize/LiveTable.h"
#include "engine/serialize/SerializeError.h"

namespace engine {
using nlohmann::json;

namespace {

// A copied value owns none of its references and assets: they come back from the live table.
class CopyReadContext final : public ReadContext {
 public:
  explicit CopyReadContext(const LiveTable& live) : live_(live) {}
  Object* ResolveReference(const json& node, std::string_view what) override {
    auto it = node.find("external");
    if (it == node.end() || !it->is_number_unsigned() || it->get<std::size_t>() >= live_.objects.size())
      throw SerializeError(std::string(what) + ": not a reference of this copy");
    // Null when the object is gone; the reader then passes null to the slot, where DocumentBuilder
    // would throw.
    return live_.objects[it->get<std::size_t>()].get();
  }
  std::shared_ptr<void> ResolveSharedAsset(const json& node, std::string_view kind, std::string_view what) override {
    auto it = node.find("shared");
    if (it == node.end() || !it->is_number_unsigned() || it->get<std::size_t>() >= live_.assets.size())
      throw SerializeError(std::string(what) + ": not an asset of this copy");
    const auto& entry = live_.assets[it->get<std::size_t>()];
    // The asset travels as a void pointer, so its kind is compared before it is handed out.
    if (entry.kind != kind) throw SerializeError(std::string(what) + ": the asset is a " + entry.kind);
    return entry.asset;
  }

 private:
  const LiveTable& live_;
};

}  // namespace

// The source visit must finish first, as it fills both the document and the table. Both visitors
// must use the same field names: a name the reader does not find leaves the target untouched.
void FieldCopy::CopyField(const std::function<void(FieldVisitor&)>& visitSource,
                          const std::function<void(FieldVisitor&)>& visitTarget) {
  LiveTable live;
  json document = json::object();
  // With no hierarchy written, every reference and asset goes into the live table.
  DocumentWriter writeContext(live);
  JsonFieldWriter writer(document, writeContext);
  visitSource(writer);
  CopyReadContext readContext(live);
  JsonFieldReader reader(document, readContext, "copy");
  visitTarget(reader);
}

}  // namespace engine
