/*
 * Answers questions about a shared AssetLoad for its handles, with neutral values once the load is
 * absent or released.
 */
#include "engine/assets/AssetHandle.h"

#include "engine/assets/AssetLoad.h"

namespace engine {
namespace {
// LastError returns a reference, so the empty text needs a lasting object.
const std::string kNoError;
}

bool HandleBase::IsValid() const { return load_ && !load_->released; }

bool HandleBase::IsDone() const {
  return IsValid() && (load_->status == EOperationStatus::Succeed || load_->status == EOperationStatus::Failed);
}

EOperationStatus HandleBase::Status() const { return IsValid() ? load_->status : EOperationStatus::None; }

float HandleBase::Progress() const { return IsValid() ? load_->progress : 0.0f; }

const std::string& HandleBase::LastError() const { return IsValid() ? load_->lastError : kNoError; }

void HandleBase::Release() {
  if (!IsValid()) return;
  // Other copies still hold the load; the flag makes them invalid too and makes a later Run return
  // at once.
  load_->released = true;
  load_->asset.reset();
  load_->assetType = nullptr;
  load_.reset();
}

std::string AssetHandle::AssetName() const { return HasAsset() ? load_->assetName : std::string(); }

const std::type_info* AssetHandle::AssetType() const { return IsValid() ? load_->assetType : nullptr; }

std::shared_ptr<void> AssetHandle::AssetPointer() const { return IsValid() ? load_->asset : nullptr; }

void AssetHandle::WaitForAsyncComplete() {
  // Run works synchronously, so the load has succeeded or failed when it returns.
  if (IsValid() && load_->status == EOperationStatus::Processing) load_->Run();
}

}  // namespace engine
