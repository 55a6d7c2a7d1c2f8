#include "core/util/GameTools.h"

#include "engine/scene/Transform.h"
#include "engine/serialize/Prefab.h"

engine::GameObject* GameTools::AddChild(engine::Transform* parent, engine::GameObject* templ) {
  engine::GameObject* copy = engine::Instantiate(templ);
  if (!copy) return nullptr;
  if (parent) {
    copy->transform()->SetParent(parent, false);
    copy->SetLayer(parent->gameObject()->layer());
  }
  copy->SetActive(true);
  return copy;
}
