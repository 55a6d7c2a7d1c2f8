#pragma once
// Objects that hold a resource the caller releases explicitly.
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};
