#pragma once

// The clause that names a gradient contour and its parameters in the
// summaries of contour-based effects ("Linear, Angle 90, Repeat Style
// Sawtooth, Repeat Count 2.5"), and the names of contour types and repeat
// styles. Translated in the context "QObject".

#include <QString>

#include <cstdint>

class ContourParameters;

namespace TextUtils {

// 0 "Linear" .. 6 "Bilinear"; empty for any other type.
QString contourTypeName(std::uint32_t type);
// 0 "None", 1 "Sawtooth", 2 "Triangle"; empty for any other style.
QString contourRepeatName(std::uint32_t style);
QString contourDescription(const ContourParameters& contour);

} // namespace TextUtils
