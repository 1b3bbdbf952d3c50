#include "text_utils/contour_description.h"

#include "model/programming/contour_parameters.h"

#include <QCoreApplication>

#include <charconv>
#include <iterator>

namespace TextUtils {

namespace {

QString tr(const char* text, const char* disambiguation = nullptr)
{
    return QCoreApplication::translate("QObject", text, disambiguation);
}

// The 16.16 repeat count in single precision, in the shortest general
// notation that reads back as the same float ("2.5", "3", "1.5258789e-05").
QString repeatCount(std::uint32_t count)
{
    char text[32];
    const auto [end, error] =
        std::to_chars(std::begin(text), std::end(text), static_cast<float>(count) / 65536.0f, std::chars_format::general);
    return QString::fromLatin1(text, end - text);
}

} // namespace

QString contourTypeName(std::uint32_t type)
{
    static const char* const names[] = {QT_TRANSLATE_NOOP("QObject", "Linear"),
                                        QT_TRANSLATE_NOOP("QObject", "Radial"),
                                        QT_TRANSLATE_NOOP("QObject", "Conical"),
                                        QT_TRANSLATE_NOOP("QObject", "Square"),
                                        QT_TRANSLATE_NOOP("QObject", "Noise"),
                                        QT_TRANSLATE_NOOP("QObject", "Perlin Noise"),
                                        QT_TRANSLATE_NOOP("QObject", "Bilinear")};
    return type < std::size(names) ? tr(names[type], "Contour type") : QString();
}

QString contourRepeatName(std::uint32_t style)
{
    static const char* const names[] = {QT_TRANSLATE_NOOP("QObject", "None"),
                                        QT_TRANSLATE_NOOP("QObject", "Sawtooth"),
                                        QT_TRANSLATE_NOOP("QObject", "Triangle")};
    return style < std::size(names) ? tr(names[style], "Contour repeat") : QString();
}

QString contourDescription(const ContourParameters& contour)
{
    QString text = contourTypeName(contour.type);
    auto addRepeatCount = [&] {
        if (contour.repeatStyle != ContourParameters::RepeatNone)
            text = (text + tr(", Repeat Count %1")).arg(repeatCount(contour.repeatCount));
    };
    switch (contour.type) {
    case ContourParameters::Linear:
    case ContourParameters::Conical:
    case ContourParameters::Bilinear:
        text = (text + tr(", Angle %1, Repeat Style %2")).arg(contour.angle).arg(contourRepeatName(contour.repeatStyle));
        addRepeatCount();
        break;
    case ContourParameters::Radial:
    case ContourParameters::Square:
        text = (text + tr(", Repeat Style %1")).arg(contourRepeatName(contour.repeatStyle));
        addRepeatCount();
        break;
    case ContourParameters::Noise:
        text = (text + tr(", Seed %1")).arg(contour.seed);
        break;
    case ContourParameters::PerlinNoise:
        text = (text + tr(", X Scale %1, Y Scale %2, Depth %3, Seed %4"))
                   .arg(contour.xScale)
                   .arg(contour.yScale)
                   .arg(contour.depth)
                   .arg(contour.seed);
        break;
    default:
        break;
    }
    return text;
}

} // namespace TextUtils
