#pragma once
// Readable class names for log texts.
#include <string>
#include <typeinfo>

namespace core_detail {
// The class's own name without its namespaces ("LoadAssetsByTagOperation<engine::TextAsset>").
std::string ShortTypeName(const std::type_info& type);
}  // namespace core_detail
