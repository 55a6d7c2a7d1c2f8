#pragma once
// After-image trail of a UI image: every m_CreateTime seconds of scaled time a ghost is left at
// the image's local position and fades out over m_DisableTime seconds. Ghosts are drawn by copies
// of the image's object, made beside it under the same parent and reused from frame to frame.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Ptr.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/Prefab.h"
#include "engine/ui/Image.h"

class ImageGhost : public engine::MonoBehaviour {
 public:
  class GhostElem {
   public:
    GhostElem() = default;
    GhostElem(float curValue, engine::Vector3 position) : m_CurValue(curValue), m_Pos(position) {}
    float m_CurValue = 0;  // remaining life and alpha, 1 down to 0
    engine::Vector3 m_Pos;
  };

  std::string_view TypeName() const override { return "ImageGhost"; }
  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  // Destroys the copies' objects and forgets every ghost: no later frame reaches a dead image,
  // and enabling the component again starts a new trail.
  void OnDisable() override;

  // Tops curList up to needNum components of type T, each on a new copy of `templateObject`
  // attached under parentTrans; the copies' own ImageGhost is destroyed so that copies leave no
  // trail. Always returns null.
  template <class T>
  T* AddInstantiate(std::vector<engine::Ptr<T>>& curList, engine::GameObject* templateObject,
                    engine::Transform* parentTrans, int needNum);

  static void SetParent(engine::Transform* childTran, engine::Transform* parentTran, bool isRectTransformZero,
                        bool isRotationZero);

  engine::Ptr<engine::Image> m_MyImage;
  float m_CreateTime = 0.1f;
  float m_DisableTime = 0.4f;
  bool m_IsSpawn = false;

  // The live ghosts, oldest first.
  const std::vector<GhostElem>& ghosts() const { return m_ghostDataList; }

 private:
  void Age(float deltaTime);
  void Spawn(float deltaTime);
  void Draw();

  engine::Ptr<engine::Transform> m_MyTrans;
  std::optional<float> m_curOffset = 0.0f;
  std::vector<GhostElem> m_ghostDataList;
  std::vector<engine::Ptr<engine::Image>> m_ghostImageList;
  bool m_loggedNoImage = false;
};

template <class T>
T* ImageGhost::AddInstantiate(std::vector<engine::Ptr<T>>& curList, engine::GameObject* templateObject,
                              engine::Transform* parentTrans, int needNum) {
  if (!templateObject) return nullptr;
  while (static_cast<int>(curList.size()) < needNum) {
    engine::GameObject* copy = engine::Instantiate(templateObject);
    if (!copy) return nullptr;
    SetParent(copy->transform(), parentTrans, false, true);
    curList.emplace_back(copy->GetComponent<T>());
    if (auto* ghost = copy->GetComponent<ImageGhost>()) engine::Object::Destroy(ghost);
  }
  return nullptr;
}
