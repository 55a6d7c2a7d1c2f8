#pragma once
// Temporary lists for code that runs every frame: a borrowed vector comes back cleared but with
// its capacity, so once warm the borrowers stop allocating. Nested borrowers (a callback that
// reaches the same code again) each get a vector of their own.
#include <utility>
#include <vector>

namespace engine {

template <class T>
class ScratchVectors {
 public:
  class Lease {
   public:
    explicit Lease(ScratchVectors& owner) : owner_(owner) {
      if (!owner.free_.empty()) {
        list_ = std::move(owner.free_.back());
        owner.free_.pop_back();
      }
    }
    ~Lease() {
      list_.clear();
      owner_.free_.push_back(std::move(list_));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    std::vector<T>& operator*() { return list_; }
    std::vector<T>* operator->() { return &list_; }

   private:
    ScratchVectors& owner_;
    std::vector<T> list_;
  };

  Lease Borrow() { return Lease(*this); }

 private:
  std::vector<std::vector<T>> free_;
};

}  // namespace engine
