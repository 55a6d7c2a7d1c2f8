#include "core/view/UIViewBase.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(UIViewBase);
ENGINE_REGISTER_COMPONENT(ValueViewBase);

namespace {
// The first entry of each name wins; later duplicates are reported and skipped.
template <class Item, class Value>
void IndexByName(const std::vector<Item>& items, Value Item::*value, std::unordered_map<std::string, Value>& dict) {
  for (const Item& item : items) {
    if (dict.contains(item.Name)) {
      TDebug::LogErrorFormat("ViewObj有重复的Name:{0}", item.Name);
      continue;
    }
    dict.emplace(item.Name, item.*value);
  }
}
}  // namespace

void UIViewBase::InitObjDic() { IndexByName(ObjList, &ViewBindItem::Obj, mObjDic.emplace()); }

void ValueViewBase::InitObjDic() { IndexByName(ObjList, &ViewValueItem::Val, mObjDic.emplace()); }

const std::string* ValueViewBase::Find(const std::string& nameKey) {
  if (!mObjDic) InitObjDic();
  auto it = mObjDic->find(nameKey);
  if (it == mObjDic->end()) {
    TDebug::LogError(StringFormat::Format("没有绑定此物体:[{0}]", {nameKey}));
    return nullptr;
  }
  return &it->second;
}

namespace {
std::string_view Trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}
}  // namespace

bool ValueViewBase::TryParseInt(std::string_view text, int& out) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  long long value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return false;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(value);
  return true;
}

bool ValueViewBase::TryParseFloat(std::string_view text, float& out) {
  std::string_view s = Trim(text);
  if (s == "Infinity" || s == "+Infinity") {
    out = std::numeric_limits<float>::infinity();
    return true;
  }
  if (s == "-Infinity") {
    out = -std::numeric_limits<float>::infinity();
    return true;
  }
  if (s == "NaN") {
    out = std::numeric_limits<float>::quiet_NaN();
    return true;
  }
  // Only the forms of the standard parser: sign, digits with group separators, a point, an exponent.
  std::string clean;
  bool digits = false, point = false, exponent = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      digits = true;
      clean += c;
    } else if ((c == '+' || c == '-') && (i == 0 || (exponent && (s[i - 1] == 'e' || s[i - 1] == 'E'))))
      clean += c;
    else if (c == ',' && !point && !exponent && digits)
      continue;
    else if (c == '.' && !point && !exponent) {
      point = true;
      clean += c;
    } else if ((c == 'e' || c == 'E') && digits && !exponent) {
      exponent = true;
      clean += c;
    } else
      return false;
  }
  if (!digits) return false;
  errno = 0;
  char* end = nullptr;
  float v = std::strtof(clean.c_str(), &end);
  if (!end || *end != '\0') return false;
  out = v;  // out-of-range values become infinities, as the platform's parser gives them
  return true;
}

int ValueViewBase::Getint(const std::string& nameKey) {
  const std::string* v = Find(nameKey);
  int out = 0;
  return v && TryParseInt(*v, out) ? out : 0;
}

float ValueViewBase::Getfloat(const std::string& nameKey) {
  const std::string* v = Find(nameKey);
  float out = 0;
  return v && TryParseFloat(*v, out) ? out : 0.0f;
}

std::string ValueViewBase::Getstring(const std::string& nameKey) {
  const std::string* v = Find(nameKey);
  return v ? *v : std::string();
}

bool ValueViewBase::Getbool(const std::string& nameKey) {
  const std::string* v = Find(nameKey);
  return v && (*v == "true" || *v == "1");
}
