#pragma once
// Loads every package asset that carries a tag, as one package operation: all loads start in
// the first update, progress counts the finished ones, and the assets are collected in catalog
// order once every load is done. Any failed load or asset of another type fails the whole.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetPackage.h"
#include "engine/base/Debug.h"

template <class TObject>
class LoadAssetsByTagOperation : public engine::GameAsyncOperation {
 public:
  enum class ESteps : std::int32_t { None = 0, LoadAssets = 1, CheckResult = 2, Done = 3 };

  explicit LoadAssetsByTagOperation(std::string tag) : _tag(std::move(tag)) {}

  // The assets in catalog order; complete only after success, empty after a failure.
  const std::vector<std::shared_ptr<TObject>>& AssetObjects() const { return _assetObjects; }

  // Releases every load through the package and forgets the handles; AssetObjects stays.
  void ReleaseHandle() {
    for (auto& handle : _handles) handle.Release();
    _handles.clear();
  }

 protected:
  void OnStart() override { _steps = ESteps::LoadAssets; }

  void OnUpdate() override {
    if (_steps == ESteps::None || _steps == ESteps::Done) return;
    if (_steps == ESteps::LoadAssets) {
      engine::AssetPackage& package = engine::AssetPackage::Current();
      std::vector<engine::AssetInfo> infos = package.GetAssetInfos(_tag);
      _handles.clear();
      _handles.reserve(infos.size());
      for (const auto& info : infos) _handles.push_back(package.LoadAssetAsync(info, 0));
      _steps = ESteps::CheckResult;
    }
    if (_steps == ESteps::CheckResult) {
      std::size_t doneCount = 0;
      for (const auto& handle : _handles) {
        if (!handle.IsDone()) break;
        ++doneCount;
      }
      if (doneCount < _handles.size()) {
        SetProgress(static_cast<float>(doneCount) / static_cast<float>(_handles.size()));
        return;
      }
      _assetObjects.clear();
      _assetObjects.reserve(_handles.size());
      for (const auto& handle : _handles) {
        if (handle.Status() != engine::EOperationStatus::Succeed) {
          std::string error = handle.LastError();
          engine::Debug::LogError(error);
          return SetFinish(false, std::move(error));
        }
        std::shared_ptr<TObject> asset = handle.template AssetObject<TObject>();
        if (!asset) {
          std::string error = "资源类型转换失败：" + handle.AssetName();
          engine::Debug::LogError(error);
          return SetFinish(false, std::move(error));
        }
        _assetObjects.push_back(std::move(asset));
      }
      SetFinish(true, "");
    }
  }

  void OnAbort() override {}

 private:
  void SetFinish(bool succeed, std::string error) {
    if (!succeed) _assetObjects.clear();
    SetError(std::move(error));
    SetStatus(succeed ? engine::EOperationStatus::Succeed : engine::EOperationStatus::Failed);
    _steps = ESteps::Done;
  }

  const std::string _tag;
  ESteps _steps = ESteps::None;
  std::vector<engine::AssetHandle> _handles;
  std::vector<std::shared_ptr<TObject>> _assetObjects;
};
