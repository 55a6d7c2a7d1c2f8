/*
 * Computes each frame's texture offset from scratch out of the time elapsed since Start, so
 * nothing accumulates between frames; the slot is looked up anew each time, and a missing renderer
 * or material skips the frame.
 */
#include "ui/effects/UVscroll.h"

#include <string>

#include "engine/base/Debug.h"
#include "engine/loop/Time.h"
#include "engine/render/Material.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

static const bool kUVscrollRegistered = engine::ComponentRegistry::Register<UVscroll>("UVscroll");

void UVscroll::VisitFields(engine::FieldVisitor& v) {
  v.Field("materialId", materialId);
  v.Field("scrollSpeedX", scrollSpeedX);
  v.Field("scrollSpeedY", scrollSpeedY);
}

void UVscroll::Start() {
  rend = GetComponent<engine::Renderer>();
  startTime_ = engine::Time::timeAsDouble();
}

void UVscroll::Update() {
  engine::Renderer* r = rend.get();
  if (!r) {
    if (!reported_) engine::Debug::LogError("UVscroll: no renderer on '" + gameObject()->name() + "'");
    reported_ = true;
    return;
  }
  const auto& materials = r->materials();
  if (materialId < 0 || static_cast<std::size_t>(materialId) >= materials.size() || !materials[materialId]) {
    if (!reported_)
      engine::Debug::LogError("UVscroll: '" + gameObject()->name() + "' has no material " + std::to_string(materialId) +
                              " (it has " + std::to_string(materials.size()) + ")");
    reported_ = true;
    return;
  }
  // Re-arms the error, so a slot that goes missing again later is reported once more.
  reported_ = false;
  // Subtracting in double before narrowing keeps the fraction exact while the clock grows large.
  // Three seconds at speed 0.5 give an offset of 1.5.
  const float t = static_cast<float>(engine::Time::timeAsDouble() - startTime_);
  materials[static_cast<std::size_t>(materialId)]->SetMainTextureOffset({t * scrollSpeedX, t * scrollSpeedY});
}
