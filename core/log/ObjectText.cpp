/*
 * Defines the constructors that convert UTF-16 text and real numbers once, keeping the reals'
 * values too.
 */
#include "core/log/ObjectText.h"

#include "core/util/TextEncoding.h"

ObjectText::ObjectText(std::u16string_view s) : kind_(Kind::Text), text_(Utf16ToUtf8(s)) {}
ObjectText::ObjectText(float v) : kind_(Kind::Real), text_(FloatToText(v)), real_(v) {}
ObjectText::ObjectText(double v) : kind_(Kind::Real), text_(DoubleToText(v)), real_(v) {}
