/*
 * Registers the component; Init stores its transform, name and release callback without calling
 * the callback.
 */
#include "ui/animation/DestroyGCBase.h"

#include "engine/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(DestroyGCBase);

void DestroyGCBase::Init(std::string myName, ReleaseCallback releaseCallback) {
  MyTrans = engine::Ptr<engine::Transform>(transform());
  mMyName = std::move(myName);
  mReleaseCallback = std::move(releaseCallback);
}
