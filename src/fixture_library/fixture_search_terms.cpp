/*
 * Turns a fixture definition into search words in two steps. First it gathers the functions, the
 * flags and the number of visible elements over all elements; then it tests that collection rule
 * by rule and appends the words that apply. The rules see the fixture as a whole, so pan on one
 * element and tilt on another still make a moving head.
 */
#include "fixture_library/fixture_search_terms.h"

#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/function.h"

#include <QStringList>

#include <set>

namespace FixtureSearchTerms {

namespace {

// The class comes in as a plain number, so a value outside the listed ones reaches the default and
// gives an empty string, for which no word is added.
QString className(std::int32_t modelClass)
{
    switch (FixtureModelSpec::ModelClass(modelClass)) {
    case FixtureModelSpec::ClassConventional:
        return QStringLiteral("conventional");
    case FixtureModelSpec::ClassAccessory:
        return QStringLiteral("accessory");
    case FixtureModelSpec::ClassController:
        return QStringLiteral("controller");
    case FixtureModelSpec::ClassLed:
        return QStringLiteral("LED");
    case FixtureModelSpec::ClassSpot:
        return QStringLiteral("spot");
    case FixtureModelSpec::ClassWash:
        return QStringLiteral("wash");
    case FixtureModelSpec::ClassMirror:
        return QStringLiteral("mirror");
    case FixtureModelSpec::ClassMedia:
        return QStringLiteral("media");
    case FixtureModelSpec::ClassDali:
        return QStringLiteral("DALI ballast");
    case FixtureModelSpec::ClassFountain:
        return QStringLiteral("fountain");
    default:
        return {};
    }
}

} // namespace

QString of(const FixtureModel& definition)
{
    std::set<std::uint32_t> functions;
    std::uint16_t flags = 0;
    int visibleElements = 0;
    for (const FixtureModelElement& element : definition.getElements()) {
        for (const auto& [function, parameter] : element.parameters)
            functions.insert(function);
        // The flags are merged by OR: one element with white is enough for the whole fixture.
        flags |= element.flags;
        // Hidden elements still add their functions and flags above; they are left out of the
        // pixel count alone.
        if (!element.isHidden())
            ++visibleElements;
    }
    const auto has = [&functions](std::uint32_t function) { return functions.count(function) != 0; };
    QStringList terms;
    if (const QString kind = className(definition.getSpec().modelClass); !kind.isEmpty())
        terms << kind;
    if (has(FunctionPan) && has(FunctionTilt))
        terms << QStringLiteral("moving head");
    if (visibleElements > 1)
        terms << QStringLiteral("pixel");
    const bool white = has(FunctionWhite) || (flags & FixtureModelElement::HasWhite);
    const bool amber = has(FunctionAmber) || (flags & FixtureModelElement::HasAmber);
    // Red, green and blue emitters are written as their subtractive cyan,
    // magenta and yellow, as colour wheels' mixing is.
    if (has(FunctionCyan) && has(FunctionMagenta) && has(FunctionYellow)) {
        terms << QStringLiteral("RGB") << QStringLiteral("colour");
        if (white)
            terms << QStringLiteral("RGBW");
        // The colour words add up instead of excluding each other: cyan, magenta and yellow with
        // both white and amber give RGB, RGBW, RGBWA and RGBA, so a search for a smaller set finds
        // the fixture too.
        if (white && amber)
            terms << QStringLiteral("RGBWA");
        if (amber)
            terms << QStringLiteral("RGBA");
    }
    if (has(FunctionHue) && has(FunctionSaturation))
        terms << QStringLiteral("colour") << QStringLiteral("HSB");
    if (has(FunctionColour) || has(FunctionColour2))
        terms << QStringLiteral("colour wheel");
    // Warm white or cool white alone gives just "white"; the two together count as tunable, as
    // does a colour temperature function or the mixing flag.
    const bool tunable = has(FunctionColourTemperature) || (has(FunctionWarmWhite) && has(FunctionCoolWhite))
                         || (flags & FixtureModelElement::WarmCoolMixing);
    if (white || tunable || has(FunctionWarmWhite) || has(FunctionCoolWhite))
        terms << QStringLiteral("white");
    if (tunable)
        terms << QStringLiteral("tunable white");
    if (amber)
        terms << QStringLiteral("amber");
    if (has(FunctionIntensity))
        terms << QStringLiteral("dimmer") << QStringLiteral("intensity");
    if (has(FunctionStrobe))
        terms << QStringLiteral("strobe");
    if (has(FunctionGobo) || has(FunctionGobo2))
        terms << QStringLiteral("gobo");
    if (has(FunctionIris))
        terms << QStringLiteral("iris");
    // Entries are compared whole: a second "colour" from the hue rule goes, while "colour wheel"
    // stays beside "colour".
    terms.removeDuplicates();
    return terms.join(QLatin1Char(' '));
}

} // namespace FixtureSearchTerms
