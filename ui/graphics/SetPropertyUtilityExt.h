#pragma once
// Set-if-changed helpers: each stores the new value and returns true only when it differs from
// the current one.
#include <concepts>
#include <memory>

#include "engine/math/Color.h"

struct SetPropertyUtilityExt {
  // Equal only when all four components are exactly equal.
  static bool SetColor(engine::Color& currentValue, engine::Color newValue) {
    if (currentValue.r == newValue.r && currentValue.g == newValue.g && currentValue.b == newValue.b &&
        currentValue.a == newValue.a)
      return false;
    currentValue = newValue;
    return true;
  }

  // Values: the type's own equality.
  template <class T>
  static bool SetStruct(T& currentValue, T newValue) {
    if (currentValue == newValue) return false;
    currentValue = std::move(newValue);
    return true;
  }

  // Objects: unchanged when both are unset or the current one equals the new one (its equality
  // operator when it has one, else identity). An unset current value never asks for equality.
  template <class T>
  static bool SetClass(std::shared_ptr<T>& currentValue, std::shared_ptr<T> newValue) {
    if (!currentValue && !newValue) return false;
    if (currentValue && newValue) {
      if constexpr (std::equality_comparable<T>) {
        if (*currentValue == *newValue) return false;
      } else if (currentValue == newValue) {
        return false;
      }
    }
    currentValue = std::move(newValue);
    return true;
  }
};
