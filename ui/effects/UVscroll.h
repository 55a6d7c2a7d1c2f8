#pragma once
// Scrolls the main texture of one of its renderer's materials: each frame the offset of
// "_MainTex" is the scaled game time since the component started times the speeds. It changes
// the renderer's own copy of the material, never the shared asset.
#include <string_view>

#include "engine/render/Renderer.h"
#include "engine/scene/MonoBehaviour.h"

class UVscroll : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "UVscroll"; }
  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  int materialId = 0;
  float scrollSpeedX = 0.5f;
  float scrollSpeedY = 0.5f;

 private:
  engine::Ptr<engine::Renderer> rend;
  double startTime_ = 0;
  bool reported_ = false;  // a missing renderer or slot is logged once, not every frame
};
