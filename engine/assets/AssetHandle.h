#pragma once
// Handles of the asset package's asynchronous loads. A handle is a cheap shared reference:
// every copy sees the same load, and releasing through one releases it for all.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

enum class EOperationStatus : std::int32_t { None = 0, Processing = 1, Succeed = 2, Failed = 3 };

struct AssetLoad;

class HandleBase {
 public:
  HandleBase() = default;
  explicit HandleBase(std::shared_ptr<AssetLoad> load) : load_(std::move(load)) {}

  // False for an empty handle and after Release.
  bool IsValid() const;
  bool IsDone() const;
  EOperationStatus Status() const;  // None for an invalid handle
  float Progress() const;
  const std::string& LastError() const;
  // Drops the loaded asset and stops a load still waiting; the handle becomes invalid.
  void Release();

 protected:
  std::shared_ptr<AssetLoad> load_;
};

class AssetHandle : public HandleBase {
 public:
  using HandleBase::HandleBase;

  // The loaded asset when it is of exactly type T; null when there is none or it is another type.
  template <class T>
  std::shared_ptr<T> AssetObject() const {
    const std::type_info* type = AssetType();
    if (!type || *type != typeid(T)) return nullptr;
    return std::static_pointer_cast<T>(AssetPointer());
  }
  bool HasAsset() const { return AssetType() != nullptr; }
  // The asset's name (its file name without extensions); empty when there is no asset.
  std::string AssetName() const;
  // Completes the load now, in this call.
  void WaitForAsyncComplete();

 private:
  const std::type_info* AssetType() const;
  std::shared_ptr<void> AssetPointer() const;
};

}  // namespace engine
