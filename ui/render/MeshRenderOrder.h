#pragma once
// Gives the mesh renderer of its own object a fixed sorting layer and order when created, and
// again whenever the editor validates its settings.
#include <string_view>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/MonoBehaviour.h"

class MeshRenderOrder : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "MeshRenderOrder"; }
  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnValidate() override;

  int SortingLayerId = 0;
  int SortingOrder = 0;

 private:
  void Apply();
  engine::Ptr<engine::MeshRenderer> renderer;
};
