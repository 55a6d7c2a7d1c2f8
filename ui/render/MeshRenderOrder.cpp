/*
 * Copies the two serialized sorting settings onto the object's mesh renderer, through one Apply
 * shared by creation and editor validation.
 */
#include "ui/render/MeshRenderOrder.h"

#include "engine/base/Debug.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

static const bool kMeshRenderOrderRegistered = engine::ComponentRegistry::Register<MeshRenderOrder>("MeshRenderOrder");

void MeshRenderOrder::VisitFields(engine::FieldVisitor& v) {
  v.Field("SortingLayerId", SortingLayerId);
  v.Field("SortingOrder", SortingOrder);
}

void MeshRenderOrder::Awake() {
  renderer = GetComponent<engine::MeshRenderer>();
  Apply();
}

void MeshRenderOrder::OnValidate() { Apply(); }

// Awake is the one place that fills renderer, and does so before calling this; with a null
// renderer the error is logged and no sorting value is written.
void MeshRenderOrder::Apply() {
  engine::MeshRenderer* r = renderer.get();
  if (!r) {
    engine::Debug::LogError("MeshRenderOrder: no mesh renderer on '" + gameObject()->name() + "'");
    return;
  }
  r->sortingLayerID = SortingLayerId;
  r->sortingOrder = SortingOrder;
}
