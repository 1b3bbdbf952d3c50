/*
 * Gives fixture models and their elements their behaviour: counting and rendering channels,
 * checking a model, converting colour mixing to hue tables, and archiving. An element's channel
 * offsets run through its patch points in list order, so counting, rendering and validation all
 * depend on that order. Load reads the layout of the archive's version and then turns old forms
 * into today's, while save writes just the current layout, so a change of format touches both.
 * Channel totals per patch point are built on first use under a mutex and emptied by load and
 * clear.
 */
#include "model/programming/fixture_model.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/legacy_core_data.h"
#include "model/programming/const_chan_info.h"
#include "model/programming/duplicate_chan_info.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/function.h"
#include "model/programming/hue_table.h"
#include "model/programming/legacy_programming_data.h"
#include "model/programming/patch_map_entry.h"
#include "model/programming/patch_point_data.h"
#include "pellin_core/log_message.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

// The smallest stored forms, to bound counts read from a stream before anything is reserved.
constexpr quint64 MinParameterEntrySize = 4 + 2 + 1 + 2 + 2 + 2 + 1 + 1 + 1 + 2 + 2 + 4;
constexpr quint64 MinConstChanSize = 2 + 3;
constexpr quint64 MinDuplicateChanSize = 2 + 4;
constexpr quint64 MinPatchPointSize = 2 + 3;
constexpr quint64 MinElementSize = 2 + 4 + 2 + 2 + 6 + 6 + 6 + 6 + 8 + 1 + 2;
constexpr quint64 MinModelPatchMapEntrySize = 2 + 3;
constexpr quint64 MinPatchGroupNameSize = 4 + 4;
// The sum of 9 has no room for the id and the name, because archives before versions 168 and 167
// do not store them.
constexpr quint64 MinHueTableSize = 2 + 1 + 2 + 4;

QString translated(const char* text)
{
    // Texts are looked up in the "QObject" context, so a message needs its translation there;
    // without one Qt hands back the English text.
    return QCoreApplication::translate("QObject", text);
}

// Returns false so that a validator can set its message and leave in a single return statement.
bool fail(QString& error, const char* text)
{
    error = translated(text);
    return false;
}

// The caller's map should cover every function the model uses; what it
// misses is dropped, and the log says which.
void warnUnmappedFunction(std::uint32_t functionId)
{
    logMessage(LogCategory::Project, LogLevel::Terse, "Fixture model: function %u not mapped, internal error",
               static_cast<unsigned>(functionId));
}

// Moves the parameter of one function id to another, replacing what was there.
void moveParameter(std::map<std::uint32_t, Parameter>& parameters, std::uint32_t from, std::uint32_t to)
{
    // An absent source returns early, which leaves a parameter already stored under the target id
    // untouched.
    auto node = parameters.extract(from);
    if (node.empty())
        return;
    node.key() = to;
    parameters.insert_or_assign(to, std::move(node.mapped()));
}

} // namespace

// ---- small records ----

void PatchPointData::load(Archive::InStream& in)
{
    quint8 point = 0;
    in >> point;
    // Up to version 119 a 16-bit number stood between the two fields. It has to be read although
    // it is dropped, or channelCount would take its bytes.
    if (in.version <= 119) {
        qint16 retired = 0;
        in >> retired;
    }
    in >> channelCount;
    patchPoint = point;
}

void PatchPointData::save(Archive::OutStream& out) const
{
    // The patch point is narrowed to one byte, so only the numbers 0 to 255 come back unchanged
    // from an archive.
    out << static_cast<quint8>(patchPoint) << channelCount;
}

void PatchMapEntry::load(Archive::InStream& in)
{
    quint8 point = 0;
    in >> point >> order;
    patchPoint = point;
}

void PatchMapEntry::save(Archive::OutStream& out) const
{
    out << static_cast<quint8>(patchPoint) << order;
}

void ConstChanInfo::load(Archive::InStream& in)
{
    in >> offset >> value;
}

void ConstChanInfo::save(Archive::OutStream& out) const
{
    out << offset << value;
}

void DuplicateChanInfo::load(Archive::InStream& in)
{
    in >> offset >> source;
}

void DuplicateChanInfo::save(Archive::OutStream& out) const
{
    out << offset << source;
}

// ---- elements ----

const Parameter* FixtureModelElement::findParameter(std::uint32_t functionId) const
{
    // The pointer leads into the map and becomes invalid when the entry is erased or the map is
    // replaced, as remapFunctions does.
    const auto it = parameters.find(functionId);
    return it == parameters.end() ? nullptr : &it->second;
}

// Sums the channels of one patch point, or of the whole element for AllPatchPoints, and takes the
// constants off unless they are wanted. With 4 channels on point 0, 2 on point 1 and a constant at
// offset 5, the count without constants is 5 for all points, 4 for point 0 and 1 for point 1.
// Duplicates stay in the count.
std::uint32_t FixtureModelElement::getChannelCount(std::uint64_t patchPoint, bool includeConstants) const
{
    std::uint32_t sum = 0;
    for (const PatchPointData& point : patchPoints) {
        if (patchPoint == AllPatchPoints || point.patchPoint == patchPoint)
            sum += point.channelCount;
    }
    if (includeConstants)
        return sum;
    // A malformed element may claim more constants than channels: the count stops at 0.
    auto less = [&sum](std::uint32_t n) { sum -= std::min(sum, n); };
    if (patchPoint == AllPatchPoints) {
        less(static_cast<std::uint32_t>(constantChannels.size()));
        return sum;
    }
    // For a single point each constant has to be traced to its block, since it stores an offset
    // within the element and no patch point.
    for (const ConstChanInfo& constant : constantChannels) {
        if (getPatchPointOfChannel(constant.offset) == patchPoint)
            less(1);
    }
    return sum;
}

// Finds the block holding an offset by adding up channel counts. With blocks of 4 and 2 channels,
// offset 3 lies in the first block, offset 4 in the second, and offset 6 is beyond both and gives
// NoPatchPoint. An empty block is passed over because it does not raise the total.
std::uint64_t FixtureModelElement::getPatchPointOfChannel(std::uint32_t offset) const
{
    std::uint32_t total = 0;
    for (const PatchPointData& point : patchPoints) {
        total += point.channelCount;
        if (total > offset)
            return point.patchPoint;
    }
    return NoPatchPoint;
}

// Writes the element's default values, or its highlight values when which is 1, for one patch
// point. Index 0 of the buffer is the first channel of the block, not of the element. The result
// is the block's full channel count even if length cut the output short, so that the caller can
// place the next element. Channels that nothing describes keep what the buffer held.
std::uint32_t FixtureModelElement::renderValues(std::uint64_t patchPoint, std::uint8_t* buffer,
                                                std::uint32_t length, int which) const
{
    if (flags & NoFootprintRules)
        return 0;
    std::uint32_t start = 0;
    const PatchPointData* block = nullptr;
    for (const PatchPointData& point : patchPoints) {
        if (point.patchPoint == patchPoint) {
            block = &point;
            break;
        }
        // Offsets count from the element's first channel, so the blocks ahead have to be added up
        // to find where this one begins.
        start += point.channelCount;
    }
    if (!block || block->channelCount == 0)
        return 0;
    const std::uint32_t end = start + block->channelCount; // one past the block
    // A channel is written when it lies in the block and in the buffer.
    auto position = [&](std::uint32_t offset) -> std::optional<std::uint32_t> {
        // The test against start comes first, so the subtraction cannot wrap below zero. For a
        // block starting at 4 with 2 channels, offset 5 becomes index 1, and with a length of 1 it
        // is refused.
        if (offset < start || offset >= end || offset - start >= length)
            return std::nullopt;
        return offset - start;
    };

    for (const auto& [functionId, parameter] : parameters) {
        // A virtual parameter has no channel of its own, so its patch offset must not be written
        // to.
        if (parameter.isVirtual)
            continue;
        const auto at = position(parameter.patchOffset);
        if (!at)
            continue;
        const std::uint16_t value = which == 1 ? parameter.highlightValue : parameter.defaultValue;
        if (!parameter.isSixteenBit()) {
            // A 16-bit value is written whole or not at all: if its second byte would fall past
            // the buffer, the first is left alone too.
            buffer[*at] = static_cast<std::uint8_t>(value & 0xFF);
        } else if (*at + 1 < length) {
            buffer[*at + 1] = static_cast<std::uint8_t>(value >> 8);
            buffer[*at] = static_cast<std::uint8_t>(value & 0xFF);
        }
    }
    // Constants follow the parameters and so win where both claim a channel. The duplicates must
    // come last to copy finished values.
    for (const ConstChanInfo& constant : constantChannels) {
        if (const auto at = position(constant.offset))
            buffer[*at] = constant.value;
    }
    // Duplicates copy what was just rendered for their source; a source outside
    // the block and the buffer has nothing rendered and is skipped.
    for (const DuplicateChanInfo& duplicate : duplicateChannels) {
        // List order matters here: a duplicate whose source is itself a duplicate gets the final
        // level only if that source comes earlier in the list.
        const auto at = position(duplicate.offset);
        const auto from = position(duplicate.source);
        if (at && from)
            buffer[*at] = buffer[*from];
    }
    return block->channelCount;
}

// Maps 0 to 6553500 onto the pan range, falling as the value rises. With a deflection of 540 and
// no offset, 0 gives 270 degrees, 3276750 gives 0 and 6553500 gives -270.
float FixtureModelElement::panAngle(std::uint32_t value) const
{
    const double degrees = double(panDeflection / 2 + panOffset) - double(value) * panDeflection / 6553500.0;
    return static_cast<float>(degrees);
}

// Runs the opposite way to panAngle: with a deflection of 270 and no offset, 0 gives -135 degrees
// and 6553500 gives 135. Inverting negates the whole result, offset included, so an offset of 10
// turns the -125 at value 0 into 125.
float FixtureModelElement::tiltAngle(std::uint32_t value) const
{
    const double degrees = double(tiltOffset) + double(value) * tiltDeflection / 6553500.0 - double(tiltDeflection / 2);
    return static_cast<float>(invertTilt ? -degrees : degrees);
}

bool FixtureModelElement::hasVirtualIntensity() const
{
    // An element without any intensity gives false as well, so false does not mean that a real
    // intensity exists.
    const Parameter* intensity = findParameter(FunctionIntensity);
    return intensity && intensity->isVirtual;
}

bool FixtureModelElement::isDimmable() const
{
    const Parameter* intensity = findParameter(FunctionIntensity);
    if (!intensity)
        return false;
    // A virtual intensity has no channel to dim with, so the element needs colour mixing or hue
    // tables to carry it. With a real intensity the DimmableColour flag decides instead.
    if (intensity->isVirtual)
        return (flags & (CmyMixing | HueTableElement)) != 0;
    return (flags & DimmableColour) != 0;
}

void FixtureModelElement::addFunctionsToMask(Pellin::Bitvector& mask) const
{
    // Bits are set and never cleared, so one mask can collect the functions of several elements in
    // turn.
    for (const auto& entry : parameters)
        Pellin::safeBitvectorSet(mask, entry.first, true);
}

std::vector<std::uint8_t> FixtureModelElement::getFunctionIds() const
{
    std::vector<std::uint8_t> ids;
    ids.reserve(parameters.size());
    // The map is walked in key order, so the ids come out ascending and without repeats.
    for (const auto& entry : parameters)
        ids.push_back(static_cast<std::uint8_t>(entry.first));
    return ids;
}

const ParamRange* FixtureModelElement::getDefaultRange(std::uint32_t functionId) const
{
    const Parameter* parameter = findParameter(functionId);
    return parameter ? parameter->getDefaultRange() : nullptr;
}

std::uint16_t FixtureModelElement::getParameterDmxValue(std::uint32_t functionId, std::uint32_t fraction) const
{
    // A missing parameter and one without a default range both give 0, which a caller cannot tell
    // from a real value of 0.
    const ParamRange* range = getDefaultRange(functionId);
    return range ? range->toDmx(fraction) : 0;
}

// Expresses a DMX value as its distance from the range's starting end, scaled to 0 to 255 and
// rounded down. In a range from 100 to 200 that is not inverted, a DMX value of 150 gives 50 * 255
// / 100 = 127.
std::uint8_t FixtureModelElement::getParameterLevel(std::uint32_t functionId, std::uint32_t fraction) const
{
    const ParamRange* range = getDefaultRange(functionId);
    // Equal ends would make the span 0 and the division below fail.
    if (!range || range->low == range->high)
        return 0;
    const std::int64_t dmx = range->toDmx(fraction);
    const std::int64_t start = range->isInverted() ? range->high : range->low;
    // Signed 64-bit numbers let the difference go negative when low lies above high; llabs then
    // takes the direction out.
    const std::int64_t span = std::int64_t(range->high) - std::int64_t(range->low);
    return static_cast<std::uint8_t>(std::llabs(dmx - start) * 255 / std::llabs(span));
}

// Returns positions in the parameter's range list, ascending, for the ranges a user may rename. An
// unknown function gives an empty list.
std::vector<int> FixtureModelElement::getNameableRanges(std::uint32_t functionId, bool includeOpen) const
{
    std::vector<int> indexes;
    const Parameter* parameter = findParameter(functionId);
    if (!parameter)
        return indexes;
    for (std::size_t i = 0; i < parameter->ranges.size(); ++i) {
        const ParamRange& range = parameter->ranges[i];
        if (range.mode.bits != 0 || (range.flags & ParamRange::MarkedName))
            continue;
        // The names are compared exactly, case included, so "Slow rnd" would pass as nameable. The
        // same holds for "open" below.
        if (range.name == QLatin1String("slow rnd") || range.name == QLatin1String("med rnd")
            || range.name == QLatin1String("fast rnd"))
            continue;
        if (!includeOpen && range.name == QLatin1String("open"))
            continue;
        indexes.push_back(static_cast<int>(i));
    }
    return indexes;
}

void FixtureModelElement::remapFunctions(const std::map<std::uint32_t, std::uint32_t>& functionMap)
{
    // The result goes into a second map so that ids can trade places: with 1 mapped to 2 and 2 to
    // 1, renaming in place would overwrite one of them. If two ids map to the same new one, the
    // higher old id wins because it is visited last.
    std::map<std::uint32_t, Parameter> remapped;
    for (auto& [functionId, parameter] : parameters) {
        const auto it = functionMap.find(functionId);
        if (it == functionMap.end()) {
            warnUnmappedFunction(functionId);
            continue;
        }
        remapped.insert_or_assign(it->second, std::move(parameter));
    }
    parameters = std::move(remapped);
}

// Replaces directly mixed colours by parameters that follow hue tables. Each converted colour gets
// a table whose id, obtained by name from the lookup, is also the function id of its new
// parameter. The new tables are appended to the caller's list. The result is false when there is
// no lookup function or it does not know a name.
bool FixtureModelElement::convertToHueTable(const HueTableIdLookup& lookup, std::vector<HueTable>& tables)
{
    struct Conversion
    {
        std::uint32_t functionId;
        const char* rangeName;
    };
    static const Conversion order[] = {
        {FunctionCyan, "Red"}, {FunctionMagenta, "Green"}, {FunctionYellow, "Blue"},
        {FunctionWhite, "White"}, {FunctionAmber, "Amber"},
    };
    // The flag chooses the red and green curves, because both differ when amber shares the reds
    // and yellows; blue has one curve for both cases.
    const bool withAmber = (flags & HasAmber) != 0;

    // Everything is looked up first, so that a missing table name changes nothing.
    std::vector<HueTable> newTables;
    std::vector<std::pair<std::uint32_t, Parameter>> newParameters;
    for (const Conversion& conversion : order) {
        const Parameter* old = findParameter(conversion.functionId);
        // A skipped colour does not use up a number, since names count the tables made so far:
        // without magenta, cyan gets "Hue Table 0" and yellow "Hue Table 1".
        if (!old || old->ranges.size() > 1)
            continue;
        HueTable table;
        table.name = QStringLiteral("Hue Table %1").arg(newTables.size());
        const std::optional<std::uint32_t> id = lookup ? lookup(table.name) : std::nullopt;
        if (!id)
            return false;
        table.id = *id;
        table.whiteValue = 0;
        switch (conversion.functionId) {
        case FunctionCyan:
            table.table = getHueCurve(withAmber ? HueCurve::RedWithAmber : HueCurve::RedWithoutAmber);
            break;
        case FunctionMagenta:
            table.table = getHueCurve(withAmber ? HueCurve::GreenWithAmber : HueCurve::GreenWithoutAmber);
            break;
        case FunctionYellow:
            table.table = getHueCurve(HueCurve::Blue);
            break;
        case FunctionAmber:
            table.table = getHueCurve(HueCurve::Amber);
            break;
        default: // white has no curve
            table.whiteValue = 255;
            break;
        }
        // The new parameter takes over the old one's channel and type but gets one proportional
        // range over the full width, 0 to 65535 for 16 bits and 0 to 255 otherwise.
        Parameter parameter;
        parameter.type = old->type;
        parameter.patchOffset = old->patchOffset;
        parameter.ranges.emplace_back(0, old->isSixteenBit() ? 0xFFFF : 0xFF,
                                      QString::fromLatin1(conversion.rangeName), ParamRange::Proportional);
        newParameters.emplace_back(table.id, std::move(parameter));
        newTables.push_back(std::move(table));
    }

    // The three mixing colours stay available as virtual parameters. Left real, they would share
    // their channels with the new parameters, and validate would count the footprint twice.
    for (std::uint32_t functionId : {FunctionCyan, FunctionMagenta, FunctionYellow}) {
        const auto it = parameters.find(functionId);
        if (it != parameters.end())
            it->second.isVirtual = true;
    }
    parameters.erase(FunctionWhite);
    parameters.erase(FunctionAmber);
    for (auto& [id, parameter] : newParameters)
        parameters.insert_or_assign(id, std::move(parameter));
    for (HueTable& table : newTables)
        tables.push_back(std::move(table));
    // CmyMixing goes off while DimmableColour and HueTableElement end up set. That makes
    // isDimmable true with either kind of intensity and keeps needsConversion from choosing this
    // element again.
    flags = static_cast<std::uint16_t>((flags & ~(CmyMixing | HueTableElement)) | DimmableColour | HueTableElement);
    return true;
}

// Checks that the channels declared by the patch points are exactly those filled by real
// parameters, constants and duplicates. Parameters with footprints of 2 and 1, one constant and
// one duplicate need patch points with 5 channels in total. The first failing check sets the
// message.
bool FixtureModelElement::validate(QString& error) const
{
    if (parameters.empty() && constantChannels.empty())
        return fail(error, "No parameters specified");
    if (patchPoints.empty())
        return fail(error, "No patch points specified");
    std::uint32_t channels = 0;
    for (const PatchPointData& point : patchPoints) {
        // Both numbers are reserved: getChannelCount takes AllPatchPoints as a request for the
        // whole element, and getPatchPointOfChannel returns NoPatchPoint for an offset beyond the
        // blocks.
        if (point.patchPoint == NoPatchPoint || point.patchPoint == AllPatchPoints)
            return fail(error, "Invalid patch point specified");
        if (point.channelCount == 0)
            return fail(error, "Empty patch point specified");
        channels += point.channelCount;
    }
    // Elements with NoFootprintRules are exempt from the sum; renderValues writes nothing for them
    // either.
    if (!(flags & NoFootprintRules)) {
        std::uint32_t footprint = 0;
        for (const auto& entry : parameters) {
            if (!entry.second.isVirtual)
                footprint += entry.second.getFootprint();
        }
        footprint += static_cast<std::uint32_t>(constantChannels.size() + duplicateChannels.size());
        if (channels != footprint)
            return fail(error, "Number of channels in element doesn't match total footprint");
    }
    return true;
}

// Reads the parts in the exact order in which they were stored, with version checks for those that
// came or went. Each list is emptied first, so loading into a used element leaves nothing of the
// old one behind.
void FixtureModelElement::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    in >> name >> elementIndex >> secondNumber;

    parameters.clear();
    in.beginTag(Archive::TagMap);
    quint32 count = in.readCount(MinParameterEntrySize);
    for (quint32 i = 0; i < count; ++i) {
        quint32 functionId = 0;
        in >> functionId;
        Parameter parameter;
        Archive::readRecord(in, parameter);
        // Should an id occur twice in the stream, the later parameter replaces the earlier one.
        parameters.insert_or_assign(functionId, std::move(parameter));
    }
    in.endTag(Archive::TagMap);

    constantChannels.clear();
    in.beginTag(Archive::TagVector);
    count = in.readCount(MinConstChanSize);
    constantChannels.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        ConstChanInfo constant;
        Archive::readRecord(in, constant);
        constantChannels.push_back(constant);
    }
    in.endTag(Archive::TagVector);

    duplicateChannels.clear();
    // Versions 120 to 143 hold no duplicate list, and trying to read one there would misread the
    // data that follows; the element then has no duplicates.
    if ((v >= 114 && v <= 119) || v >= 144) {
        in.beginTag(Archive::TagVector);
        count = in.readCount(MinDuplicateChanSize);
        duplicateChannels.reserve(count);
        for (quint32 i = 0; i < count; ++i) {
            DuplicateChanInfo duplicate;
            Archive::readRecord(in, duplicate);
            duplicateChannels.push_back(duplicate);
        }
        in.endTag(Archive::TagVector);
    }

    // These versions hold an extra list of 16-bit values. It must be read in full even when no
    // legacy store is there to take it, because the patch points come right after it.
    if (v >= 73 && v <= 167) {
        in.beginTag(Archive::TagVector);
        count = in.readCount(2);
        std::vector<std::uint16_t> values;
        values.reserve(count);
        for (quint32 i = 0; i < count; ++i) {
            quint16 value = 0;
            in >> value;
            values.push_back(value);
        }
        in.endTag(Archive::TagVector);
        // Kept for the project's conversion of old archives.
        if (auto legacy = LegacyProgrammingData::fromStream(in))
            legacy->addModelElementValues(LegacyCoreData::loadingObjectId(in), std::move(values));
    }

    patchPoints.clear();
    in.beginTag(Archive::TagList);
    count = in.readCount(MinPatchPointSize);
    patchPoints.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        PatchPointData point;
        Archive::readRecord(in, point);
        patchPoints.push_back(point);
    }
    in.endTag(Archive::TagList);

    in >> panDeflection >> panOffset >> tiltDeflection >> tiltOffset >> invertTilt >> flags;
    // Two more retired 16-bit numbers end the record in these versions; they are read to leave the
    // stream at the start of the next item.
    if (v <= 61) {
        quint16 retired = 0;
        in >> retired >> retired;
    }
    // Has to come last, as the conversion needs both the parameters and the flags.
    convertOldForms(in);
}

// Brings a loaded element up to today's rules, oldest change first, so that each step finds the
// ids and flags the earlier ones have settled. An element from version 35 can pass through all
// three steps.
void FixtureModelElement::convertOldForms(Archive::InStream& in)
{
    const quint16 v = in.version;
    auto has = [this](std::uint32_t functionId) { return parameters.count(functionId) != 0; };

    if (v <= 35) {
        if ((flags & HueSaturationBrightness) && has(23) && has(24) && has(25)) {
            // Hue, saturation and brightness were numbered two lower.
            moveParameter(parameters, 25, 27);
            // The moves go from the highest id down: 25 has to leave for 27 before 23 arrives at
            // 25, or the old brightness would be overwritten.
            moveParameter(parameters, 24, 26);
            moveParameter(parameters, 23, 25);
        } else if (flags & WarmCoolMixing) {
            if (flags & WhiteSubtractive) {
                flags &= static_cast<std::uint16_t>(~(WhiteSubtractive | HueSaturationBrightness));
            } else {
                // Swaps the two whites. Both are taken out before either goes back, so neither
                // overwrites the other, and an element with just one of them still has it moved to
                // the opposite id.
                auto warm = parameters.extract(FunctionWarmWhite);
                auto cool = parameters.extract(FunctionCoolWhite);
                if (!warm.empty())
                    parameters.insert_or_assign(FunctionCoolWhite, std::move(warm.mapped()));
                if (!cool.empty())
                    parameters.insert_or_assign(FunctionWarmWhite, std::move(cool.mapped()));
            }
        }
    }

    // Sets the highlight values of older archives: full for the intensity and brightness, and also
    // for the whites of a warm/cool element, and the default value for the rest. Parameters driven
    // by hue tables are set to full later by FixtureModel::load, because an element does not know
    // the model's tables.
    if (v <= 255) {
        const bool warmCool = (flags & WarmCoolMixing) != 0;
        for (auto& [functionId, parameter] : parameters) {
            if (parameter.isVirtual)
                continue;
            bool full = functionId == FunctionIntensity;
            if (warmCool)
                full = full || functionId == FunctionWhite || functionId == FunctionWarmWhite
                       || functionId == FunctionCoolWhite || functionId == FunctionBrightness;
            else
                full = full || functionId == FunctionBrightness;
            parameter.highlightValue = full ? parameter.getFullValue() : parameter.defaultValue;
        }
    }

    // An element carrying both flags loses its separate colour parameters and gets the flags
    // convertToHueTable would leave. Unlike there, cyan, magenta and yellow are removed rather
    // than made virtual.
    if (v <= 269 && (flags & CmyMixing) && (flags & HueTableElement)) {
        for (std::uint32_t functionId : {FunctionCyan, FunctionMagenta, FunctionYellow, FunctionWhite, FunctionAmber})
            parameters.erase(functionId);
        flags = static_cast<std::uint16_t>((flags & ~(CmyMixing | HueTableElement)) | DimmableColour | HueTableElement);
    }
}

// Must mirror the branches load takes for the newest version, including the kind of tag: the patch
// points use a list tag, the constants and duplicates a vector tag. Retired fields are not
// written.
void FixtureModelElement::save(Archive::OutStream& out) const
{
    out << name << elementIndex << secondNumber;

    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(parameters.size());
    for (const auto& [functionId, parameter] : parameters) {
        out << static_cast<quint32>(functionId);
        Archive::writeRecord(out, parameter);
    }
    out.endTag(Archive::TagMap);

    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(constantChannels.size());
    for (const ConstChanInfo& constant : constantChannels)
        Archive::writeRecord(out, constant);
    out.endTag(Archive::TagVector);

    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(duplicateChannels.size());
    for (const DuplicateChanInfo& duplicate : duplicateChannels)
        Archive::writeRecord(out, duplicate);
    out.endTag(Archive::TagVector);

    out.beginTag(Archive::TagList, true);
    out << static_cast<quint32>(patchPoints.size());
    for (const PatchPointData& point : patchPoints)
        Archive::writeRecord(out, point);
    out.endTag(Archive::TagList);

    out << panDeflection << panOffset << tiltDeflection << tiltOffset << invertTilt << flags;
}

// ---- models ----

FixtureModel::PatchMapCache::PatchMapCache(const PatchMapCache& other)
{
    // Copying a model has to lock the source, since getPatchMap may be filling its cache on
    // another thread even through a const model. The mutex is not copied; the new cache has its
    // own.
    std::lock_guard lock(other.mutex);
    entries = other.entries;
}

FixtureModel::PatchMapCache& FixtureModel::PatchMapCache::operator=(const PatchMapCache& other)
{
    // Assigning a cache to itself would lock the same mutex twice, so that case is left out.
    // Taking both locks together keeps two threads that assign in opposite directions from
    // blocking each other.
    if (this != &other) {
        std::scoped_lock lock(mutex, other.mutex);
        entries = other.entries;
    }
    return *this;
}

// Gives the channel total of each patch point, in the order the points first appear. If one
// element has 3 channels on point 0 and the next has 2 on point 0 and 1 on point 1, the result is
// (0, 5), (1, 1). The reference leads to the cache itself, so forgetPatchMap, load and clear empty
// it for whoever still holds it.
const FixtureModel::PatchMap& FixtureModel::getPatchMap() const
{
    std::lock_guard lock(m_patchMapCache.mutex);
    PatchMap& cache = m_patchMapCache.entries;
    if (cache.empty()) {
        for (const FixtureModelElement& element : m_elements) {
            for (const PatchPointData& point : element.patchPoints) {
                auto it = std::find_if(cache.begin(), cache.end(),
                                       [&point](const auto& entry) { return entry.first == point.patchPoint; });
                if (it != cache.end())
                    it->second += point.channelCount;
                else
                    cache.emplace_back(point.patchPoint, point.channelCount);
            }
        }
    }
    return cache;
}

std::uint32_t FixtureModel::getChannelCount(std::uint64_t patchPoint, bool includeConstants) const
{
    std::uint32_t count = 0;
    for (const FixtureModelElement& element : m_elements)
        count += element.getChannelCount(patchPoint, includeConstants);
    return count;
}

QString FixtureModel::getPatchGroupName(std::uint32_t patchPoint) const
{
    const auto it = m_patchGroupNames.find(patchPoint);
    return it == m_patchGroupNames.end() ? QString() : it->second;
}

// Renders the elements one behind the other, each starting where the previous one ended. With a
// buffer of 4 and two elements of 3 channels, the second has room for a single byte, yet the
// result is 6. A result greater than the room after position therefore tells the caller that the
// buffer was too small.
std::uint32_t FixtureModel::renderValues(std::uint64_t patchPoint, std::uint8_t* buffer, std::uint32_t position,
                                         std::uint32_t length, int which) const
{
    std::uint32_t total = 0;
    for (const FixtureModelElement& element : m_elements) {
        // Past the end of the buffer an element still counts its channels but writes none.
        const std::uint32_t at = std::min(position, length);
        const std::uint32_t written = element.renderValues(patchPoint, buffer + at, length - at, which);
        position += written;
        total += written;
    }
    return total;
}

// getPatchMap rebuilds its totals only when they are empty, so changes to elements or their patch
// points show up there after this call.
void FixtureModel::forgetPatchMap()
{
    std::lock_guard lock(m_patchMapCache.mutex);
    m_patchMapCache.entries.clear();
}

void FixtureModel::clear()
{
    m_spec.reset();
    m_extraText.clear();
    m_elements.clear();
    m_patchMap.clear();
    {
        std::lock_guard lock(m_patchMapCache.mutex);
        m_patchMapCache.entries.clear();
    }
    m_patchGroupNames.clear();
    m_hueTables.clear();
    m_definitionResourceKey = QUuid();
    m_definitionFile.clear();
}

// Stops at the first rule broken and leaves its message in error. It is not const because a patch
// map is applied to the elements on the way. The elements' own validate is not called from here,
// so a caller wanting the channel checks has to run it for each element.
bool FixtureModel::validate(QString& error)
{
    if (m_spec.name.isEmpty())
        return fail(error, "No name specified");
    if (m_spec.modelClass >= FixtureModelSpec::ClassInvalid || m_spec.modelClass < 0)
        return fail(error, "Invalid model class");
    if (m_spec.modelClass == FixtureModelSpec::ClassUnknown)
        return fail(error, "Model class is not set");

    const FixtureModelKey& key = m_spec.key;
    // A custom model may lack a mode key as long as it has a uuid to be known by. Models of other
    // manufacturers need the mode key.
    if (key.getManufacturerId() == FixtureModelKey::CustomManufacturerId) {
        if (!key.isModeKey() && m_spec.uuid.isNull())
            return fail(error, "Invalid model key");
    } else if (key.getManufacturerId() == FixtureModelKey::NoManufacturer) {
        return fail(error, "Invalid manufacturer id");
    } else if (!key.isModeKey()) {
        return fail(error, "ModelId not set");
    }

    if (m_elements.empty())
        return fail(error, "No elements specified");
    const auto visible = std::count_if(m_elements.begin(), m_elements.end(),
                                       [](const FixtureModelElement& element) { return !element.isHidden(); });
    // Geometry has one entry for each element that is shown: three elements with one hidden need
    // exactly two entries.
    if (m_spec.geometry.size() != static_cast<std::size_t>(visible))
        return fail(error, "Geometry does not match visible element count");

    if (!m_patchMap.empty()) {
        if (m_patchMap.size() != m_elements.size())
            return fail(error, "Patch Lookup size doesn't match element count");
        // The orders must form a permutation of 0 to n - 1. For three entries 2, 0, 1 is accepted,
        // while 0, 1, 1 fails on the repeat and 0, 1, 3 on the range.
        std::set<std::uint16_t> orders;
        for (const PatchMapEntry& entry : m_patchMap) {
            if (entry.order >= m_patchMap.size() || !orders.insert(entry.order).second)
                return fail(error, "Patchmap contains duplicate or invalid entries");
        }
        for (std::size_t i = 0; i < m_elements.size(); ++i) {
            // Entry i belongs to element i whatever its order says, and it replaces the patch
            // point of the element's first block; further blocks keep theirs.
            if (!m_elements[i].patchPoints.empty())
                m_elements[i].patchPoints.front().patchPoint = m_patchMap[i].patchPoint;
        }
    }

    if (m_spec.elementWidth == FixtureModelSpec::DimensionNotSet
        || m_spec.elementHeight == FixtureModelSpec::DimensionNotSet)
        return fail(error, "Element dimensions not initialised");

    const std::int32_t modelClass = m_spec.modelClass;
    if (modelClass == FixtureModelSpec::ClassFountain && m_spec.shape == 1)
        return fail(error, "Fountain fixtures must have a square shape");
    // Shape 1 is the round one. LED, fountain and ClassCorvane models may have another shape, and
    // the check above forbids the round one for fountains.
    if (modelClass != FixtureModelSpec::ClassLed && modelClass != FixtureModelSpec::ClassFountain
        && modelClass != FixtureModelSpec::ClassCorvane && m_spec.shape != 1)
        return fail(error, "Only LED and fountain fixtures can have a shape that isn't round");
    return true;
}

// Parameters and hue tables have to change together: a table's id is the function id of the
// parameter it drives, and hasHueTable finds the one through the other.
void FixtureModel::remapFunctions(const std::map<std::uint32_t, std::uint32_t>& functionMap)
{
    for (FixtureModelElement& element : m_elements)
        element.remapFunctions(functionMap);
    for (HueTable& table : m_hueTables) {
        const auto it = functionMap.find(table.id);
        if (it == functionMap.end())
            warnUnmappedFunction(table.id);
        else
            table.id = it->second;
    }
}

// Compares the blocks element by element, so one element with 6 channels differs from two elements
// with 4 and 2 on the same patch point.
bool FixtureModel::isSamePatchLayout(const FixtureModel& other) const
{
    if (m_elements.size() != other.m_elements.size())
        return false;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        if (m_elements[i].patchPoints != other.m_elements[i].patchPoints)
            return false;
    }
    return true;
}

const FixtureModelElement* FixtureModel::findElementWithFunction(std::uint32_t functionId) const
{
    // The first match in list order wins. The pointer leads into the element list and ends with
    // it.
    for (const FixtureModelElement& element : m_elements) {
        if (element.findParameter(functionId))
            return &element;
    }
    return nullptr;
}

namespace {

// One matching bit is enough when the mask has several, which hasColourMixingElement relies on to
// ask for either of two flags.
template <class Elements>
bool anyFlag(const Elements& elements, std::uint16_t mask)
{
    return std::any_of(elements.begin(), elements.end(),
                       [mask](const FixtureModelElement& element) { return (element.flags & mask) != 0; });
}

} // namespace

bool FixtureModel::hasCmyElement() const
{
    return anyFlag(m_elements, FixtureModelElement::CmyMixing);
}

bool FixtureModel::hasExtraFunctionElement() const
{
    return anyFlag(m_elements, FixtureModelElement::ExtraFunctions);
}

bool FixtureModel::hasColourMixingElement() const
{
    return anyFlag(m_elements, FixtureModelElement::CmyMixing | FixtureModelElement::HueTableElement);
}

bool FixtureModel::hasNoColourControl() const
{
    return !findElementWithFunction(FunctionColour) && !findElementWithFunction(FunctionColour2) && !hasCmyElement();
}

const FixtureModelElement* FixtureModel::findVirtualIntensityElement() const
{
    for (const FixtureModelElement& element : m_elements) {
        if (element.hasVirtualIntensity())
            return &element;
    }
    return nullptr;
}

const FixtureModelElement* FixtureModel::findDimmableElement() const
{
    for (const FixtureModelElement& element : m_elements) {
        if (element.findParameter(FunctionIntensity) && element.isDimmable())
            return &element;
    }
    return nullptr;
}

// The first element with an intensity decides, provided that it and all elements ahead of it have
// DimmableColour and lack ExtraFunctions. An element breaking that rule ends the search with
// false, whatever follows it, and so does a model without any intensity.
bool FixtureModel::hasRealIntensityOnly() const
{
    for (const FixtureModelElement& element : m_elements) {
        using E = FixtureModelElement;
        if (!(element.flags & E::DimmableColour) || (element.flags & E::ExtraFunctions))
            break;
        if (const Parameter* intensity = element.findParameter(FunctionIntensity))
            return !intensity->isVirtual;
    }
    return false;
}

// Sorts a DALI model by its colour functions, looking at all elements together; 255 marks another
// model class and 0 a model without colour. The order of the tests matters: CMY alone gives 1 even
// beside a colour temperature, CMY with white and a colour temperature gives 2, and CMY with white
// but no colour temperature gives 3.
std::uint8_t FixtureModel::getDaliColourKind() const
{
    if (m_spec.modelClass != FixtureModelSpec::ClassDali)
        return 255;
    if (m_elements.empty())
        return 0;
    auto anyFunction = [this](std::uint32_t functionId) { return findElementWithFunction(functionId) != nullptr; };
    if (hasCmyElement() && !anyFunction(FunctionAmber) && !anyFunction(FunctionWhite))
        return 1;
    if (anyFunction(FunctionColourTemperature))
        return 2;
    if (hasCmyElement() || anyFunction(FunctionAmber) || anyFunction(FunctionWhite))
        return 3;
    return 0;
}

bool FixtureModel::hasHueTable(std::uint32_t id) const
{
    return std::any_of(m_hueTables.begin(), m_hueTables.end(), [id](const HueTable& table) { return table.id == id; });
}

QString FixtureModel::getHueTableName(std::uint32_t id) const
{
    for (const HueTable& table : m_hueTables) {
        if (table.id == id)
            return table.name;
    }
    return QString();
}

// Accepts LED models made solely of intensity, the three mixing colours, amber and white. Each
// element needs either all three colours real or a real intensity, but not both. Amber and white
// are allowed without counting towards either, and any other function rejects the model.
bool FixtureModel::isSimpleLedModel() const
{
    if (m_spec.modelClass != FixtureModelSpec::ClassLed)
        return false;
    for (const FixtureModelElement& element : m_elements) {
        if (element.parameters.empty())
            return false;
        int realColours = 0;
        bool realIntensity = false;
        for (const auto& [functionId, parameter] : element.parameters) {
            switch (functionId) {
            case FunctionIntensity:
                realIntensity = realIntensity || !parameter.isVirtual;
                break;
            case FunctionCyan:
            case FunctionMagenta:
            case FunctionYellow:
                if (!parameter.isVirtual)
                    ++realColours;
                break;
            case FunctionAmber:
            case FunctionWhite:
                break;
            default:
                return false;
            }
        }
        const bool allColoursReal = realColours == 3;
        // Equal values mean both or neither. Three real colours with a virtual intensity pass and
        // so does a lone real intensity; three real colours with a real intensity fail, as do two
        // colours without one.
        if (allColoursReal == realIntensity)
            return false;
    }
    return true;
}

bool FixtureModel::hasSinglePatchPoint() const
{
    if (m_spec.modelClass == FixtureModelSpec::ClassDali || m_elements.size() != 1)
        return false;
    // The map merges blocks on the same patch point, so an element with two blocks on point 0
    // still counts as having a single one.
    return getPatchMap().size() == 1;
}

namespace {

// Picks CMY elements that also have white or amber, unless they are already dimmable by colour or
// mix warm and cool white. Converted elements no longer match, as CmyMixing is cleared.
bool needsConversion(const FixtureModelElement& element)
{
    using E = FixtureModelElement;
    return (element.flags & E::CmyMixing) && !(element.flags & (E::DimmableColour | E::WarmCoolMixing))
           && (element.flags & (E::HasWhite | E::HasAmber));
}

} // namespace

bool FixtureModel::needsHueTableConversion() const
{
    if (m_spec.modelClass == FixtureModelSpec::ClassDali)
        return false;
    return std::any_of(m_elements.begin(), m_elements.end(), needsConversion);
}

// Converts the first element that needs it and adds its tables to the model. The result is false
// when the lookup failed; the element is then unchanged and there are no tables to add.
bool FixtureModel::convertToHueTables(const HueTableIdLookup& lookup)
{
    bool result = true;
    const auto it = std::find_if(m_elements.begin(), m_elements.end(), needsConversion);
    if (it != m_elements.end() && m_spec.modelClass != FixtureModelSpec::ClassDali) {
        std::vector<HueTable> tables;
        result = it->convertToHueTable(lookup, tables);
        for (HueTable& table : tables)
            m_hueTables.push_back(std::move(table));
    }
    // Converted models take the upper half of the mode numbers.
    m_spec.key.setModeId(m_spec.key.getModeId() | 64u);
    return result;
}

// Reads the whole model in the order save writes it, then applies the conversions that need more
// than one element or the hue tables. Parts an older version lacks are emptied rather than left
// from an earlier load.
void FixtureModel::load(Archive::InStream& in)
{
    const quint16 v = in.version;

    Archive::readRecord(in, m_spec);

    m_extraText.clear();
    if (v >= 587)
        in >> m_extraText;

    in.beginTag(Archive::TagVector);
    quint32 count = in.readCount(MinElementSize);
    // Elements are collected in a local list and moved in at the end, so a read that throws part
    // way does not leave half a list in the model.
    std::vector<FixtureModelElement> elements;
    elements.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        FixtureModelElement element;
        Archive::readRecord(in, element);
        elements.push_back(std::move(element));
    }
    in.endTag(Archive::TagVector);
    m_elements = std::move(elements);

    in.beginTag(Archive::TagVector);
    count = in.readCount(MinModelPatchMapEntrySize);
    std::vector<PatchMapEntry> patchMap;
    patchMap.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        PatchMapEntry entry;
        Archive::readRecord(in, entry);
        patchMap.push_back(entry);
    }
    in.endTag(Archive::TagVector);
    m_patchMap = std::move(patchMap);

    m_patchGroupNames.clear();
    in.beginTag(Archive::TagMap);
    count = in.readCount(MinPatchGroupNameSize);
    for (quint32 i = 0; i < count; ++i) {
        quint32 patchPoint = 0;
        QString name;
        in >> patchPoint >> name;
        m_patchGroupNames[patchPoint] = name;
    }
    in.endTag(Archive::TagMap);

    m_hueTables.clear();
    if (v >= 73) {
        in.beginTag(Archive::TagVector);
        count = in.readCount(MinHueTableSize);
        for (quint32 i = 0; i < count; ++i) {
            HueTable table;
            in.beginTag(HueTable::_getClassTag());
            // Older tables come without an id or a name and keep the values a new HueTable starts
            // with.
            if (v >= 168)
                in >> table.id;
            if (v >= 167)
                in >> table.name;
            in >> table.whiteValue;
            in.beginTag(Archive::TagArray);
            const quint32 values = in.readCount(1);
            // Values beyond the table's size are read and dropped.
            for (quint32 j = 0; j < values; ++j) {
                quint8 value = 0;
                in >> value;
                // The count comes from the stream, so the index needs this bound. All values are
                // still read, or the closing tag would not be found where it is expected.
                if (j < HueTableSize)
                    table.table[j] = value;
            }
            in.endTag(Archive::TagArray);
            in.endTag(HueTable::_getClassTag());
            m_hueTables.push_back(std::move(table));
        }
        in.endTag(Archive::TagVector);
    }

    m_definitionResourceKey = QUuid();
    m_definitionFile.clear();
    if (v >= 609)
        in >> m_definitionResourceKey >> m_definitionFile;

    {
        // Totals cached for the previous elements would otherwise be returned for the new ones.
        std::lock_guard lock(m_patchMapCache.mutex);
        m_patchMapCache.entries.clear();
    }

    if (v <= 265)
        m_spec.key.upgradeLegacyKey();
    // Completes the highlight conversion of the elements: a parameter stored under a hue table's
    // id is a colour channel and is raised to full. This has to wait until the tables are read,
    // since hasHueTable searches them.
    if (v <= 255 && !m_hueTables.empty()) {
        for (FixtureModelElement& element : m_elements) {
            for (auto& [functionId, parameter] : element.parameters) {
                if (hasHueTable(functionId))
                    parameter.highlightValue = parameter.getFullValue();
            }
        }
    }
}

// Writes every part, empty ones included, because load expects each of them in an archive of the
// current version.
void FixtureModel::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, m_spec);
    out << m_extraText;

    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(m_elements.size());
    for (const FixtureModelElement& element : m_elements)
        Archive::writeRecord(out, element);
    out.endTag(Archive::TagVector);

    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(m_patchMap.size());
    for (const PatchMapEntry& entry : m_patchMap)
        Archive::writeRecord(out, entry);
    out.endTag(Archive::TagVector);

    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(m_patchGroupNames.size());
    for (const auto& [patchPoint, name] : m_patchGroupNames)
        out << static_cast<quint32>(patchPoint) << name;
    out.endTag(Archive::TagMap);

    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(m_hueTables.size());
    for (const HueTable& table : m_hueTables) {
        out.beginTag(HueTable::_getClassTag(), true);
        out << static_cast<quint32>(table.id) << table.name << table.whiteValue;
        out.beginTag(Archive::TagArray, true);
        // The count is always 2048, the fixed size of the table, but load depends on finding it in
        // front of the values.
        out << static_cast<quint32>(table.table.size());
        for (std::uint8_t value : table.table)
            out << static_cast<quint8>(value);
        out.endTag(Archive::TagArray);
        out.endTag(HueTable::_getClassTag());
    }
    out.endTag(Archive::TagVector);

    // Load reads these two from version 609 on. A field added behind them needs a version check of
    // its own there, or archives without it could not be read.
    out << m_definitionResourceKey << m_definitionFile;
}

bool FixtureModel::hasHueEntry(std::uint32_t funcId) const
{
    // The same test as hasHueTable, asked with a function id: both share one set of numbers.
    return std::any_of(m_hueTables.begin(), m_hueTables.end(),
                       [funcId](const HueTable& table) { return table.id == funcId; });
}
