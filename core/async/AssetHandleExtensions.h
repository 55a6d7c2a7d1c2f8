#pragma once
// Small helpers over the asset package's handles.
#include "engine/assets/AssetHandle.h"

class AssetOperationHandleExtension {
 public:
  // Completes the handle's load now and gives the same handle back.
  static engine::AssetHandle& WaitForAsyncOperationComplete(engine::AssetHandle& handle) {
    handle.WaitForAsyncComplete();
    return handle;
  }
};

class HandleBaseExtension {
 public:
  // Done and succeeded.
  static bool IsSucceed(const engine::HandleBase& handle) {
    return handle.IsDone() && handle.Status() == engine::EOperationStatus::Succeed;
  }
};
