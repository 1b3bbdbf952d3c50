#pragma once

// One separately controllable cell of a fixture model.

#include "archive/record_code.h"
#include "model/programming/const_chan_info.h"
#include "model/programming/duplicate_chan_info.h"
#include "model/programming/fixture_model_spec.h"
#include "model/programming/param_range.h"
#include "model/programming/parameter.h"
#include "model/programming/hue_table.h"
#include "model/programming/patch_point_data.h"
#include "pellin_core/id_set.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

// The function id the fixture library's hue-table registry gives a hue-table name.
using HueTableIdLookup = std::function<std::optional<std::uint32_t>(const QString& name)>;

class FixtureModelElement
{
public:
    ARCHIVE_RECORD_CODE(FixtureModelElement, 130)

    enum Flag : std::uint16_t {
        CmyMixing = 0x0001,
        ExtraFunctions = 0x0002,
        DimmableColour = 0x0004,
        Hidden = 0x0010,
        WarmCoolMixing = 0x0020,
        WhiteSubtractive = 0x0040,
        WhiteAdditive = 0x0080,
        InvertIntensity = 0x0100,
        HueSaturationBrightness = 0x0200,
        HasWhite = 0x0400,
        HasAmber = 0x0800,
        HueTableElement = 0x1000,
        NoFootprintRules = 0x2000,
    };

    bool isHidden() const { return (flags & Hidden) != 0; }
    const Parameter* findParameter(std::uint32_t functionId) const;

    // The element's channels in one patch point (AllPatchPoints: in all), without
    // the constant channels unless asked.
    std::uint32_t getChannelCount(std::uint64_t patchPoint, bool includeConstants) const;
    // The patch point of the block holding the channel; NoPatchPoint beyond the last block.
    std::uint64_t getPatchPointOfChannel(std::uint32_t offset) const;
    // Writes the default values (which 1: the highlight values) of the element's
    // block of one patch point into the buffer; the block's channel count.
    std::uint32_t renderValues(std::uint64_t patchPoint, std::uint8_t* buffer, std::uint32_t length,
                               int which) const;

    // Degrees of a 16-bit position value scaled by 100.
    float panAngle(std::uint32_t value) const;
    float tiltAngle(std::uint32_t value) const;

    bool hasVirtualIntensity() const;
    bool isDimmable() const;
    void addFunctionsToMask(Pellin::Bitvector& mask) const;
    std::vector<std::uint8_t> getFunctionIds() const;

    const ParamRange* getDefaultRange(std::uint32_t functionId) const;
    std::uint16_t getParameterDmxValue(std::uint32_t functionId, std::uint32_t fraction) const;
    // The fraction as a level 0 to 255 across the default range.
    std::uint8_t getParameterLevel(std::uint32_t functionId, std::uint32_t fraction) const;
    // The ranges a user may rename per fixture element (wheel slots), ascending.
    std::vector<int> getNameableRanges(std::uint32_t functionId, bool includeOpen) const;

    // Moves each parameter to the new id of its function; one without a mapping is dropped.
    void remapFunctions(const std::map<std::uint32_t, std::uint32_t>& functionMap);
    // Turns the element's colour mixing into hue tables appended to `tables`;
    // false, with nothing changed, when the registry lacks a table name.
    bool convertToHueTable(const HueTableIdLookup& lookup, std::vector<HueTable>& tables);

    void clear() { *this = FixtureModelElement(); }
    bool validate(QString& error) const;

    // The model frames it with tag 130.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const FixtureModelElement&) const = default;

    QString name;
    std::uint16_t elementIndex = 0;
    std::uint16_t secondNumber = 1;
    std::map<std::uint32_t, Parameter> parameters;
    std::vector<ConstChanInfo> constantChannels;
    std::vector<DuplicateChanInfo> duplicateChannels;
    std::vector<PatchPointData> patchPoints;
    std::uint16_t panDeflection = 360;
    std::uint16_t panOffset = 0;
    std::uint16_t tiltDeflection = 220;
    std::uint16_t tiltOffset = 0;
    bool invertTilt = false;
    std::uint16_t flags = 0;

private:
    void convertOldForms(Archive::InStream& in);
};
