#pragma once
// What a component of the render layer is built from: a behaviour on a scene object, its editor
// fields and its type registration. Subsystems that reach the engine only through its render
// layer (the watermark's camera post-process) write their components on this header.
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
