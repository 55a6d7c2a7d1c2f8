#pragma once
// Deep copies of field values through the document form: the value is written as JSON and read
// back into a fresh value. Lists, maps, structs and owned objects come out new; an owned object
// held in several places stays one shared object in the copy, and cycles are copied as cycles;
// references to engine objects and loaded assets stay as they are (they are not owned).
//   auto copy = engine::FieldCopy::Copy(state);   // state: a struct with VisitFields, a
//                                                  // std::shared_ptr of one, a list or map of them
#include <functional>
#include <string_view>
#include <utility>

#include "engine/scene/FieldVisitor.h"

namespace engine {

// Types the field visitor can read and write as one field.
template <class T>
concept FieldCopyable = requires(FieldVisitor& v, T& value) {
  v.Field(std::string_view(), value);
};

class FieldCopy {
 public:
  // Throws SerializeError naming the field when a value cannot be copied (an owned object of a
  // type derived from its field's, which the copy would slice).
  template <FieldCopyable T>
  static T Copy(const T& source) {
    T& from = const_cast<T&>(source);  // the writer only reads, but visitors take references
    T to{};
    CopyField([&](FieldVisitor& v) { v.Field("value", from); }, [&](FieldVisitor& v) { v.Field("value", to); });
    return to;
  }

  // Writes through `visitSource` and reads the result through `visitTarget`.
  static void CopyField(const std::function<void(FieldVisitor&)>& visitSource,
                        const std::function<void(FieldVisitor&)>& visitTarget);
};

}  // namespace engine
