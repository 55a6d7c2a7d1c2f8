/*
 * Draws a fading trail of image copies behind an object. Each Update ages the recorded positions,
 * may record a new one, and then shows the records through a list of images matched by index.
 * Aging comes before spawning, so a new ghost is first drawn at its full value of 1.
 */
#include "ui/effects/ImageGhost.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"

ENGINE_REGISTER_COMPONENT(ImageGhost);

void ImageGhost::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_MyImage", m_MyImage);
  v.Field("m_CreateTime", m_CreateTime);
  v.Field("m_DisableTime", m_DisableTime);
  v.Field("m_IsSpawn", m_IsSpawn);
}

void ImageGhost::Start() {
  if (!m_MyImage) m_MyImage = gameObject()->GetComponent<engine::Image>();
  m_MyTrans = transform();
}

void ImageGhost::Update() {
  const float dt = engine::Time::deltaTime();
  Age(dt);
  Spawn(dt);
  Draw();
}

void ImageGhost::Age(float deltaTime) {
  // A fade time of 0 or less (or NaN) would give every ghost a value that never falls below 0
  // (0 / 0) or one past any bound: such ghosts are gone at once.
  if (!(m_DisableTime > 0)) {
    m_ghostDataList.clear();
    return;
  }
  // Values fall from 1 to 0 over m_DisableTime seconds: with 0.5, a frame of 0.05 takes off 0.1,
  // so a ghost lasts about ten frames.
  const float step = deltaTime / m_DisableTime;
  for (std::size_t i = 0; i < m_ghostDataList.size();) {
    m_ghostDataList[i].m_CurValue -= step;
    if (m_ghostDataList[i].m_CurValue <= 0) {
      // The index stays put after an erase, because the next ghost moves into this slot.
      m_ghostDataList.erase(m_ghostDataList.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void ImageGhost::Spawn(float deltaTime) {
  // An empty offset means no spawning, unlike 0, which is a count that has just begun.
  if (!m_curOffset) return;
  *m_curOffset += deltaTime;
  // At most one ghost is added per frame and the surplus time is kept: with m_CreateTime at 0.1,
  // an offset of 0.13 spawns and leaves 0.03.
  if (*m_curOffset > m_CreateTime) {
    *m_curOffset -= m_CreateTime;
    if (m_MyTrans) m_ghostDataList.emplace_back(1.0f, m_MyTrans->localPosition());
  }
}

void ImageGhost::Draw() {
  if (!m_MyImage || !m_MyTrans) {
    // Draw runs on each Update, so the flag limits this error to a single log entry.
    if (!m_loggedNoImage) engine::Debug::LogError("ImageGhost: no image to trail on '" + gameObject()->name() + "'");
    m_loggedNoImage = true;
    return;
  }
  // Copies destroyed from outside leave their slots; new ones take their place.
  std::erase_if(m_ghostImageList, [](const engine::Ptr<engine::Image>& image) { return !image; });
  AddInstantiate(m_ghostImageList, m_MyImage->gameObject(), m_MyTrans->parent(),
                 static_cast<int>(m_ghostDataList.size()));
  for (std::size_t i = 0; i < m_ghostImageList.size(); ++i) {
    engine::Image* image = m_ghostImageList[i];
    if (!image) continue;
    // Ghosts shift to lower slots when an older one is erased, so alpha and position are written
    // anew each time. Images beyond the last ghost are hidden rather than destroyed, ready for
    // reuse.
    if (i < m_ghostDataList.size()) {
      const GhostElem& ghost = m_ghostDataList[i];
      image->gameObject()->SetActive(true);
      engine::Color color = image->color();
      color.a = ghost.m_CurValue;
      image->SetColor(color);
      image->transform()->SetLocalPosition(ghost.m_Pos);
    } else {
      image->gameObject()->SetActive(false);
    }
  }
}

void ImageGhost::OnDisable() {
  // Draw no longer runs while disabled, so copies left alive could stay visible at their last
  // alpha.
  for (const auto& image : m_ghostImageList)
    if (image) engine::Object::Destroy(image->gameObject());
  m_ghostImageList.clear();
  m_ghostDataList.clear();
  m_curOffset = 0.0f;
}

void ImageGhost::SetParent(engine::Transform* childTran, engine::Transform* parentTran, bool isRectTransformZero,
                           bool isRotationZero) {
  if (!childTran) return;
  // Reparenting comes first because the local values set below are relative to the new parent.
  childTran->SetParent(parentTran);
  childTran->SetLocalPosition({0, 0, 0});
  childTran->SetLocalScale({1, 1, 1});
  if (isRotationZero) childTran->SetLocalRotation(engine::Quaternion::identity());
  if (isRectTransformZero) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(childTran)) {
      rect->SetLocalPosition({0, 0, 0});
      rect->SetSizeDelta({0, 0});
    }
  }
}
