#pragma once
// Utilities of the game code: resource loading, guarded lookups in JSON tables, deep copies.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "core/util/Exceptions.h"
#include "core/util/TypeNames.h"
#include "engine/app/Resources.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/serialize/FieldCopy.h"
#include "engine/serialize/SerializeError.h"

namespace tutility_detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// Values a copy cannot tell from the original: returned as they are.
template <class T>
concept PlainValue = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
    std::is_same_v<T, engine::Vector2> || std::is_same_v<T, engine::Vector3> || std::is_same_v<T, engine::Vector4> ||
    std::is_same_v<T, engine::Color> || std::is_same_v<T, engine::Color32> || std::is_same_v<T, engine::Quaternion> ||
    std::is_same_v<T, engine::Rect>;
}  // namespace tutility_detail

class TUtilityBase {
 public:
  // The resource `fileName` of the resource folder `folderDir`, or null.
  static std::shared_ptr<engine::TextAsset> LoadResourceFile(const std::string& folderDir, const std::string& fileName);

  // The array under `keyName` of the table `ht` (a JSON object), or null when the key is absent
  // or holds null. An absent table or an entry of another kind is logged through TDebug.LogError
  // and gives null.
  static nlohmann::json* TryGetValueArr(nlohmann::json* ht, std::string_view keyName);
  // The table (JSON object) under `keyName`, or null when absent or null. On an error null is
  // returned, and with `debugError` the error is logged: "<message> | key: <keyName>".
  static nlohmann::json* TryGetValueHash(nlohmann::json* ht, std::string_view keyName, bool debugError);

  // A copy sharing no list, map or owned object with `obj`. Plain values and strings (and null
  // pointers) come back as they are; structs with VisitFields, shared pointers to them and lists
  // or maps of them are copied field by field through the scene serialisation (owned objects
  // held twice stay shared in the copy, cycles are copied; engine objects and assets that the
  // fields reference stay the same objects). A value that cannot be copied whole throws
  // NotSupportedException; a type without declared fields does not compile.
  template <class T>
  static T DeepCopy(const T& obj) {
    if constexpr (tutility_detail::PlainValue<T>) {
      return obj;
    } else {
      static_assert(engine::FieldCopyable<T>,
                    "DeepCopy needs a type whose fields are declared with VisitFields (or a list, map or "
                    "shared pointer of one)");
      if constexpr (tutility_detail::IsSharedPtr<T>::value) {
        if (!obj) return obj;
      }
      try {
        return engine::FieldCopy::Copy(obj);
      } catch (const engine::SerializeError& e) {
        throw NotSupportedException("DeepCopy of " + core_detail::ShortTypeName(typeid(T)) + " failed: " + e.what());
      }
    }
  }
};
