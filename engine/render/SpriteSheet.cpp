/*
 * Finds one named sprite in the JSON sheet that belongs to a texture and builds it on that
 * texture. The text is parsed into a JSON tree, a field reader fills plain structs through their
 * VisitFields, and the entry with the requested name goes to Sprite::Create. The sheet is parsed
 * again on each call, and failures come back as a Result error.
 */
#include "engine/render/SpriteSheet.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Resources.h"
#include "engine/render/RenderAssets.h"
#include "engine/serialize/JsonFieldReader.h"
#include "engine/serialize/SerializeError.h"

namespace engine {
namespace {

using json = nlohmann::json;

struct SheetEntry {
  std::string name;
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};
  Vector4 border;
  float pixelsPerUnit = 100.0f;
  void VisitFields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("rect", rect);
    v.Field("pivot", pivot);
    v.Field("border", border);
    v.Field("pixelsPerUnit", pixelsPerUnit);
  }
};

struct Sheet {
  std::vector<SheetEntry> sprites;
  void VisitFields(FieldVisitor& v) { v.Field("sprites", sprites); }
};

// Both hooks throw because a sheet's fields are plain values; LoadSheetSprite catches the
// SerializeError and returns its text.
class SheetReadContext final : public ReadContext {
 public:
  Object* ResolveReference(const json&, std::string_view what) override {
    throw SerializeError(std::string(what) + ": a sprite sheet holds no references");
  }
  std::shared_ptr<void> ResolveSharedAsset(const json&, std::string_view, std::string_view what) override {
    throw SerializeError(std::string(what) + ": a sprite sheet holds no assets");
  }
};

}  // namespace

Result<std::shared_ptr<Sprite>> LoadSheetSprite(std::string_view texturePath, std::string_view name) {
  const std::string file = std::string(texturePath) + ".sprites.json";
  auto text = Resources::LoadText(std::string(texturePath) + ".sprites");
  if (!text) return Error("sprite sheet '" + file + "' not found");
  // With exceptions turned off, malformed text yields a discarded value, which is not an object,
  // so it ends in the same error as a wrong root type.
  const json document = json::parse(text->text(), nullptr, false);
  if (!document.is_object()) return Error("sprite sheet '" + file + "' is not a JSON object");
  Sheet sheet;
  try {
    SheetReadContext context;
    JsonFieldReader reader(document, context, file);
    // The whole sheet is read before the search, so a SerializeError from one entry also fails a
    // request for another.
    sheet.VisitFields(reader);
  } catch (const SerializeError& e) {
    return Error(e.what());
  }
  for (const SheetEntry& entry : sheet.sprites) {
    // With duplicate names the first entry wins.
    if (entry.name != name) continue;
    auto texture = RenderAssets::LoadTexture(texturePath);
    // A failed load shows up as the shared placeholder, so comparing pointers is enough to detect
    // it.
    if (texture == Texture2D::missingTexture())
      return Error(file + ": texture '" + std::string(texturePath) + "' could not be loaded");
    auto sprite = Sprite::Create(std::move(texture), entry.rect, entry.pivot, entry.pixelsPerUnit, entry.border);
    if (!sprite) return Error(file + ": sprite '" + entry.name + "' does not fit its texture");
    return sprite;
  }
  return Error(file + ": no sprite named '" + std::string(name) + "'");
}

}  // namespace engine
