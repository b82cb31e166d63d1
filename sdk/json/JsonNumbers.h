// Number texts of the SDK, independent of the process locale: the shortest text that reads back
// to the same float or double, with '.' as the decimal point (2 as "2", 0.5 as "0.5"; very large
// or small magnitudes use exponent notation with a point in the mantissa, such as "1.0e+20", so
// the SDK reader reads them back as floats). Thread-safe.
#pragma once

#include <string>

namespace RdmNS {

std::string ShortestFloatText(float value);
std::string ShortestDoubleText(double value);

}  // namespace RdmNS
