#include "model/core/enum_names.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

QString translated(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text);
}

QStringList makeTable(const char* context, std::initializer_list<const char*> texts)
{
    QStringList table;
    table.reserve(qsizetype(texts.size()) + 1);
    for (const char* text : texts)
        table << translated(context, text);
    table << translated(context, "Unknown");
    return table;
}

// The start-up tables, in the order they are filled.
struct StartupTables
{
    QStringList kinds = makeTable("Kind", {
        QT_TRANSLATE_NOOP("Kind", "Intensity"), QT_TRANSLATE_NOOP("Kind", "Position"),
        QT_TRANSLATE_NOOP("Kind", "Colour"), QT_TRANSLATE_NOOP("Kind", "Beam Image"),
        QT_TRANSLATE_NOOP("Kind", "Beam Shape"), QT_TRANSLATE_NOOP("Kind", "Media"),
        QT_TRANSLATE_NOOP("Kind", "Control"), QT_TRANSLATE_NOOP("Kind", "Calculated"),
        QT_TRANSLATE_NOOP("Kind", "DALI"),
    });
    QStringList offsetStyles = makeTable("Offset Style", {
        QT_TRANSLATE_NOOP("Offset Style", "None"), QT_TRANSLATE_NOOP("Offset Style", "Spread"),
        QT_TRANSLATE_NOOP("Offset Style", "Chaser"), QT_TRANSLATE_NOOP("Offset Style", "Once"),
        QT_TRANSLATE_NOOP("Offset Style", "Chaser-Once"),
    });
    QStringList crossfadePaths = makeTable("XFade Path", {
        QT_TRANSLATE_NOOP("XFade Path", "Default"), QT_TRANSLATE_NOOP("XFade Path", "Linear"),
        QT_TRANSLATE_NOOP("XFade Path", "Start"), QT_TRANSLATE_NOOP("XFade Path", "End"),
        QT_TRANSLATE_NOOP("XFade Path", "Braked"), QT_TRANSLATE_NOOP("XFade Path", "Accelerated"),
        QT_TRANSLATE_NOOP("XFade Path", "Damped"), QT_TRANSLATE_NOOP("XFade Path", "Overshoot"),
        QT_TRANSLATE_NOOP("XFade Path", "Col At Start"), QT_TRANSLATE_NOOP("XFade Path", "Col At End"),
        QT_TRANSLATE_NOOP("XFade Path", "Int At Start"), QT_TRANSLATE_NOOP("XFade Path", "Int At End"),
        QT_TRANSLATE_NOOP("XFade Path", "Colour First"), QT_TRANSLATE_NOOP("XFade Path", "Intensity First"),
    });
    QStringList skewDirections = makeTable("Skew Direction", {
        QT_TRANSLATE_NOOP("Skew Direction", "Forwards"), QT_TRANSLATE_NOOP("Skew Direction", "Backwards"),
        QT_TRANSLATE_NOOP("Skew Direction", "In"), QT_TRANSLATE_NOOP("Skew Direction", "Out"),
        QT_TRANSLATE_NOOP("Skew Direction", "Shuffled"),
    });
    QStringList skewTypes = makeTable("Skew Type", {
        QT_TRANSLATE_NOOP("Skew Type", "None"), QT_TRANSLATE_NOOP("Skew Type", "Snaps"),
        QT_TRANSLATE_NOOP("Skew Type", "Individually"), QT_TRANSLATE_NOOP("Skew Type", "Wave"),
        QT_TRANSLATE_NOOP("Skew Type", "Spread"), QT_TRANSLATE_NOOP("Skew Type", "Staggered"),
        QT_TRANSLATE_NOOP("Skew Type", "Multispeed"),
    });
    QStringList skew2DTypes = makeTable("2D Skew Type", {
        QT_TRANSLATE_NOOP("2D Skew Type", "None"), QT_TRANSLATE_NOOP("2D Skew Type", "Wipe"),
        QT_TRANSLATE_NOOP("2D Skew Type", "Iris Open"), QT_TRANSLATE_NOOP("2D Skew Type", "Iris Close"),
        QT_TRANSLATE_NOOP("2D Skew Type", "Radial Wipe (CW)"), QT_TRANSLATE_NOOP("2D Skew Type", "Curtain Open"),
        QT_TRANSLATE_NOOP("2D Skew Type", "Curtain Close"), QT_TRANSLATE_NOOP("2D Skew Type", "Radial Wipe (CCW)"),
    });
    QStringList effectShapes = makeTable("Effect shape name", {
        QT_TRANSLATE_NOOP("Effect shape name", "None"), QT_TRANSLATE_NOOP("Effect shape name", "Sine"),
        QT_TRANSLATE_NOOP("Effect shape name", "Cosine"), QT_TRANSLATE_NOOP("Effect shape name", "Square"),
        QT_TRANSLATE_NOOP("Effect shape name", "Triangle"), QT_TRANSLATE_NOOP("Effect shape name", "Ramp Up"),
        QT_TRANSLATE_NOOP("Effect shape name", "Ramp Down"),
    });
    QStringList dviResolutions = makeTable("DVI Resolution String", {
        QT_TRANSLATE_NOOP("DVI Resolution String", "Auto"), QT_TRANSLATE_NOOP("DVI Resolution String", "1920x1080"),
        QT_TRANSLATE_NOOP("DVI Resolution String", "1600x1200"), QT_TRANSLATE_NOOP("DVI Resolution String", "1280x1024"),
        QT_TRANSLATE_NOOP("DVI Resolution String", "1440x900"), QT_TRANSLATE_NOOP("DVI Resolution String", "1024x768"),
    });
    // Colours are not translated.
    QStringList colourTags{QString(), QStringLiteral("#e18383"), QStringLiteral("#edb283"), QStringLiteral("#f3dd75"),
                           QStringLiteral("#80ca80"), QStringLiteral("#83c2c3"), QStringLiteral("#b47cb4")};
};

// Built on first use, which the reference below makes happen during static
// initialisation: before any translator can be installed, and still safe for a
// caller that runs earlier in another file's static initialisation.
const StartupTables& tables()
{
    static const StartupTables instance;
    return instance;
}

[[maybe_unused]] const StartupTables& g_startupTables = tables();

QString lookup(const QStringList& table, std::uint32_t value)
{
    const auto last = std::uint32_t(table.size() - 1);
    return table.at(qsizetype(value < last ? value : last));
}

} // namespace

namespace Tarnel {

QString getDimmerCurveName(DimmerCurveId id)
{
    const char* const context = "Dimmer curve name";
    switch (id) {
    case DimmerCurveLinear: return translated(context, QT_TRANSLATE_NOOP("Dimmer curve name", "Linear"));
    case DimmerCurveNonDim: return translated(context, QT_TRANSLATE_NOOP("Dimmer curve name", "NonDim"));
    case DimmerCurvePreheat5: return translated(context, QT_TRANSLATE_NOOP("Dimmer curve name", "5% Preheat"));
    case DimmerCurvePreheat10: return translated(context, QT_TRANSLATE_NOOP("Dimmer curve name", "10% Preheat"));
    case DimmerCurveAccelerate: return translated(context, QT_TRANSLATE_NOOP("Dimmer curve name", "Accelerate"));
    case DimmerCurveBrake: return translated(context, QT_TRANSLATE_NOOP("Dimmer curve name", "Brake"));
    case DimmerCurveDamped: return translated(context, QT_TRANSLATE_NOOP("Dimmer curve name", "Damped"));
    case DimmerCurveSquareLaw: return translated(context, QT_TRANSLATE_NOOP("Dimmer curve name", "Square Law"));
    }
    return translated(context, QT_TRANSLATE_NOOP("Dimmer curve name", "Unknown"));
}

QString getContentTargetName(ContentTargetType type)
{
    const char* const context = "Content Target name";
    switch (static_cast<std::int8_t>(type)) {
    case -1: return translated(context, QT_TRANSLATE_NOOP("Content Target name", "All Content Targets"));
    case 0: return translated(context, QT_TRANSLATE_NOOP("Content Target name", "Primary"));
    case 1: return translated(context, QT_TRANSLATE_NOOP("Content Target name", "Secondary"));
    case 2: return translated(context, QT_TRANSLATE_NOOP("Content Target name", "Target 3"));
    case 3: return translated(context, QT_TRANSLATE_NOOP("Content Target name", "Target 4"));
    case 4: return translated(context, QT_TRANSLATE_NOOP("Content Target name", "Target 5"));
    case 5: return translated(context, QT_TRANSLATE_NOOP("Content Target name", "Target 6"));
    case 6: return translated(context, QT_TRANSLATE_NOOP("Content Target name", "Target 7"));
    case 7: return translated(context, QT_TRANSLATE_NOOP("Content Target name", "Target 8"));
    default: return translated(context, QT_TRANSLATE_NOOP("Content Target name", "Unknown"));
    }
}

QString getElementShapeName(ElementShape shape)
{
    const char* const context = "Element shape name";
    switch (shape) {
    case ElementShapeSquare: return translated(context, QT_TRANSLATE_NOOP("Element shape name", "Square"));
    case ElementShapeRound: return translated(context, QT_TRANSLATE_NOOP("Element shape name", "Round"));
    }
    return translated(context, QT_TRANSLATE_NOOP("Element shape name", "Unknown"));
}

QString getSpaceTypeName(SpaceType type)
{
    const char* const context = "SpaceType name";
    switch (type) {
    case SpaceTypeDependent: return translated(context, QT_TRANSLATE_NOOP("SpaceType name", "Dependent"));
    case SpaceTypeIndependent: return translated(context, QT_TRANSLATE_NOOP("SpaceType name", "Independent"));
    case SpaceTypeIndependentExceptOff:
        return translated(context, QT_TRANSLATE_NOOP("SpaceType name", "Independent Except Off"));
    }
    return translated(context, QT_TRANSLATE_NOOP("SpaceType name", "Unknown"));
}

QString getKindString(KindId kind)
{
    return lookup(tables().kinds, kind);
}

QString getOffsetStyleString(std::uint32_t style)
{
    return lookup(tables().offsetStyles, style);
}

QString getCrossfadePathString(CrossfadePathId path)
{
    return lookup(tables().crossfadePaths, path);
}

QString getSkewDirectionString(SkewDirection direction)
{
    return lookup(tables().skewDirections, direction);
}

QString getSkewTypeString(SkewType type)
{
    return lookup(tables().skewTypes, type);
}

QString getSkew2DTypeString(Skew2DType type)
{
    return lookup(tables().skew2DTypes, type);
}

QString getEffectShapeName(std::uint32_t shape)
{
    return lookup(tables().effectShapes, shape);
}

QString getDviResolutionString(DviResolution resolution)
{
    return lookup(tables().dviResolutions, static_cast<std::uint8_t>(resolution));
}

std::uint32_t getContentTargetColour(ContentTargetType type)
{
    switch (static_cast<std::int8_t>(type)) {
    case -3: return 0xFF404040;
    case 0: return 0xFF0000FF;
    case 1: return 0xFFFF0000;
    case 2: return 0xFF00C641;
    case 3: return 0xFFFFDB00;
    case 4: return 0xFF00FFD4;
    case 5: return 0xFFFF7400;
    case 6: return 0xFF8B0034;
    case 7: return 0xFF8B5600;
    default: return 0; // -2, -1 (all targets) and anything else
    }
}

QString getColourTagString(std::uint8_t tag)
{
    const QStringList& texts = tables().colourTags;
    return tag < texts.size() ? texts.at(tag) : QString();
}

OutputDriverType getOutputDriverType(DmxInSource source)
{
    switch (source) {
    case DmxInSourceDmx: return OutputDriverDmx;
    case DmxInSourceArtNet: return OutputDriverArtNet;
    case DmxInSourceSacn: return OutputDriverSacn;
    case DmxInSourceNone: break;
    }
    return OutputDriverNone;
}

std::uint8_t getDaliElType(std::uint32_t flags)
{
    if (flags & (1u << 4))
        return 2;
    if (flags & ((1u << 5) | (1u << 6)))
        return 3;
    if (flags & ((1u << 1) | (1u << 2) | (1u << 3)))
        return 1;
    if (flags & 1u)
        return 0;
    return 255;
}

} // namespace Tarnel
