#pragma once
// Sprites cut from one texture, as an editor's texture import lists them. The sheet of texture
// Resources/<path>.png is Resources/<path>.sprites.json:
//   {"sprites": [{"name": "0", "rect": [0, 0, 16, 24], "pivot": [0.5, 0.5],
//                 "border": [0, 0, 0, 0], "pixelsPerUnit": 100}]}
// ("pivot", "border" and "pixelsPerUnit" may be left out). A sprite of a sheet is referred to as
// "<texture path>#<sprite name>".
#include <memory>
#include <string_view>

#include "engine/base/Result.h"
#include "engine/render/Sprite.h"

namespace engine {

// The sprite `name` of the sheet of `texturePath`, on that texture; an error names the sheet and
// what is wrong (no sheet, no such sprite, a malformed entry, a texture that does not load).
Result<std::shared_ptr<Sprite>> LoadSheetSprite(std::string_view texturePath, std::string_view name);

}  // namespace engine
