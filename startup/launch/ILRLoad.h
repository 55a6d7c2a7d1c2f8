#pragma once
// Entry of the hot-update loader's road: decides between the fallback entry, the unencrypted
// shipped module and the version check.
class ILRBridge;

class ILRLoad {
 public:
  static ILRLoad& Instance();
  void Init(ILRBridge* bridge);

 private:
  ILRLoad() = default;
};
