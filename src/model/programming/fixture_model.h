#pragma once

// Fixture models as the project keeps them, and the records of their
// definitions: elements, patch points and the patch map, constant and
// duplicate channels, and hue tables. A model describes one mode of one
// fixture type; the project holds one copy of every model its fixtures use.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/programming/fixture_hue_curves.h"
#include "model/programming/fixture_model_spec.h"
#include "model/programming/fixture_parameter.h"
#include "pellin_core/id_set.h"

#include <QString>
#include <QUuid>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

// Patch points: 0 to 255 name one, 256 none, and all ones every patch point in queries.
constexpr std::uint64_t NoPatchPoint = 256;
constexpr std::uint64_t AllPatchPoints = ~std::uint64_t(0);

// A block of an element's channels belonging to one patch point. Stream form:
// uint8 patch point, uint16 channel count (archives up to version 119 hold a
// retired int16 between them).
class PatchPointData
{
public:
    ARCHIVE_RECORD_CODE(PatchPointData, 116)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const PatchPointData&) const = default;

    std::uint64_t patchPoint = NoPatchPoint;
    std::uint16_t channelCount = 0;
};

// The patch point and patch order of one element. Stream form: uint8, uint16.
class PatchMapEntry
{
public:
    ARCHIVE_RECORD_CODE(PatchMapEntry, 124)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const PatchMapEntry&) const = default;

    std::uint64_t patchPoint = NoPatchPoint;
    std::uint16_t order = 0xFFFF;
};

// A channel of an element held at a fixed value. Stream form: uint16, uint8.
class ConstChanInfo
{
public:
    ARCHIVE_RECORD_CODE(ConstChanInfo, 115)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const ConstChanInfo&) const = default;

    std::uint16_t offset = 0;
    std::uint8_t value = 0;
};

// A channel of an element that repeats another of its channels. Stream form: uint16, uint16.
class DuplicateChanInfo
{
public:
    ARCHIVE_RECORD_CODE(DuplicateChanInfo, 299)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const DuplicateChanInfo&) const = default;

    std::uint16_t offset = 0;
    std::uint16_t source = 0;
};

// The levels of one colour channel around the hue circle; its id is the
// function id under which the hue parameter is known.
class HueTable
{
public:
    ARCHIVE_RECORD_CODE(HueTable, 270)

    // The model writes the stream form (it depends on the archive version).
    bool operator==(const HueTable&) const = default;

    std::uint32_t id = 0xFFFFFFFFu;
    QString name;
    std::uint8_t whiteValue = 255;
    std::array<std::uint8_t, HueTableSize> table{};
};

// The function id the fixture library's hue-table registry gives a hue-table name.
using HueTableIdLookup = std::function<std::optional<std::uint32_t>(const QString& name)>;

// One separately controllable cell of a fixture model.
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

// One fixture model the project's fixtures use, object array 34.
class FixtureModel : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(230)
    static constexpr Archive::ArrayId _getArrayId() { return 34; }

    // The resource type bit of custom model definitions.
    static constexpr std::uint32_t DefinitionResourceType = 0x80;

    // Patch points in the order first met, each with its channels over all elements.
    using PatchMap = std::vector<std::pair<std::uint64_t, std::uint32_t>>;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<FixtureModel>(*this); }

    const FixtureModelSpec& getSpec() const { return m_spec; }
    FixtureModelSpec& getSpec() { return m_spec; }
    const QString& getExtraText() const { return m_extraText; }
    void setExtraText(const QString& text) { m_extraText = text; }
    const std::vector<FixtureModelElement>& getElements() const { return m_elements; }
    std::vector<FixtureModelElement>& getElements() { return m_elements; }
    void addElement(FixtureModelElement element) { m_elements.push_back(std::move(element)); }
    const std::vector<PatchMapEntry>& getPatchMapEntries() const { return m_patchMap; }
    void setPatchMapEntries(std::vector<PatchMapEntry> entries) { m_patchMap = std::move(entries); }
    const std::map<std::uint32_t, QString>& getPatchGroupNames() const { return m_patchGroupNames; }
    void setPatchGroupName(std::uint32_t patchPoint, const QString& name) { m_patchGroupNames[patchPoint] = name; }
    const std::vector<HueTable>& getHueTables() const { return m_hueTables; }
    std::vector<HueTable>& getHueTables() { return m_hueTables; }
    // The model drives that function through a hue table.
    bool hasHueEntry(std::uint32_t funcId) const;
    void addHueTable(HueTable table) { m_hueTables.push_back(std::move(table)); }
    const QUuid& getDefinitionResourceKey() const { return m_definitionResourceKey; }
    void setDefinitionResourceKey(const QUuid& key) { m_definitionResourceKey = key; }
    const QString& getDefinitionFile() const { return m_definitionFile; }
    void setDefinitionFile(const QString& path) { m_definitionFile = path; }

    // Built on first use and kept until clear().
    const PatchMap& getPatchMap() const;
    std::uint32_t getChannelCount(std::uint64_t patchPoint, bool includeConstants) const;
    QString getPatchGroupName(std::uint32_t patchPoint) const;
    // Renders every element's block of the patch point from `position` on; the channels written.
    std::uint32_t renderValues(std::uint64_t patchPoint, std::uint8_t* buffer, std::uint32_t position,
                               std::uint32_t length, int which) const;

    void clear();
    // Also gives each element's first patch point from the patch map.
    bool validate(QString& error);
    void remapFunctions(const std::map<std::uint32_t, std::uint32_t>& functionMap);
    bool isSamePatchLayout(const FixtureModel& other) const;

    const FixtureModelElement* findElementWithFunction(std::uint32_t functionId) const;
    bool hasCmyElement() const;
    bool hasExtraFunctionElement() const;
    bool hasColourMixingElement() const;
    bool hasNoColourControl() const;
    const FixtureModelElement* findVirtualIntensityElement() const;
    const FixtureModelElement* findDimmableElement() const;
    bool hasRealIntensityOnly() const;
    // 255 for a model that is not DALI, else 0 to 3.
    std::uint8_t getDaliColourKind() const;
    bool hasHueTable(std::uint32_t id) const;
    QString getHueTableName(std::uint32_t id) const;
    bool isSimpleLedModel() const;
    bool hasSinglePatchPoint() const;

    bool needsHueTableConversion() const;
    bool convertToHueTables(const HueTableIdLookup& lookup);

private:
    // The combined patch map, built once under a lock because committed models
    // are read from several threads.
    class PatchMapCache
    {
    public:
        PatchMapCache() = default;
        PatchMapCache(const PatchMapCache& other);
        PatchMapCache& operator=(const PatchMapCache& other);

        mutable std::mutex mutex;
        PatchMap entries;
    };

    FixtureModelSpec m_spec;
    QString m_extraText;
    std::vector<FixtureModelElement> m_elements;
    std::vector<PatchMapEntry> m_patchMap;
    mutable PatchMapCache m_patchMapCache;
    std::map<std::uint32_t, QString> m_patchGroupNames;
    std::vector<HueTable> m_hueTables;
    QUuid m_definitionResourceKey;
    QString m_definitionFile;
};
