#pragma once
// The default text form of floating-point numbers, one for the whole tree: what a number shows
// when it is logged, formatted with "{0}" or turned into a folder name (140 -> "140",
// 1.5 -> "1.5").
#include <string>

namespace engine {

// Shortest digits that read back to the same value, positional while the decimal exponent X of the
// leading digit is in -5 < X < P (P = 7 for float, 15 for double), the exponent form otherwise:
// "1.5", "100000", "0.0001", "1E+07" (float), "1E-05", "NaN", "Infinity", "-Infinity".
std::string FloatToText(float v);
std::string DoubleToText(double v);

}  // namespace engine
