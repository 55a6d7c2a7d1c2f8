/*
 * Registers the sprite clip asset type with the engine's data assets.
 */
#include "ui/animation/SpriteAnimationAsset.h"

ENGINE_REGISTER_DATA_ASSET(SpriteAnimationAsset);
