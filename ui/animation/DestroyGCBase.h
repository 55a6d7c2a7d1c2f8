#pragma once
// Base of effect objects that end by themselves: the object's name and transform, a callback
// for when it goes, and whether its one-shot play has ended.
#include <functional>
#include <string>

#include "engine/base/Ptr.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"

class DestroyGCBase : public engine::MonoBehaviour {
 public:
  using ReleaseCallback = std::function<void()>;

  std::string_view TypeName() const override { return "DestroyGCBase"; }
  virtual void Init(std::string myName, ReleaseCallback releaseCallback);
  bool IsOver() const { return mIsEnd; }

  engine::Ptr<engine::Transform> MyTrans;

 protected:
  ReleaseCallback mReleaseCallback;
  std::string mMyName;
  bool mIsEnd = false;
};
