/*
 * Turns the keyword text of a fixture definition into a FixtureModel, one line at a time, stopping
 * at the first error. Both parseFixtureModel overloads cut their input into lines for takeLine,
 * which strips comments and sends each line to the list being continued or to parseKeyword. A
 * ParseState carries everything between lines: the model, the element under construction, the
 * parameter not yet stored and the channel counter. A parameter is stored when a later line or the
 * end of the text closes it, because its type, ranges and default follow its own line. Closing an
 * element adds the colour parameters it lacks, checks it and puts it into the model; finishText
 * then builds the geometry and validates the whole.
 */
#include "fixture_library/fixture_library_parser.h"

#include "fixture_library/fixture_library_utils.h"
#include "model/programming/fixture_definition_text.h"
#include "model/programming/function.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

namespace FixtureLibraryParser {
namespace {

// These are free functions without a QObject, so the translation context is given by hand.
QString tr(const char* text) { return QCoreApplication::translate("FixtureLibraryParser", text); }

// Limit on the hue channels of the whole model, not of one hueparams line: addHueParams adds the
// tables already present before comparing.
constexpr int MaxHueChannels = 10;
// 65534, so that channel offsets and slot counts checked against it still fit the 16-bit fields
// they are cast to.
constexpr std::uint32_t MaxChannelOffset = 0xFFFE;

// The functions whose names the colour rules compare with.
enum Colour : int {
    // The order must match ColourNames below: the ParseState constructor pairs the two by
    // position.
    CIntensity,
    CColourTemperature,
    CCyan,
    CMagenta,
    CYellow,
    CWhite,
    CWarmWhite,
    CCoolWhite,
    CAmber,
    CHue,
    CSaturation,
    CBrightness,
    CPan,
    CTilt,
    // Not a function but the size of the arrays indexed by Colour, so it has to stay last.
    ColourNameCount,
};
constexpr std::array<const char*, ColourNameCount> ColourNames = {
    "Intensity", "Colour Temperature", "Cyan", "Magenta", "Yellow", "White", "Warm White",
    "Cool White", "Amber", "Hue", "Saturation", "Brightness", "Pan", "Tilt",
};

// Patterns compiled once per process and shared by every parse.
struct Patterns
{
    // Three comma-separated hex groups of one to four digits without spaces, so the rdmkey case
    // can split on the comma and index three parts without checking again.
    QRegularExpression rdmKey{QStringLiteral("^[0-9a-fA-F]{1,4},[0-9a-fA-F]{1,4},[0-9a-fA-F]{1,4}$")};
    // Groups 1 and 3 are the whole numbers and groups 2 and 4 an optional single decimal digit.
    // "60.5x30" gives 60, 5, 30 and an empty group, which parseDimensions turns into 605 and 300.
    QRegularExpression dimensions{QStringLiteral("^(\\d+)(?:\\.(\\d))?x(\\d+)(?:\\.(\\d))?")};
    QRegularExpression grid{QStringLiteral("(\\d+)x(\\d+)")};
    QRegularExpression point{QStringLiteral("\\((-?(?:\\d*.)\\d*),(-?(?:\\d*.)\\d*)\\)")};
    // An item may be empty, so "1,,3" is three items with nothing in the middle. The optional
    // backslash at the end marks a list that goes on in the next line and stays outside the
    // captured group.
    QRegularExpression list{QStringLiteral("^\\s*((?:(?:\\d+)?,\\s*)+(?:\\d+)?)\\\\?$")};
    // The same list without the closing backslash: white values have to fit on one line.
    QRegularExpression whiteList{QStringLiteral("^\\s*((?:(?:\\d+)?,\\s*)+(?:\\d+)?)$")};
    QRegularExpression generator{QStringLiteral("(\\d+).(\\d+)")};
};
const Patterns& patterns()
{
    // A local static is built at the first call, and the language guards that initialisation
    // between threads. The patterns are const afterwards.
    static const Patterns compiled;
    return compiled;
}

// Gives 0 both for a written 0 and for text that is no decimal number or exceeds 32 bits, for
// example "12a" or "4294967296". A caller for which 0 matters has to tell the cases apart itself,
// as addHueParams does.
std::uint32_t readU32(const QString& text)
{
    bool ok = false;
    const qulonglong value = text.trimmed().toULongLong(&ok, 10);
    return ok && value <= 0xFFFFFFFFull ? static_cast<std::uint32_t>(value) : 0;
}

// Same contract as readU32 but in base 16: unreadable or too large text becomes 0.
std::uint32_t readHex(const QString& text)
{
    bool ok = false;
    const qulonglong value = text.trimmed().toULongLong(&ok, 16);
    return ok && value <= 0xFFFFFFFFull ? static_cast<std::uint32_t>(value) : 0;
}

// Removes one suffix at most and leaves other names as they are: "Spot (Legacy)" becomes "Spot".
QString withoutLegacy(QString name)
{
    static const QString suffix = QStringLiteral(" (Legacy)");
    if (name.endsWith(suffix))
        name.chop(suffix.size());
    return name;
}

// The invalid type and the missing offset mark what has not been read yet. A virtual parameter
// keeps this missing offset, since it occupies no channel.
Parameter freshParameter()
{
    Parameter parameter;
    parameter.type = Parameter::InvalidType;
    parameter.patchOffset = Parameter::NoOffset;
    return parameter;
}

// Everything one parse remembers between two lines. The functions below work on it in place, and
// it lives for one parseFixtureModel call.
struct ParseState
{
    explicit ParseState(const ParseFixtureModelParams& params)
        : params(params)
    {
        // Resolves the colour names once, so later comparisons are between integers. A name the
        // function table lacks leaves a negative index, which is(), findParameter, moveParameter
        // and addVirtualParam each check for.
        for (int i = 0; i < ColourNameCount; ++i)
            special[static_cast<std::size_t>(i)]
                = FixtureLibraryUtils::functionIndexFromString(QString::fromLatin1(ColourNames[i]),
                                                               params.functionIndex);
    }

    // Held by reference, so the caller's parameters must outlive the state.
    const ParseFixtureModelParams& params;
    std::array<int, ColourNameCount> special{};
    int line = 0;
    FixtureModel model;
    FixtureModelElement element;
    // The last mode id read, kept beside the key so that a modelid line can put it into the key
    // again.
    std::uint32_t modeId = 0;
    // The manufacturer's ESTA id found through the manuid line, or -1 when there is none.
    // addPendingRdmKey starts the next RDM key from it.
    std::int32_t fixtureEsta = -1;
    RdmKey pendingRdm;
    // How much of pendingRdm is filled: 0 nothing, 1 the manufacturer, 2 the manufacturer and the
    // model. At 2 the key can be stored, with personality 0 if no mode line follows.
    int rdmState = 0;
    std::uint32_t elementCount = 1;
    int currentFunction = -1;
    Parameter parameter = freshParameter();
    // Survives the end of an element, so a later element without a patchgroup line of its own
    // still passes checkGotPatchgroup.
    std::uint64_t currentPatchPoint = NoPatchPoint;
    // The next free channel offset in the element. It does not yet include the pending parameter,
    // whose footprint is known once its type has been read.
    std::uint32_t channel = 0;
    bool fixtureSeen = false;
    bool elementOpen = false;
    // True from a parameter line until addParamToElement has stored that parameter. Code that
    // reads the channel counter or adds a patch slot has to store it first.
    bool parameterPending = false;
    std::uint32_t dimX = 0xFFFF;
    std::uint32_t dimY = 0xFFFF;
    bool dimensionsGiven = false;
    std::uint32_t gridWidth = 1;
    std::uint32_t gridHeight = 1;
    bool gridGiven = false;
    std::vector<std::pair<float, float>> points;
    bool geometryContinuation = false;
    bool geometryGiven = false;
    bool patchmapContinuation = false;
    // The patch lookup while patchmap lines edit it; empty until the first one.
    std::optional<std::vector<PatchMapEntry>> lookup;
    // Position in the patch map, counted on across continued lines and set back to 0 when the list
    // ends.
    std::uint32_t patchmapPosition = 0;
    bool highlightGiven = false;
    bool defaultGiven = false;
    bool huetableContinuation = false;
    std::uint32_t hueRow = 0;
    // Marks the colour functions the element was given by its text. addVirtualParam does not set a
    // mark, so has() can be false although a virtual parameter is in the map.
    std::array<bool, ColourNameCount> colour{};
    bool hueSeen = false;
    bool intensity16 = false;
    bool cmy16 = false;
    bool hue16 = false;

    bool is(int function, Colour which) const
    {
        // The test for a non-negative function matters: without it, "no current function" (-1)
        // would equal a colour name missing from the table.
        return function >= 0 && function == special[static_cast<std::size_t>(which)];
    }
    bool has(Colour which) const { return colour[static_cast<std::size_t>(which)]; }
    void set(Colour which) { colour[static_cast<std::size_t>(which)] = true; }
    QString functionName(int function) const
    {
        if (function >= 0 && static_cast<std::size_t>(function) < params.functions.size())
            return params.functions[static_cast<std::size_t>(function)].name;
        return FixtureLibraryUtils::functionNameFromIndex(function, params.functionIndex);
    }
    std::int32_t functionKind(std::uint32_t function) const
    {
        // An index outside the table has kind 0, that is, no kind bits at all.
        return function < params.functions.size() ? params.functions[function].kind : 0;
    }
    QString atLine(const char* text) const { return tr(text).arg(line); }
};

// Hands out `count` channels of the element under construction and counts them
// in its last patch map slot.
bool takeChannels(ParseState& state, std::uint32_t count, QString& error)
{
    if (state.element.patchPoints.empty()) {
        error = state.atLine("Line %1: Channel found before patchgroup keyword");
        return false;
    }
    // Channels are counted in the last slot. A pending parameter must therefore be stored before a
    // new patch group adds its slot, or its channels would go to the wrong group.
    PatchPointData& slot = state.element.patchPoints.back();
    // Both sums are formed in 32 bits before anything is changed, so a refusal leaves the counters
    // as they were. From channel 65533 one more is accepted; from 65534 it is refused.
    if (state.channel + count > MaxChannelOffset || slot.channelCount + count > MaxChannelOffset) {
        error = state.atLine("Line %1: Too many channels in element");
        return false;
    }
    state.channel += count;
    slot.channelCount = static_cast<std::uint16_t>(slot.channelCount + count);
    return true;
}

// Stores the pending parameter under its function and takes its channels. Expects the element to
// have a patch slot by then, which startNewChannel or choosePatchPoint provides.
bool addParamToElement(ParseState& state, QString& error)
{
    // The pending values are copied out and the state is made fresh before any check, so nothing
    // of this parameter leaks into the next one.
    state.parameterPending = false;
    Parameter parameter = state.parameter;
    const int function = state.currentFunction;
    const bool highlightGiven = state.highlightGiven;
    const bool defaultGiven = state.defaultGiven;
    state.parameter = freshParameter();
    state.currentFunction = -1;
    state.highlightGiven = false;
    state.defaultGiven = false;

    if (!parameter.validate(function < 0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(function), error))
        return false;
    // Colour is held as cyan, magenta and yellow: a light-emitting channel
    // written with its range from full down to 0 would otherwise rest at 0,
    // full colour, and every look that sets only the intensity (and every
    // highlight) would leave the fixture black. Unless told otherwise it rests
    // at the value where its range shows no colour, the fixture's open white.
    const bool subtractiveColour =
        state.is(function, CCyan) || state.is(function, CMagenta) || state.is(function, CYellow);
    if (subtractiveColour && !defaultGiven && parameter.ranges.front().isInverted())
        parameter.defaultValue = parameter.ranges.front().toDmx(0);
    // Has to come after the default is settled, because an unwritten highlight copies it.
    // Intensity replaces this value further down.
    if (!highlightGiven)
        parameter.highlightValue = parameter.defaultValue;
    const std::uint32_t footprint = parameter.getFootprint();
    const auto [it, inserted] = state.element.parameters.emplace(static_cast<std::uint32_t>(function), parameter);
    // emplace leaves an existing entry alone, so a second parameter of the same function in one
    // element is detected here and is an error.
    if (!inserted) {
        error = tr("Duplicate parameter '%1'").arg(state.functionName(function));
        return false;
    }
    Parameter& stored = it->second;
    if (state.is(function, CIntensity)) {
        state.set(CIntensity);
        if (stored.type == Parameter::Htp16Bit)
            state.intensity16 = true;
        // Intensity highlights at full, 65535 or 255 by its width, and not at its resting value;
        // otherwise a highlighted fixture could stay dark.
        if (!highlightGiven)
            stored.highlightValue = state.intensity16 ? 0xFFFF : 0xFF;
    } else if (state.is(function, CCyan) || state.is(function, CMagenta) || state.is(function, CYellow)) {
        state.set(state.is(function, CCyan) ? CCyan : state.is(function, CMagenta) ? CMagenta : CYellow);
        if (stored.type == Parameter::Ltp16Bit)
            state.cmy16 = true;
    } else {
        for (Colour which : {CColourTemperature, CWhite, CWarmWhite, CCoolWhite, CAmber, CHue, CSaturation,
                             CBrightness}) {
            if (state.is(function, which))
                state.set(which);
        }
    }
    // The offset was fixed when the parameter line was read, so the counter may move on only now.
    // With a footprint of 2 at offset 0, the next parameter starts at 2.
    return takeChannels(state, footprint, error);
}

// Adds a parameter that the fixture has no channel for, so that the element offers the function
// all the same. It takes no channels and keeps the missing offset of freshParameter. The order of
// calls matters, since each call looks at the parameters and flags already there.
void addVirtualParam(ParseState& state, Colour which, std::uint32_t type, std::uint16_t defaultValue)
{
    const int function = state.special[static_cast<std::size_t>(which)];
    if (function < 0)
        return; // a function table without the name: nothing to add the parameter under
    const auto key = static_cast<std::uint32_t>(function);
    // Makes a repeated call harmless. deriveColours relies on it: its later general rules may ask
    // again for an intensity or a colour that an earlier branch has added, and the first one stays
    // with its width.
    if (state.element.parameters.count(key))
        return;
    Parameter parameter = freshParameter();
    parameter.type = type;
    parameter.defaultValue = defaultValue;
    parameter.isVirtual = true;
    parameter.highlightValue = parameter.getFullValue();
    parameter.crossfade = Parameter::CrossfadeLinear;
    parameter.ranges.emplace_back(0, parameter.getFullValue(), QString(), ParamRange::Proportional);

    FixtureModelElement& element = state.element;
    if (which == CIntensity) {
        // With no real dimmer, the colour channels have to carry the intensity. The loop reaches
        // the parameters present at this moment, so colours added after the virtual intensity are
        // not marked by it.
        for (auto& [id, other] : element.parameters) {
            const int f = static_cast<int>(id);
            if (state.is(f, CCyan) || state.is(f, CMagenta) || state.is(f, CYellow) || state.model.hasHueTable(id))
                other.followsVirtualIntensity = true;
        }
    } else if (which == CCyan || which == CMagenta || which == CYellow) {
        // Two cases for a virtual colour. Without hue, saturation and brightness channels the
        // element is just flagged as having dimmable colour. With them, and with a virtual
        // intensity as the first entry of the map, the colour itself follows that intensity.
        if (!(element.flags & FixtureModelElement::HueSaturationBrightness)) {
            element.flags |= FixtureModelElement::DimmableColour;
        } else if (!element.parameters.empty() && element.parameters.begin()->second.isVirtual
                   && state.is(static_cast<int>(element.parameters.begin()->first), CIntensity)) {
            parameter.followsVirtualIntensity = true;
            element.flags |= FixtureModelElement::InvertIntensity;
        }
    }
    element.parameters.emplace(key, std::move(parameter));
}

// Moves the parameter of one function to another's place in the map.
void moveParameter(ParseState& state, Colour from, Colour to)
{
    const int source = state.special[static_cast<std::size_t>(from)];
    const int target = state.special[static_cast<std::size_t>(to)];
    if (source < 0 || target < 0)
        return;
    auto node = state.element.parameters.extract(static_cast<std::uint32_t>(source));
    if (node.empty())
        return;
    // A map key can be changed only while the node is taken out; this way the parameter moves
    // without being copied.
    node.key() = static_cast<std::uint32_t>(target);
    state.element.parameters.insert(std::move(node));
}

// Null when the function table lacks the name or the element lacks the parameter, so each caller
// tests the result.
Parameter* findParameter(ParseState& state, Colour which)
{
    const int function = state.special[static_cast<std::size_t>(which)];
    if (function < 0)
        return nullptr;
    const auto found = state.element.parameters.find(static_cast<std::uint32_t>(function));
    return found == state.element.parameters.end() ? nullptr : &found->second;
}

// Changes channel offsets into slot numbers. With slots of 2 and 3 channels the ends are 2 and 5,
// so a parameter at offset 1 gets 0 and one at offset 3 gets 1. Afterwards each slot counts as one
// channel, which is why the channel counts must be read first.
void renumberDaliChannels(FixtureModelElement& element)
{
    element.flags |= FixtureModelElement::NoFootprintRules;
    std::vector<std::uint32_t> ends;
    std::uint32_t total = 0;
    for (const PatchPointData& slot : element.patchPoints) {
        total += slot.channelCount;
        ends.push_back(total);
    }
    for (auto& [id, parameter] : element.parameters) {
        std::uint16_t slotIndex = 0;
        for (std::size_t k = 0; k < ends.size(); ++k) {
            if (parameter.patchOffset < ends[k]) {
                slotIndex = static_cast<std::uint16_t>(k);
                break;
            }
        }
        parameter.patchOffset = slotIndex;
    }
    for (PatchPointData& slot : element.patchPoints)
        slot.channelCount = 1;
}

// Fills in the functions a look needs but the text did not give, so that intensity and colour can
// be set on a fixture lacking them. The special cases for white and for hue, saturation and
// brightness come first, the general rules last. Expects the CmyMixing and HasWhite flags from
// addElementToModel and reports failure through ok.
void deriveColours(ParseState& state, QString& error, bool& ok)
{
    FixtureModelElement& element = state.element;
    const std::uint32_t ltp16 = Parameter::Ltp16Bit, ltp8 = Parameter::Ltp8Bit;
    const std::uint32_t htp16 = Parameter::Htp16Bit, htp8 = Parameter::Htp8Bit;
    if (!state.has(CWarmWhite) && !state.has(CCoolWhite)) {
        // A lone white channel is in effect a dimmer, so it becomes the intensity. Marking
        // intensity as present lets the last rule of this function add virtual cyan, magenta and
        // yellow beside it.
        if (state.has(CWhite) && !state.has(CIntensity) && !state.has(CCyan) && !state.has(CYellow)
            && !state.has(CMagenta)) {
            moveParameter(state, CWhite, CIntensity);
            // addElementToModel set this flag before the call; the element no longer has a white
            // parameter after the move.
            element.flags &= ~FixtureModelElement::HasWhite;
            state.set(CIntensity);
            if (const Parameter* moved = findParameter(state, CIntensity); moved && moved->type == htp16)
                state.intensity16 = true;
        } else if (state.has(CHue) && state.has(CSaturation) && state.has(CBrightness)) {
            // One 16-bit channel among the three is enough to make the virtual parameters 16-bit.
            bool wide = false;
            for (Colour which : {CHue, CSaturation, CBrightness}) {
                if (const Parameter* p = findParameter(state, which); p && p->isSixteenBit())
                    wide = true;
            }
            if (Parameter* brightness = findParameter(state, CBrightness))
                brightness->highlightValue = brightness->getFullValue();
            // Must be set before the virtual colours are added, because addVirtualParam reads it
            // to decide whether they follow the virtual intensity or merely make the element
            // dimmable.
            element.flags |= FixtureModelElement::HueSaturationBrightness;
            if (!state.has(CIntensity))
                addVirtualParam(state, CIntensity, wide ? htp16 : htp8, 0);
            for (Colour which : {CCyan, CMagenta, CYellow})
                addVirtualParam(state, which, wide ? ltp16 : ltp8, 0);
            state.set(CCyan);
            state.set(CMagenta);
            state.set(CYellow);
            element.flags |= FixtureModelElement::CmyMixing;
        }
    } else {
        // This branch adds a virtual colour temperature of its own to mix the two whites, so a
        // real one would claim the same function.
        if (state.has(CColourTemperature)) {
            error = state.atLine("Line %1: Cannot specify warm/cold white with Colour Temperature function");
            ok = false;
            return;
        }
        if (!state.has(CWhite)) {
            if (!state.has(CWarmWhite) || !state.has(CCoolWhite)) {
                error = state.atLine("Line %1: Specifying Warm/Cold White without White function requires Warm "
                                     "White and Cool White functions");
                ok = false;
                return;
            }
            if (element.flags & FixtureModelElement::CmyMixing) {
                // In an element that mixes colour, the cool channel takes the place of the missing
                // white. The width lookup below then finds no cool white and falls back to the
                // warm one.
                moveParameter(state, CCoolWhite, CWhite);
                element.flags |= FixtureModelElement::HasWhite;
            }
        }
        element.flags |= FixtureModelElement::WarmCoolMixing;
        const Parameter* widthSource = findParameter(state, CCoolWhite);
        if (!widthSource)
            widthSource = findParameter(state, CWarmWhite);
        const bool wide = widthSource && widthSource->isSixteenBit();
        for (Colour which : {CWhite, CCoolWhite, CWarmWhite}) {
            if (Parameter* p = findParameter(state, which))
                p->highlightValue = wide ? 0xFFFF : 0xFF;
        }
        // Width for the virtual colour parameters: that of the real intensity when there is one,
        // otherwise that of the white channels.
        bool next = state.intensity16;
        if (!state.has(CIntensity)) {
            addVirtualParam(state, CIntensity, wide ? htp16 : htp8, 0);
            next = wide;
        }
        // Rests in the middle of its range, 32768 of 65535 or 128 of 255, so neither the warm nor
        // the cool end is favoured.
        addVirtualParam(state, CColourTemperature, next ? ltp16 : ltp8, next ? 32768 : 128);
        for (Colour which : {CCyan, CMagenta, CYellow}) {
            if (!state.has(which))
                addVirtualParam(state, which, next ? ltp16 : ltp8, 0);
        }
    }
    const bool allCmy = state.has(CCyan) && state.has(CMagenta) && state.has(CYellow);
    // The usual colour fixture without a dimmer: the virtual intensity takes the width of the
    // colours, which are marked to follow it. After one of the branches above this may find the
    // intensity already added and change nothing.
    if (!state.has(CIntensity) && allCmy) {
        addVirtualParam(state, CIntensity, state.cmy16 ? htp16 : htp8, 0);
    } else if (!state.has(CIntensity) && state.hueSeen) {
        // Intensity goes in first, so that its loop marks the hue table channels and not the
        // virtual colours, which are added afterwards.
        addVirtualParam(state, CIntensity, state.hue16 ? htp16 : htp8, 0);
        for (Colour which : {CCyan, CMagenta, CYellow})
            addVirtualParam(state, which, state.hue16 ? ltp16 : ltp8, 0);
    }
    // A plain dimmer gets virtual colours in its own width. Any real colour would mean all three
    // are present, since addElementToModel refuses one or two.
    if (state.has(CIntensity) && !state.has(CCyan) && !state.has(CMagenta) && !state.has(CYellow)) {
        for (Colour which : {CCyan, CMagenta, CYellow})
            addVirtualParam(state, which, state.intensity16 ? ltp16 : ltp8, 0);
    }
}

// Leaves the channel counter alone; each caller of addElementToModel sets it back to 0 after
// success.
void resetElement(ParseState& state)
{
    state.element = FixtureModelElement();
    state.elementCount = 1;
    state.colour = {};
    state.intensity16 = state.cmy16 = state.hue16 = false;
}

// Closes the element: checks its colour functions, derives the missing ones, validates it and
// appends as many copies as elementcount asked for. A pending parameter must have been stored
// before, or it would be missing from the element.
bool addElementToModel(ParseState& state, QString& error)
{
    state.elementOpen = false;
    FixtureModelElement& element = state.element;
    if (state.model.getSpec().modelClass == FixtureModelSpec::ClassDali)
        renumberDaliChannels(element);
    // Colour is mixed from all three or not at all, so one or two of them is an error. Derived
    // colours are not counted, since they are added later.
    const int cmy = int(state.has(CCyan)) + int(state.has(CMagenta)) + int(state.has(CYellow));
    if (cmy != 0 && cmy != 3) {
        error = state.atLine("Line %1: Specifying Cyan, Magenta or Yellow requires all 3 functions in the same element");
        return false;
    }
    if (cmy == 3)
        element.flags |= FixtureModelElement::CmyMixing;
    if (state.has(CWhite))
        element.flags |= FixtureModelElement::HasWhite;
    if (state.has(CAmber)) {
        if (cmy != 3) {
            error = state.atLine(
                "Line %1: Specifying Amber requires Cyan, Magenta and Yellow functions in the same element");
            return false;
        }
        element.flags |= FixtureModelElement::HasAmber;
    }
    if (state.hueSeen && cmy != 0) {
        error = state.atLine("Line %1: Hue table fixtures cannot define Cyan, Magenta or Yellow");
        return false;
    }
    // A hidden element keeps just the parameters written for it; no intensity or colour is
    // derived.
    if (!element.isHidden()) {
        bool ok = true;
        deriveColours(state, error, ok);
        if (!ok)
            return false;
    }
    for (const auto& [id, parameter] : element.parameters) {
        const int f = static_cast<int>(id);
        // Parameters outside intensity and the three colours count as extra unless their function
        // has the KindA bit. A function missing from the table has kind 0 and so counts as extra.
        if (!(state.functionKind(id) & Function::KindA) && !state.is(f, CIntensity) && !state.is(f, CCyan)
            && !state.is(f, CMagenta) && !state.is(f, CYellow))
            element.flags |= FixtureModelElement::ExtraFunctions;
    }
    if (!element.validate(error))
        return false;

    const std::uint32_t copies = state.elementCount;
    auto& elements = state.model.getElements();
    if (elements.size() + copies > MaxElements) {
        error = state.atLine("Line %1: Too many elements");
        return false;
    }
    // Taken before the copies are appended, so that the numbering of one group does not shift
    // while it is written.
    const auto hidden = static_cast<std::uint32_t>(
        std::count_if(elements.begin(), elements.end(), [](const FixtureModelElement& e) { return e.isHidden(); }));
    std::uint32_t total = 0;
    for (const PatchPointData& slot : element.patchPoints)
        total += slot.channelCount;
    const std::uint64_t lastPoint = element.patchPoints.empty() ? NoPatchPoint : element.patchPoints.back().patchPoint;
    const QString baseName = element.name;
    for (std::uint32_t i = 0; i < copies; ++i) {
        FixtureModelElement copy = element;
        // A single element keeps its name. Three copies of "Pixel" in a model without hidden
        // elements become "Pixel 1", "Pixel 2" and "Pixel 3"; hidden elements already stored raise
        // the first number by their count.
        if (copies > 1)
            copy.name = QStringLiteral("%1 %2").arg(baseName).arg(hidden + 1 + i);
        // Read before push_back, so the index equals the position the copy is about to take.
        copy.elementIndex = static_cast<std::uint16_t>(elements.size());
        // The first copy keeps its slots. Later ones get a single slot on the last patch point
        // with all the channels: slots of 1 and 4 channels become one slot of 5.
        if (i >= 1)
            copy.patchPoints = {PatchPointData{lastPoint, static_cast<std::uint16_t>(total)}};
        elements.push_back(std::move(copy));
    }
    resetElement(state);
    return true;
}

bool checkGotFixture(int keyword, const ParseState& state, QString& error)
{
    if (state.fixtureSeen)
        return true;
    error = state.atLine("Line %1: %2 keyword found before fixture keyword").arg(getFixtureModelKeyword(keyword));
    return false;
}

bool checkGotElement(int keyword, const ParseState& state, QString& error)
{
    if (!checkGotFixture(keyword, state, error))
        return false;
    if (state.elementOpen)
        return true;
    error = state.atLine("Line %1: %2 keyword found before element keyword").arg(getFixtureModelKeyword(keyword));
    return false;
}

bool checkGotPatchgroup(int keyword, const ParseState& state, QString& error)
{
    if (state.currentPatchPoint != NoPatchPoint)
        return true;
    error = state.atLine("Line %1: %2 keyword found before patchgroup keyword").arg(getFixtureModelKeyword(keyword));
    return false;
}

// Prepares the state for a line that takes channels: it opens an element if needed, gives it a
// patch slot and stores the pending parameter. After success the channel counter is the offset of
// the new channel.
bool startNewChannel(int keyword, ParseState& state, QString& error)
{
    if (!checkGotPatchgroup(keyword, state, error))
        return false;
    // A text may go straight from patchgroup to its channels; they then belong to an element with
    // this stock name.
    if (!state.elementOpen) {
        state.elementOpen = true;
        state.element.name = QStringLiteral("default element");
    }
    const auto& elements = state.model.getElements();
    // An element without a patchgroup line goes on at the last patch point of the element before
    // it, with a count of its own from 0. This has to precede addParamToElement, which needs a
    // slot to count in.
    if (state.element.patchPoints.empty() && !elements.empty() && !elements.back().patchPoints.empty())
        state.element.patchPoints.push_back(PatchPointData{elements.back().patchPoints.back().patchPoint, 0});
    if (state.parameterPending)
        return addParamToElement(state, error);
    return true;
}

bool parseCustomGeometry(const QString& text, ParseState& state, QString& error)
{
    QString compact = text;
    // Without the spaces, "( 1, 2 )" and "(1,2)" match alike and a closing backslash is the last
    // character.
    compact.remove(QRegularExpression(QStringLiteral("\\s")));
    state.geometryContinuation = compact.endsWith(QLatin1Char('\\'));
    bool any = false;
    auto matches = patterns().point.globalMatch(compact);
    while (matches.hasNext()) {
        const auto match = matches.next();
        if (state.points.size() >= MaxElements) {
            error = state.atLine("Line %1: Badly formed geometry");
            return false;
        }
        // Points of continued lines, and of further geometry lines, are appended to the same list
        // in reading order.
        state.points.emplace_back(match.captured(1).toFloat(), match.captured(2).toFloat());
        any = true;
    }
    if (!any) {
        error = state.atLine("Line %1: Badly formed geometry");
        return false;
    }
    state.geometryGiven = true;
    return true;
}

// The comma-separated items of a patchmap or huetable line (empty items kept);
// false, with the message, for a line that is not such a list.
bool splitList(const QString& text, const char* message, const ParseState& state, QString& error,
               QStringList& items)
{
    const auto match = patterns().list.match(text);
    if (!match.hasMatch()) {
        error = state.atLine(message);
        return false;
    }
    items = match.captured(1).split(QLatin1Char(','), Qt::KeepEmptyParts);
    return true;
}

// Writes one run of positions of the patch map, each item naming the channel group order within
// the current patch point. Several patchmap lines with different patch points can fill one map
// together.
bool parsePatchMap(const QString& text, ParseState& state, QString& error)
{
    QStringList items;
    if (!splitList(text, "Line %1: Badly formed patchmap", state, error, items))
        return false;
    state.patchmapContinuation = text.endsWith(QLatin1Char('\\'));
    // Edited in the parse state and handed to the model at the end of the text,
    // so a long continuation does not copy the lookup for every line.
    if (!state.lookup)
        state.lookup = state.model.getPatchMapEntries();
    std::vector<PatchMapEntry>& lookup = *state.lookup;
    for (const QString& item : items) {
        const QString number = item.trimmed();
        const std::uint32_t p = state.patchmapPosition;
        if (p >= MaxElements) {
            error = state.atLine("Line %1: Badly formed patchmap");
            return false;
        }
        PatchMapEntry entry;
        if (!number.isEmpty()) {
            entry.patchPoint = state.currentPatchPoint;
            // Orders are written from 1 and stored from 0, so "1" becomes 0. An empty item leaves
            // the entry in its default state.
            entry.order = static_cast<std::uint16_t>(readU32(number) - 1);
        }
        // An empty item skips a position that already exists. After "1,2,," for one patch point,
        // ",,1,2" for another fills positions 2 and 3 and leaves 0 and 1 untouched.
        if (p < lookup.size()) {
            if (!number.isEmpty())
                lookup[p] = entry;
        } else {
            lookup.push_back(entry);
        }
        ++state.patchmapPosition;
    }
    // The next patchmap line starts at the front again; a continued line goes on where this one
    // stopped.
    if (!state.patchmapContinuation)
        state.patchmapPosition = 0;
    return true;
}

// One line is one row of the tables, with a value for each hue channel in the order hueparams
// created them.
bool parseHueTable(const QString& text, ParseState& state, QString& error)
{
    QStringList items;
    if (!splitList(text, "Line %1: Badly formed huetable", state, error, items))
        return false;
    state.huetableContinuation = text.endsWith(QLatin1Char('\\'));
    auto& tables = state.model.getHueTables();
    if (static_cast<std::size_t>(items.size()) != tables.size()) {
        error = state.atLine("Line %1: Incorrect hue channel count");
        return false;
    }
    // Checked before writing, since hueRow indexes the fixed table directly.
    if (state.hueRow >= HueTableSize) {
        error = tr("Hue table is too large");
        return false;
    }
    // Keeps the low eight bits: 255 stays 255 and 256 becomes 0.
    for (qsizetype i = 0; i < items.size(); ++i)
        tables[static_cast<std::size_t>(i)].table[state.hueRow] = static_cast<std::uint8_t>(readU32(items[i]) & 0xFF);
    ++state.hueRow;
    // The row that ends the continuation has to be the last one the tables hold, so a table cut
    // short is refused here.
    if (!state.huetableContinuation && state.hueRow != HueTableSize) {
        error = tr("Hue table is incorrect size");
        return false;
    }
    return true;
}

// Accepts either a number or a list of names. "3" makes three unnamed channels; "Red,Green+" makes
// two named ones, the plus sign asking for 16 bits. The parameters go directly into the element
// and are never pending.
bool addHueParams(const QString& value, ParseState& state, QString& error)
{
    QStringList names;
    bool isCount = false;
    const std::uint32_t count = value.contains(QLatin1Char(',')) ? 0 : readU32(value);
    if (!value.contains(QLatin1Char(','))) {
        bool ok = false;
        value.toULongLong(&ok, 10);
        // readU32 gives 0 for a name as well as for "0". This separate check keeps them apart, so
        // "0" is an error while "Red" becomes a list of one name.
        isCount = ok && value.toULongLong() <= 0xFFFFFFFFull;
    }
    const std::size_t existing = state.model.getHueTables().size();
    if (isCount) {
        if (count == 0) {
            error = state.atLine("Line %1: invalid number of hueparams");
            return false;
        }
        if (existing + count > MaxHueChannels) {
            error = state.atLine("Line %1: too many hueparams found");
            return false;
        }
        for (std::uint32_t i = 0; i < count; ++i)
            names.append(QString());
    } else {
        for (const QString& part : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
            names.append(part.trimmed());
        if (names.isEmpty()) {
            error = state.atLine("Line %1: invalid hueparams argument");
            return false;
        }
        if (existing + static_cast<std::size_t>(names.size()) > MaxHueChannels) {
            error = state.atLine("Line %1: too many hueparams found");
            return false;
        }
    }
    for (QString name : names) {
        // Read anew for each name, because addHueTable enlarges the list: the first channel of a
        // model is looked up as "Hue Table 0", the next as "Hue Table 1".
        const std::size_t n = state.model.getHueTables().size();
        const bool wide = name.endsWith(QLatin1Char('+'));
        if (wide) {
            name.chop(1);
            state.hue16 = true;
        }
        const int function = FixtureLibraryUtils::functionIndexFromString(
            QStringLiteral("Hue Table %1").arg(n), state.params.functionIndex);
        Parameter parameter = freshParameter();
        parameter.type = wide ? Parameter::Ltp16Bit : Parameter::Ltp8Bit;
        // Must be read before takeChannels moves the counter on.
        parameter.patchOffset = static_cast<std::uint16_t>(state.channel);
        parameter.highlightValue = parameter.getFullValue();
        parameter.crossfade = Parameter::CrossfadeLinear;
        parameter.ranges.emplace_back(0, parameter.getFullValue(), name, ParamRange::Proportional);
        const std::uint32_t footprint = parameter.getFootprint();
        if (!takeChannels(state, footprint, error))
            return false;
        state.element.parameters.emplace(static_cast<std::uint32_t>(function), std::move(parameter));
        HueTable table;
        table.id = static_cast<std::uint32_t>(function);
        table.name = name;
        state.model.addHueTable(std::move(table));
    }
    // Opens the element to the huetable and huewhite lines, which are refused without this flag.
    state.element.flags |= FixtureModelElement::HueTableElement;
    state.hueSeen = true;
    return true;
}

bool setHueWhite(const QString& value, ParseState& state, QString& error)
{
    const auto match = patterns().whiteList.match(value);
    auto& tables = state.model.getHueTables();
    const QStringList items = match.hasMatch() ? match.captured(1).split(QLatin1Char(','), Qt::KeepEmptyParts)
                                               : QStringList();
    // Needs exactly one white value for each hue table, so the line has to come after hueparams.
    if (!match.hasMatch() || static_cast<std::size_t>(items.size()) != tables.size()) {
        error = state.atLine("Line %1: Badly formed huewhite");
        return false;
    }
    for (qsizetype i = 0; i < items.size(); ++i)
        tables[static_cast<std::size_t>(i)].whiteValue = static_cast<std::uint8_t>(readU32(items[i]) & 0xFF);
    return true;
}

// Finds or creates the patch point with this name and opens a slot for it in the element. The
// pending parameter must be stored beforehand, as its channels belong to the previous slot.
bool choosePatchPoint(const QString& value, ParseState& state, QString& error)
{
    const auto& names = state.model.getPatchGroupNames();
    auto named = [&](std::uint32_t point) {
        const auto found = names.find(point);
        return found != names.end() && !found->second.isEmpty();
    };
    std::uint32_t chosen = 0;
    // The two fixed words stand for points 1 and 0 and are refused once that point has a name.
    // Other words are looked up among the names and get a new point if unknown.
    if (value == QLatin1String("fixture") || value == QLatin1String("intensity")) {
        chosen = value == QLatin1String("fixture") ? 1 : 0;
        if (named(chosen)) {
            error = state.atLine("Line %1: Invalid patch group");
            return false;
        }
        state.model.setPatchGroupName(chosen, chosen == 1 ? tr("Fixture") : tr("Intensity"));
    } else {
        const auto found = std::find_if(names.begin(), names.end(),
                                        [&](const auto& entry) { return entry.second == value; });
        if (found != names.end()) {
            chosen = found->first;
        } else {
            // One above the highest point in use: with points 0 and 1 named, a new name gets 2.
            // Points go up to 255.
            const std::uint32_t next = names.empty() ? 0 : names.rbegin()->first + 1;
            if (names.size() > 255 || next > 255) {
                error = state.atLine("Line %1: Patch point %2 not found").arg(value);
                return false;
            }
            chosen = next;
            state.model.setPatchGroupName(chosen, value);
        }
    }
    state.currentPatchPoint = chosen;
    auto& pointSlots = state.element.patchPoints;
    // The last slot is left out of the search, so repeating the current group is allowed while
    // going back to an earlier one is not: A, B, B passes and A, B, A fails. With fewer than two
    // slots there is nothing earlier to compare.
    if (pointSlots.size() >= 2
        && std::any_of(pointSlots.begin(), pointSlots.end() - 1,
                       [chosen](const PatchPointData& slot) { return slot.patchPoint == chosen; })) {
        error = state.atLine("Line %1: Non-adjacent multiple patchgroups of the same name are not allowed");
        return false;
    }
    pointSlots.push_back(PatchPointData{chosen, 0});
    return true;
}

// Stores the key and starts the next one. When the manufacturer's own id is known it is filled in
// again, so another rdmmodelid line can follow without an estaid line.
void addPendingRdmKey(ParseState& state, std::uint8_t mode)
{
    state.pendingRdm.personality = mode;
    state.model.getSpec().rdmKeys.insert(state.pendingRdm);
    state.pendingRdm = RdmKey();
    state.rdmState = 0;
    if (state.fixtureEsta != -1) {
        state.pendingRdm.manufacturerId = static_cast<std::uint16_t>(state.fixtureEsta);
        state.rdmState = 1;
    }
}

void setKey(ParseState& state, std::uint32_t manufacturer, std::uint32_t model, std::uint32_t mode)
{
    state.model.getSpec().key = FixtureModelKey(manufacturer, model, mode);
}

// Makes the model a copy of an existing one under a custom key. Name, UUID and shape of this text
// are kept; the rest of what was read into the model before this line is replaced by the base.
bool parseAlias(const QString& value, ParseState& state, QString& error)
{
    FixtureModelKey key;
    if (!key.fromString(value)) {
        error = state.atLine("Line %1: Invalid Alias ID");
        return false;
    }
    const FixtureModel* base = state.params.modelLookup(key);
    // A key that is not found is tried once more in its upgraded form, so texts that name a legacy
    // key still find their base.
    if (!base) {
        FixtureModelKey converted = key;
        if (converted.upgradeLegacyKey())
            base = state.params.modelLookup(converted);
    }
    if (!base) {
        error = state.atLine("Line %1: Alias is based on a fixture that is not present");
        return false;
    }
    // A copy, not a reference: the assignment below overwrites the specification it is taken from.
    const FixtureModelSpec saved = state.model.getSpec();
    state.model = *base;
    state.lookup.reset(); // the copy brings its own patch lookup
    FixtureModelSpec& spec = state.model.getSpec();
    spec.key = FixtureModelKey(FixtureModelKey::CustomManufacturerId, FixtureModelKey::NoModel, FixtureModelKey::NoMode);
    spec.name = withoutLegacy(saved.name);
    spec.legacy = false;
    spec.uuid = saved.uuid;
    spec.shape = saved.shape;
    spec.setElementDimensions(static_cast<std::uint16_t>(std::min<std::uint32_t>(state.dimX, 0xFFFF)),
                              static_cast<std::uint16_t>(std::min<std::uint32_t>(state.dimY, 0xFFFF)));
    return true;
}

bool parseDimensions(const QString& value, ParseState& state, QString& error)
{
    const auto match = patterns().dimensions.match(value);
    // Text in another form is passed over without an error, and the dimensions known so far stay.
    if (!match.hasMatch())
        return true;
    // Sizes are held in tenths, so "60.5" becomes 60 * 10 + 5 = 605. A whole part longer than nine
    // digits is not converted but replaced by a very large number for the range checks to judge.
    auto tenths = [&](int whole, int fraction) -> std::uint64_t {
        const QString digits = match.captured(whole);
        if (digits.size() > 9)
            return std::numeric_limits<std::uint32_t>::max();
        return digits.toULongLong() * 10 + (match.captured(fraction).isEmpty() ? 0 : match.captured(fraction).toUInt());
    };
    const std::uint64_t x = tenths(1, 2);
    const std::uint64_t y = tenths(3, 4);
    const auto min = FixtureModelSpec::MinElementDimension, max = FixtureModelSpec::MaxElementDimension;
    if (x < min || x > max) {
        error = state.atLine("Line %1: X dimension should be between %2 and %3").arg(min).arg(max);
        return false;
    }
    if (y < min || y > max) {
        error = state.atLine("Line %1: Y dimension should be between %2 and %3").arg(min).arg(max);
        return false;
    }
    state.dimX = static_cast<std::uint32_t>(x);
    state.dimY = static_cast<std::uint32_t>(y);
    state.dimensionsGiven = true;
    return true;
}

// Carries out one line that is not a continuation. Lines about a parameter merely edit the pending
// one; lines that start a channel, a patch group or an element store it first. False means the
// error text is set and the parse ends.
bool parseKeyword(const QString& line, ParseState& state, QString& error)
{
    QString keyword;
    QString value;
    const int index = splitFixtureModelLine(line, keyword, value);
    FixtureModelSpec& spec = state.model.getSpec();
    auto unexpected = [&]() {
        error = state.atLine("Line %1: Unexpected %2").arg(getFixtureModelKeyword(index));
        return false;
    };
    switch (index) {
    case KeywordVersion: {
        bool ok = false;
        const int version = value.toInt(&ok);
        if (!ok || version < 0 || version > 4) {
            error = state.atLine("Line %1: Unsupported syntax version: %2").arg(value);
            return false;
        }
        return true;
    }
    // Known keywords whose values are accepted and ignored.
    case KeywordCount:
    case KeywordOutput:
    case KeywordMovement:
        return true;
    case KeywordFixture:
        if (state.fixtureSeen) {
            error = state.atLine("Line %1: Duplicate fixture keyword found");
            return false;
        }
        spec.name = withoutLegacy(value);
        state.fixtureSeen = true;
        return true;
    case KeywordManuId: {
        if (!checkGotFixture(index, state, error))
            return false;
        const std::uint32_t id = readU32(value) & 0x7FFF;
        setKey(state, id, spec.key.getModelId(), spec.key.getModeId());
        if (const FixtureLibraryTypes::Manufacturer* maker = state.params.manufacturerLookup(static_cast<std::uint16_t>(id))) {
            state.fixtureEsta = maker->estaId;
            if (maker->estaId != -1) {
                state.pendingRdm.manufacturerId = static_cast<std::uint16_t>(maker->estaId);
                state.rdmState = 1;
            }
        }
        return true;
    }
    case KeywordModelId: {
        if (!checkGotFixture(index, state, error))
            return false;
        const std::uint32_t model = readU32(value);
        if (model > 1023) {
            error = state.atLine("Line %1: Model id is greater than allowed maximum (1023)");
            return false;
        }
        // The mode id comes from the state, while the manuid case reuses the one already in the
        // key.
        setKey(state, spec.key.getManufacturerId(), model, state.modeId);
        return true;
    }
    case KeywordModeId: {
        if (!checkGotFixture(index, state, error))
            return false;
        const std::uint32_t mode = readU32(value);
        if (mode > 63) {
            error = state.atLine("Line %1: Mode id is greater than allowed maximum (63)");
            return false;
        }
        state.modeId = mode;
        setKey(state, spec.key.getManufacturerId(), spec.key.getModelId(), mode);
        return true;
    }
    case KeywordEstaId:
        if (!checkGotFixture(index, state, error))
            return false;
        // A key with manufacturer and model but no mode line is complete with personality 0; it
        // must be stored before the new manufacturer overwrites it.
        if (state.rdmState == 2)
            addPendingRdmKey(state, 0);
        state.pendingRdm.manufacturerId = static_cast<std::uint16_t>(readHex(value) & 0xFFFF);
        state.rdmState = 1;
        return true;
    case KeywordRdmModelId:
        if (!checkGotFixture(index, state, error))
            return false;
        // A model id needs a manufacturer just before it. After one rdmmodelid line the state is
        // 2, so a second one without a mode or estaid line between them is refused.
        if (state.rdmState != 1)
            return unexpected();
        state.pendingRdm.modelId = static_cast<std::uint16_t>(readHex(value) & 0xFFFF);
        state.rdmState = 2;
        return true;
    case KeywordRdmModeId:
        if (!checkGotFixture(index, state, error))
            return false;
        if (state.rdmState != 2)
            return unexpected();
        addPendingRdmKey(state, static_cast<std::uint8_t>(readHex(value) & 0xFF));
        return true;
    case KeywordRdmKey: {
        if (!checkGotFixture(index, state, error))
            return false;
        if (!patterns().rdmKey.match(value).hasMatch()) {
            error = state.atLine("Line %1: Badly formed rdmkey");
            return false;
        }
        const QStringList parts = value.split(QLatin1Char(','));
        RdmKey key;
        key.manufacturerId = static_cast<std::uint16_t>(readHex(parts[0]));
        key.modelId = static_cast<std::uint16_t>(readHex(parts[1]));
        key.personality = static_cast<std::uint8_t>(readHex(parts[2]) & 0xFF);
        spec.rdmKeys.insert(key);
        return true;
    }
    case KeywordAliasId:
        if (!checkGotFixture(index, state, error))
            return false;
        return parseAlias(value, state, error);
    case KeywordUuid:
        // QUuid gives a null value for malformed text, which finishText then treats like a missing
        // UUID.
        spec.uuid = QUuid::fromString(value);
        return true;
    case KeywordClass: {
        if (!checkGotFixture(index, state, error))
            return false;
        const int modelClass = parseModelClass(value);
        if (modelClass >= FixtureModelSpec::ClassInvalid) {
            error = state.atLine("Line %1: Invalid model class");
            return false;
        }
        spec.modelClass = modelClass;
        if (modelClass == FixtureModelSpec::ClassFountain)
            spec.shape = 0;
        // Same as writing dimensions=60x60. A dimensions line wins whether it stands before or
        // after the class line.
        if ((modelClass == FixtureModelSpec::ClassSpot || modelClass == FixtureModelSpec::ClassWash
             || modelClass == FixtureModelSpec::ClassMirror)
            && !state.dimensionsGiven) {
            state.dimX = 600;
            state.dimY = 600;
        }
        return true;
    }
    case KeywordElement: {
        if (!checkGotFixture(index, state, error))
            return false;
        // Remembered first, because addParamToElement clears the flag that tells whether the open
        // element ended with a parameter.
        const bool wasPending = state.parameterPending;
        if (wasPending && !addParamToElement(state, error))
            return false;
        // After an elementcount line the previous element is already stored and nothing is
        // pending, so this line just names the next one. A slot from a patchgroup line standing
        // before the element line is kept.
        if (state.elementOpen && wasPending) {
            if (!addElementToModel(state, error))
                return false;
            state.channel = 0;
        }
        state.element.name = value;
        state.elementOpen = true;
        return true;
    }
    case KeywordHidden:
        if (!checkGotElement(index, state, error))
            return false;
        state.element.flags |= FixtureModelElement::Hidden;
        return true;
    case KeywordDimensions:
        if (!checkGotFixture(index, state, error))
            return false;
        return parseDimensions(value, state, error);
    case KeywordElementCount:
        if (!checkGotElement(index, state, error))
            return false;
        if (state.parameterPending && !addParamToElement(state, error))
            return false;
        // Set after the pending parameter is stored and before the element is closed, as
        // addElementToModel reads the number of copies from here.
        state.elementCount = readU32(value);
        if (!addElementToModel(state, error))
            return false;
        state.channel = 0;
        return true;
    case KeywordDimmerCurve: {
        if (!checkGotFixture(index, state, error))
            return false;
        const int curve = parseDimmerCurve(value);
        if (curve >= 8) {
            error = state.atLine("Line %1: Invalid dimmer curve");
            return false;
        }
        spec.defaultDimmerCurve = static_cast<std::uint8_t>(curve);
        return true;
    }
    case KeywordPatchGroup:
        if (!checkGotFixture(index, state, error))
            return false;
        // The pending parameter's channels count in the slot that is last now, so it is stored
        // before choosePatchPoint appends another.
        if (state.parameterPending && !addParamToElement(state, error))
            return false;
        return choosePatchPoint(value, state, error);
    case KeywordParameter: {
        // Also stores the previous parameter, which leaves state.parameter fresh and the channel
        // counter right for this one.
        if (!startNewChannel(index, state, error))
            return false;
        const int function = FixtureLibraryUtils::functionIndexFromString(value, state.params.functionIndex);
        if (function < 0) {
            error = state.atLine("Line %1: %2 is not a recognised function name").arg(value);
            return false;
        }
        state.currentFunction = function;
        state.parameter.patchOffset = static_cast<std::uint16_t>(state.channel);
        // Only intensity follows the fixture's dimmer curve; the curve applies
        // to the Intensity parameters written after the "dimmercurve" line.
        if (state.is(function, CIntensity))
            state.parameter.dimmerCurve = static_cast<std::int16_t>(spec.defaultDimmerCurve);
        // From here on type, range, default, highlight and crossfade lines shape this parameter
        // until another line closes it.
        state.parameterPending = true;
        return true;
    }
    case KeywordDeflection:
    case KeywordOffset: {
        // Both values belong to the element, not to the parameter, and pan and tilt have one each.
        // Which pair is written depends on the parameter being read, so the line must stand below
        // a Pan or Tilt parameter.
        const bool pan = state.is(state.currentFunction, CPan);
        if (!pan && !state.is(state.currentFunction, CTilt)) {
            error = state.atLine(index == KeywordDeflection ? "Line %1: deflection keyword is not allowed in function %2"
                                                            : "Line %1: offset keyword is not allowed in function %2")
                        .arg(state.functionName(state.currentFunction));
            return false;
        }
        const auto number = static_cast<std::uint16_t>(readU32(value) & 0xFFFF);
        if (index == KeywordDeflection)
            (pan ? state.element.panDeflection : state.element.tiltDeflection) = number;
        else
            (pan ? state.element.panOffset : state.element.tiltOffset) = number;
        return true;
    }
    case KeywordDefault:
        state.parameter.defaultValue = static_cast<std::uint16_t>(readU32(value) & 0xFFFF);
        // Tells a written 0 from no default at all: a written one is kept even for a colour with
        // an inverted range.
        state.defaultGiven = true;
        return true;
    case KeywordHighlight:
        state.parameter.highlightValue = static_cast<std::uint16_t>(readU32(value) & 0xFFFF);
        state.highlightGiven = true;
        return true;
    case KeywordCrossfade:
        if (value == getCrossfadeKeyword(0)) {
            state.parameter.crossfade = Parameter::CrossfadeLinear;
        } else if (value == getCrossfadeKeyword(1)) {
            state.parameter.crossfade = Parameter::CrossfadeSnap;
        } else {
            error = state.atLine("Line %1: Invalid crossfade type");
            return false;
        }
        return true;
    case KeywordType: {
        const int type = parseChannelMode(value);
        if (type >= 4) {
            error = state.atLine("Line %1: Invalid parameter type");
            return false;
        }
        state.parameter.type = static_cast<std::uint32_t>(type);
        return true;
    }
    case KeywordRange: {
        ParamRange range;
        if (!parseParamRange(value, range)) {
            error = state.atLine("Line %1: Invalid parameter range");
            return false;
        }
        if (state.parameter.ranges.size() >= 0xFFFF) {
            error = state.atLine("Line %1: Invalid parameter range");
            return false;
        }
        state.parameter.ranges.push_back(std::move(range));
        return true;
    }
    case KeywordGeometry: {
        // The grid form is tried first. "4x3" sets the size here, and finishText makes the points;
        // anything else has to be a list of points.
        const auto grid = patterns().grid.match(value);
        if (grid.hasMatch()) {
            state.gridWidth = readU32(grid.captured(1));
            state.gridHeight = readU32(grid.captured(2));
            state.gridGiven = true;
            state.geometryGiven = true;
            return true;
        }
        return parseCustomGeometry(value, state, error);
    }
    case KeywordPatchMap:
        if (!checkGotPatchgroup(index, state, error))
            return false;
        return parsePatchMap(value, state, error);
    case KeywordConstant: {
        if (!startNewChannel(index, state, error))
            return false;
        // Read before takeChannels, which moves the counter past this channel.
        const auto offset = static_cast<std::uint16_t>(state.channel);
        if (!takeChannels(state, 1, error))
            return false;
        state.element.constantChannels.push_back(
            ConstChanInfo{offset, static_cast<std::uint8_t>(readU32(value) & 0xFF)});
        return true;
    }
    case KeywordShape: {
        if (!checkGotFixture(index, state, error))
            return false;
        const int shape = parseElementShape(value);
        if (shape >= 2) {
            error = state.atLine("Line %1: Invalid element shape");
            return false;
        }
        spec.shape = shape;
        return true;
    }
    case KeywordInvertIntensity:
        state.element.flags |= FixtureModelElement::InvertIntensity;
        return true;
    case KeywordWhiteMode:
        if (value == QLatin1String("subtractive")) {
            state.element.flags |= FixtureModelElement::WhiteSubtractive;
        } else if (value == QLatin1String("additive")) {
            state.element.flags |= FixtureModelElement::WhiteAdditive;
        } else if (value != QLatin1String("balanced")) {
            // "balanced" is the state with neither flag, so it is accepted and sets nothing.
            error = state.atLine("Line %1: Invalid white_mode \"%2\"").arg(value);
            return false;
        }
        return true;
    case KeywordPersonality:
        spec.personality = static_cast<std::uint16_t>(readU32(value) & 0xFFFF);
        return true;
    case KeywordGenerator: {
        const auto match = patterns().generator.match(value);
        // The two numbers are packed into one, the first in the high byte: "3.2" gives 3 * 256 + 2
        // = 770.
        if (match.hasMatch())
            spec.generatorVersion
                = static_cast<std::uint16_t>(((readU32(match.captured(1)) << 8) | readU32(match.captured(2))) & 0xFFFF);
        return true;
    }
    case KeywordHueParams:
        if (!startNewChannel(index, state, error))
            return false;
        return addHueParams(value, state, error);
    case KeywordHueTable:
    case KeywordHueWhite:
        if (!(state.element.flags & FixtureModelElement::HueTableElement)) {
            error = state.atLine("Line %1: huetable keyword without hueparams keyword");
            return false;
        }
        return index == KeywordHueTable ? parseHueTable(value, state, error) : setHueWhite(value, state, error);
    case KeywordDuplicate: {
        // Storing the pending parameter first allows a duplicate line to name the parameter
        // written directly above it.
        if (!startNewChannel(index, state, error))
            return false;
        const int function = FixtureLibraryUtils::functionIndexFromString(value, state.params.functionIndex);
        if (function < 0) {
            error = state.atLine("Line %1: %2 is not a recognised function name").arg(value);
            return false;
        }
        const auto found = state.element.parameters.find(static_cast<std::uint32_t>(function));
        if (found == state.element.parameters.end()) {
            error = tr("No parameter '%1' to duplicate")
                        .arg(FixtureLibraryUtils::functionNameFromIndex(function, state.params.functionIndex));
            return false;
        }
        const Parameter source = found->second;
        // The source must start within the current slot. With 4 channels in the slot and the
        // counter at 6, the slot began at 2, so a source at offset 2 passes (6 - 2 = 4) and one at
        // 1 does not.
        if (state.element.patchPoints.empty() || source.patchOffset > state.channel
            || state.channel - source.patchOffset > state.element.patchPoints.back().channelCount) {
            error = tr("Duplicate parameter must be with same patch group");
            return false;
        }
        // One entry for each channel of the source, so both bytes of a wide parameter are repeated
        // in order.
        for (std::uint32_t i = 0; i < source.getFootprint(); ++i) {
            const auto offset = static_cast<std::uint16_t>(state.channel);
            if (!takeChannels(state, 1, error))
                return false;
            state.element.duplicateChannels.push_back(
                DuplicateChanInfo{offset, static_cast<std::uint16_t>(source.patchOffset + i)});
        }
        return true;
    }
    case KeywordName:
        if (!checkGotFixture(index, state, error))
            return false;
        spec.name = withoutLegacy(value);
        return true;
    case KeywordYoke:
        if (!checkGotFixture(index, state, error))
            return false;
        spec.modelClass = FixtureModelSpec::ClassSpot;
        return true;
    default:
        // No "=", an unknown keyword, and the retired "standard" and "patchdirection".
        error = tr("Unrecognised keyword at line %1").arg(state.line);
        return false;
    }
}

// Closes whatever is still open at the end of the text, builds the geometry and validates the
// model. The parameter goes before the element and the elements before the geometry, since each
// step uses the result of the one before.
bool finishText(ParseState& state, QString& error)
{
    if (state.parameterPending && !addParamToElement(state, error))
        return false;
    if (state.elementOpen) {
        if (!addElementToModel(state, error))
            return false;
        state.channel = 0;
    }
    if (state.rdmState == 2)
        addPendingRdmKey(state, 0);
    if (state.lookup) {
        state.model.setPatchMapEntries(std::move(*state.lookup));
        state.lookup.reset();
    }
    FixtureModelSpec& spec = state.model.getSpec();
    auto& elements = state.model.getElements();
    for (FixtureModelElement& element : elements)
        element.invertTilt = spec.modelClass == FixtureModelSpec::ClassMirror;

    // Built anew each time, which also drops the geometry an alias copied from its base. Written
    // points win over a grid, and a grid over the default row.
    spec.geometry.clear();
    if (!state.points.empty()) {
        const float width = static_cast<float>(state.dimX);
        const float height = static_cast<float>(state.dimY);
        for (const auto& [px, py] : state.points) {
            // Coordinates are divided by the element size and held with 16 fraction bits, so one
            // element width is 65536. At a width of 600 tenths, x = 120 gives 120 * 10 * 65536 /
            // 600 = 131072, two widths.
            const float x = px * 10.0f * 65536.0f / width;
            const float y = py * 10.0f * 65536.0f / height;
            auto fixed = [](float v) {
                // Only a NaN differs from itself. Converting one to an integer is undefined, so it
                // becomes 0.
                if (!(v == v))
                    return std::int32_t(0);
                // The upper bound is the largest float below 2^31. The largest 32-bit integer has
                // no float of its own and would round up to 2^31, which overflows the cast.
                return static_cast<std::int32_t>(std::clamp(v, -2147483648.0f, 2147483520.0f));
            };
            spec.geometry.push_back(FixtureModelSpec::Point{fixed(x), fixed(y)});
        }
    } else if (state.gridGiven) {
        // A grid larger than any model could be is left empty; the model check refuses it.
        if (std::uint64_t(state.gridWidth) * state.gridHeight <= MaxElements) {
            for (std::uint32_t y = 0; y < state.gridHeight; ++y) {
                for (std::uint32_t x = 0; x < state.gridWidth; ++x)
                    spec.geometry.push_back(FixtureModelSpec::Point{static_cast<std::int32_t>(x << 16),
                                                                    static_cast<std::int32_t>(y << 16)});
            }
        }
    } else {
        // Without any geometry the visible elements stand in one row, one width apart: 0, 65536,
        // 131072. Hidden ones get no point and leave no gap.
        std::int32_t n = 0;
        for (const FixtureModelElement& element : elements) {
            if (!element.isHidden())
                spec.geometry.push_back(FixtureModelSpec::Point{(n++) * 65536, 0});
        }
    }
    spec.setElementDimensions(static_cast<std::uint16_t>(std::min<std::uint32_t>(state.dimX, 0xFFFF)),
                              static_cast<std::uint16_t>(std::min<std::uint32_t>(state.dimY, 0xFFFF)));
    // Custom models and aliases without a UUID get one from the library after
    // the parse; the model check must not refuse them for lacking it yet.
    const bool placeholder = spec.uuid.isNull() && spec.key.getManufacturerId() == FixtureModelKey::CustomManufacturerId;
    if (placeholder)
        spec.uuid = QUuid(0x1u, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const bool valid = state.model.validate(error);
    if (placeholder)
        state.model.getSpec().uuid = QUuid();
    return valid;
}

} // namespace

namespace {

// Takes one line as a device reads it (at most MaxLineBytes bytes, its line
// feed included); false ends the parse with the error set.
bool takeLine(const char* data, qint64 size, ParseState& state, QString& error)
{
    ++state.line;
    // A full buffer without a line feed means the line was cut, so it is refused rather than read
    // as two. A last line of exactly this length without a line feed is refused too.
    if (size >= MaxLineBytes && data[size - 1] != '\n') {
        error = state.atLine("Line %1: Line is too long");
        return false;
    }
    QString line = QString::fromUtf8(data, static_cast<qsizetype>(size));
    // Cuts at the first double slash wherever it stands, inside a value as well.
    const qsizetype comment = line.indexOf(QLatin1String("//"));
    if (comment >= 0)
        line.truncate(comment);
    line = line.trimmed();
    // Tested before the continuations, so blank and comment lines may stand in the middle of a
    // continued list.
    if (line.isEmpty())
        return true;
    // While a list is being continued, the line is not searched for a keyword; the list parser
    // either accepts it or fails. Each list parser sets its own flag again if this line ends in a
    // backslash too.
    if (state.geometryContinuation) {
        state.geometryContinuation = false;
        return parseCustomGeometry(line, state, error);
    }
    if (state.patchmapContinuation)
        return parsePatchMap(line, state, error);
    if (state.huetableContinuation)
        return parseHueTable(line, state, error);
    return parseKeyword(line, state, error);
}

// Hands over the model in each case, also after an error, so the caller has to look at the error
// text first. A text without a fixture line is not validated and comes back with fixtureSeen false
// and no error from here.
ParseResult finishParse(ParseState& state, ParseResult& result, bool complete)
{
    if (complete && state.fixtureSeen)
        finishText(state, result.error);
    result.fixtureSeen = state.fixtureSeen;
    result.model = std::move(state.model);
    // The result is a reference parameter, so without the move it would be copied on return.
    return std::move(result);
}

} // namespace

// Reads from the device's current position to its end. A null device yields an empty result with
// fixtureSeen false.
ParseResult parseFixtureModel(QIODevice* device, const ParseFixtureModelParams& params)
{
    ParseResult result;
    ParseState state(params);
    if (!device)
        return finishParse(state, result, false);
    // One buffer for every line: reading each line into a new array of the
    // longest line allowed costs an allocation of that size per line.
    std::vector<char> buffer(static_cast<std::size_t>(MaxLineBytes + 1));
    while (!device->atEnd()) {
        // At most MaxLineBytes bytes and the terminating zero.
        const qint64 read = device->readLine(buffer.data(), MaxLineBytes + 1);
        if (read <= 0)
            break; // nothing more can be read although the device is not at its end
        if (!takeLine(buffer.data(), read, state, result.error))
            return finishParse(state, result, false);
    }
    return finishParse(state, result, true);
}

// Gives the same results as the device overload for the same bytes, without setting up a buffer or
// a device.
ParseResult parseFixtureModel(const QByteArray& text, const ParseFixtureModelParams& params)
{
    ParseResult result;
    ParseState state(params);
    // The lines as a device reads them: up to a line feed, at most MaxLineBytes bytes each.
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype feed = text.indexOf('\n', at);
        // The line feed belongs to the line: "ab\ncd" is cut into 3 and 2 bytes. A longer line is
        // cut at MaxLineBytes, which takeLine recognises by the missing line feed and refuses.
        const qsizetype size = std::min<qsizetype>((feed < 0 ? text.size() : feed + 1) - at, MaxLineBytes);
        if (!takeLine(text.constData() + at, size, state, result.error))
            return finishParse(state, result, false);
        at += size;
    }
    return finishParse(state, result, true);
}

} // namespace FixtureLibraryParser
