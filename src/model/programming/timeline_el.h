#pragma once

// A timeline element: the content of one block of programming. It names the
// rows it plays on, how its start is skewed across them, and an element type
// with the parameter record of that type. It is a value record that fragments
// of timelines and look fragments embed between begin and end tags of its
// code, and that editors copy, compare, merge and apply freely.

#include "archive/record_code.h"
#include "model/core/fix_or_group_key.h"
#include "pellin_core/id_set.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class GroupContext;
namespace ElementParameterFields {
class CarriedColours;
} // namespace ElementParameterFields
class TimelineElParameterRecord;

// Element types; every other number is a type without a record or a name.
enum TimelineElType : std::int32_t {
    TimelineElNone = -1,
    TimelineElLegacyColour = 0, // loads as TimelineElColour
    TimelineElGradient = 1,
    TimelineElRandom = 2,
    TimelineElRainbow = 3,
    TimelineElStrobe = 4,
    TimelineElSparkle = 5,
    TimelineElChase = 6,
    TimelineElWave = 7,
    TimelineElWhite = 8,
    TimelineElFlicker = 9,
    TimelineElHueFade = 10,
    TimelineElColour = 11,
    TimelineElBurst = 12,
    TimelineElCrossfade = 13,
    TimelineElDirectColour = 14,
    TimelineElRecording = 15,
    TimelineElScene = 100,
    TimelineElMedia = 200,
    TimelineElRainbow2D = 201,
    TimelineElGradient2D = 202,
    TimelineElStarfield = 203,
    TimelineElWave2D = 204,
    TimelineElLiveVideo = 205,
    TimelineElCustom = 206,
    TimelineElPerlinNoise = 207,
    TimelineElText = 208,
    TimelineElChase2D = 209,
    TimelineElParticle = 210,
    TimelineElFireflies = 211,
    TimelineElNebula = 212,
    TimelineElBubbles = 213,
    TimelineElTiles = 214,
    TimelineElCells = 215,
    TimelineElBokeh = 216,
    TimelineElRipple = 217,
    TimelineElBurst2D = 218,
    TimelineElGradientMesh = 219,
    TimelineElDaliSetLevel = 300,
    TimelineElDaliRecallScene = 301,
    TimelineElDaliSetRgbColour = 302,
    TimelineElDaliSetColourTemperature = 303,
};

// The build category the timeline builder groups work by: 0 single effects,
// 1 two-dimensional effects, 2 scene, 3 media, 4 DALI, 5 custom, 6 anything else.
std::uint32_t timelineElCategory(std::int32_t type);
bool isTwoDimensionalElementType(std::int32_t type);
// The translated name; empty for a number outside the table.
QString timelineElTypeName(std::int32_t type);
// Whether the number is one of the element types that have a record.
bool isTimelineElType(std::int32_t type);

class TimelineEl
{
public:
    ARCHIVE_RECORD_CODE(TimelineEl, 193)

    static constexpr std::uint16_t NoPresetTemplate = 0xFFFF;

    TimelineEl();
    TimelineEl(const TimelineEl& other);
    TimelineEl& operator=(const TimelineEl& other);
    TimelineEl(TimelineEl&&) noexcept;
    TimelineEl& operator=(TimelineEl&&) noexcept;
    ~TimelineEl();

    // Elements without a real type are never equal; the preset template key
    // does not take part.
    bool operator==(const TimelineEl& other) const;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    // The stream form over memory, at the current archive version; reading
    // applies no conversion of older data (a byte array carries no version).
    QByteArray toByteArray() const;
    // Throws the stream's errors for bytes that do not hold an element.
    void fromByteArray(const QByteArray& bytes);

    // Multi-selection editing: folds another element into this summary, and
    // writes an edit (possibly holding mixed markers) onto this element.
    void merge(const TimelineEl& other);
    void apply(const TimelineEl& edit);

    // The object a one-row element of this type plays: the pixel matrix of its
    // row (array 8) or the DMX recording (array 55). A group row's pixel
    // matrix is the group's in the given context, or in the current database.
    bool hasReferencedObject() const;
    bool hasReferencedObject(const GroupContext& groups) const;
    // Whether the element plays from rendered frames of its own (a frame
    // array): the pixel-matrix effects, media and DMX recordings, unless its
    // first row sends it elsewhere. Asks nothing of the database.
    bool usesFrameArray() const;
    std::optional<std::pair<std::uint32_t, std::int32_t>> referencedObject() const;
    std::optional<std::pair<std::uint32_t, std::int32_t>> referencedObject(const GroupContext& groups) const;
    // The pixel matrix of the only row; -1 unless there is exactly one row that has one.
    std::int32_t rowPixelMatrixId() const;
    std::int32_t rowPixelMatrixId(const GroupContext& groups) const;
    // The DMX recording of a "Recording" element, else -1.
    std::int32_t recordingId() const;

    // Same type, and the type's record reports a difference in rendered frames.
    bool parametersNeedRebuild(const TimelineEl& other) const;

    // Parameters.
    std::int32_t getType() const { return m_type; }
    void setType(std::int32_t type) { resetParameters(type); }
    // A new type discards the record, makes a fresh one and clears the preset template.
    void resetParameters(std::int32_t type);
    void clearParameters() { resetParameters(TimelineElNone); }
    void assignParameters(const TimelineEl& other);
    std::uint16_t getPresetTemplateKey() const { return m_presetTemplateKey; }
    void setPresetTemplateKey(std::uint16_t key) { m_presetTemplateKey = key; }
    const TimelineElParameterRecord* getParameterRecord() const { return m_record.get(); }
    TimelineElParameterRecord* getParameterRecord() { return m_record.get(); }
    // The record as its class, or null when the element holds another.
    template <class R>
    R* parametersAs();
    template <class R>
    const R* parametersAs() const;

    std::set<FixOrGroupKey> linkedRows;
    std::uint32_t value1 = 0;
    std::uint32_t skewType = 0;
    // Two independent 16-bit halves for the two-dimensional types.
    std::uint32_t skewDirection = 0;
    std::uint32_t value2 = 1;
    std::uint32_t value3 = 1;
    std::int32_t value4 = -1;

private:
    void readParameters(Archive::InStream& in, ElementParameterFields::CarriedColours& carried);

    std::uint16_t m_presetTemplateKey = NoPresetTemplate;
    std::unique_ptr<TimelineElParameterRecord> m_record;
    std::int32_t m_type = TimelineElNone;
};

#include "model/programming/carried_colours.h"
#include "model/programming/element_parameter_fields.h"
#include "model/programming/timeline_el_parameter_holder.h"
#include "model/programming/timeline_el_parameter_record.h"

template <class R>
R* TimelineEl::parametersAs()
{
    auto* holder = dynamic_cast<TimelineElParameterHolder<R>*>(m_record.get());
    return holder ? &holder->record : nullptr;
}

template <class R>
const R* TimelineEl::parametersAs() const
{
    const auto* holder = dynamic_cast<const TimelineElParameterHolder<R>*>(m_record.get());
    return holder ? &holder->record : nullptr;
}
