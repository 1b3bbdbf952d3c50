/*
 * Keeps one timeline element: the rows it is linked to, a few plain settings, and a type number
 * that decides which parameter record it owns. recordFactory ties types to record classes and
 * resetParameters switches an element between them, so loading has to settle the type before it
 * reads a record. Saving writes one current layout, while loading also accepts older ones by
 * branching on the stream version and converting as it goes. Merging folds elements into a summary
 * in which reserved values mark settings that differ, and applying writes such a summary back
 * while skipping those marks. The remaining queries derive a recording or pixel matrix id from the
 * type and the rows.
 */
#include "model/programming/timeline_el.h"

#include "archive/binary_stream.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/group_context.h"
#include "model/core/group.h"
#include "model/programming/bokeh_parameters.h"
#include "model/programming/bubbles_parameters.h"
#include "model/programming/burst_2d_parameters.h"
#include "model/programming/burst_parameters.h"
#include "model/programming/cells_parameters.h"
#include "model/programming/chase_2d_parameters.h"
#include "model/programming/chase_parameters.h"
#include "model/programming/colour_parameters.h"
#include "model/programming/crossfade_parameters.h"
#include "model/programming/custom_parameters.h"
#include "model/programming/dali_colour_parameters.h"
#include "model/programming/dali_colour_temperature_parameters.h"
#include "model/programming/dali_level_parameters.h"
#include "model/programming/dali_scene_parameters.h"
#include "model/programming/database_group_context.h"
#include "model/programming/direct_colour_parameters.h"
#include "model/programming/element_parameter_fields.h"
#include "model/programming/carried_colours.h"
#include "model/programming/timeline_el_parameter_record.h"
#include "model/programming/timeline_el_parameter_holder.h"
#include "model/programming/fireflies_parameters.h"
#include "model/programming/flicker_parameters.h"
#include "model/programming/gradient_2d_parameters.h"
#include "model/programming/gradient_mesh_parameters.h"
#include "model/programming/gradient_parameters.h"
#include "model/programming/hue_fade_parameters.h"
#include "model/programming/live_video_parameters.h"
#include "model/programming/media_parameters.h"
#include "model/programming/particle_system.h"
#include "model/programming/perlin_noise_parameters.h"
#include "model/programming/rainbow_2d_parameters.h"
#include "model/programming/rainbow_parameters.h"
#include "model/programming/random_parameters.h"
#include "model/programming/recording_parameters.h"
#include "model/programming/ripple_parameters.h"
#include "model/programming/scene_parameters.h"
#include "model/programming/sparkle_parameters.h"
#include "model/programming/starfield_parameters.h"
#include "model/programming/strobe_parameters.h"
#include "model/programming/text_parameters.h"
#include "model/programming/tiles_parameters.h"
#include "model/programming/wave_2d_parameters.h"
#include "model/programming/wave_parameters.h"

#include <QBuffer>
#include <QCoreApplication>

#include <functional>

using namespace ElementParameterFields;

namespace {

// Row kinds the element inspects.
constexpr std::uint8_t RowGroup = 3;
// The row numbers are compared with FixOrGroupKey::getKind(), so they have to agree with the kinds
// stored in the keys.
constexpr std::uint8_t RowPixelMatrix = 4;
constexpr std::uint8_t RowControllerKind = 10;
constexpr std::uint8_t RowKind13 = 13;
constexpr std::uint8_t RowAudioOutput = 19;
constexpr std::uint8_t RowSpace = 22;
constexpr std::uint16_t SimulationAudioId = 40;

// The array numbers form the first half of the pair from referencedObject and tell the caller
// which array the id in the second half belongs to.
constexpr std::uint32_t PixelMatrixArray = 8;
constexpr std::uint32_t DmxRecordingArray = 55;

// A stored row: its begin tag and the key.
constexpr quint64 StoredRowSize = 2 + 8;

// Byte arrays are read as data of the newest version, so nothing is converted.
constexpr quint16 ByteArrayReadVersion = 0xFFFF;

using RecordFactory = std::unique_ptr<TimelineElParameterRecord> (*)();

// Gives the holders one creation signature, so recordFactory can return a plain function pointer.
// Nothing is allocated until that pointer is called, which lets isTimelineElType test a type
// without building a record.
template <class R>
std::unique_ptr<TimelineElParameterRecord> makeRecord()
{
    return std::make_unique<TimelineElParameterHolder<R>>();
}

// The record of each type; a type without an entry keeps none.
RecordFactory recordFactory(std::int32_t type)
{
    // The class chosen here has to match the one later named in parametersAs, as in recordingId,
    // which asks for RecordingParameters. A new type needs a case here before an element can hold,
    // save or load parameters for it.
    switch (type) {
    case TimelineElGradient:
        return makeRecord<GradientParameters>;
    case TimelineElRandom:
        return makeRecord<RandomParameters>;
    case TimelineElRainbow:
        return makeRecord<RainbowParameters>;
    case TimelineElStrobe:
        return makeRecord<StrobeParameters>;
    case TimelineElSparkle:
        return makeRecord<SparkleParameters>;
    case TimelineElChase:
        return makeRecord<ChaseParameters>;
    case TimelineElWave:
        return makeRecord<WaveParameters>;
    // White and Colour share a record class but remain different types, so merge, apply and
    // equality do not treat them as alike.
    case TimelineElWhite:
    case TimelineElColour:
        return makeRecord<ColourParameters>;
    case TimelineElFlicker:
        return makeRecord<FlickerParameters>;
    case TimelineElHueFade:
        return makeRecord<HueFadeParameters>;
    case TimelineElBurst:
        return makeRecord<BurstParameters>;
    case TimelineElCrossfade:
        return makeRecord<CrossfadeParameters>;
    case TimelineElDirectColour:
        return makeRecord<DirectColourParameters>;
    case TimelineElRecording:
        return makeRecord<RecordingParameters>;
    case TimelineElScene:
        return makeRecord<SceneParameters>;
    case TimelineElMedia:
        return makeRecord<MediaParameters>;
    case TimelineElRainbow2D:
        return makeRecord<Rainbow2DParameters>;
    case TimelineElGradient2D:
        return makeRecord<Gradient2DParameters>;
    case TimelineElStarfield:
        return makeRecord<StarfieldParameters>;
    case TimelineElWave2D:
        return makeRecord<Wave2DParameters>;
    case TimelineElLiveVideo:
        return makeRecord<LiveVideoParameters>;
    case TimelineElCustom:
        return makeRecord<CustomParameters>;
    case TimelineElPerlinNoise:
        return makeRecord<PerlinNoiseParameters>;
    case TimelineElText:
        return makeRecord<TextParameters>;
    case TimelineElChase2D:
        return makeRecord<Chase2DParameters>;
    case TimelineElParticle:
        return makeRecord<ParticleSystem>;
    case TimelineElFireflies:
    case TimelineElNebula:
        return makeRecord<FirefliesParameters>;
    case TimelineElBubbles:
        return makeRecord<BubblesParameters>;
    case TimelineElTiles:
        return makeRecord<TilesParameters>;
    case TimelineElCells:
        return makeRecord<CellsParameters>;
    case TimelineElBokeh:
        return makeRecord<BokehParameters>;
    case TimelineElRipple:
        return makeRecord<RippleParameters>;
    case TimelineElBurst2D:
        return makeRecord<Burst2DParameters>;
    case TimelineElGradientMesh:
        return makeRecord<GradientMeshParameters>;
    case TimelineElDaliSetLevel:
        return makeRecord<DaliLevelParameters>;
    case TimelineElDaliRecallScene:
        return makeRecord<DaliSceneParameters>;
    case TimelineElDaliSetRgbColour:
        return makeRecord<DaliColourParameters>;
    case TimelineElDaliSetColourTemperature:
        return makeRecord<DaliColourTemperatureParameters>;
    // Callers test for null. resetParameters then leaves the element with its type number and no
    // record.
    default:
        return nullptr;
    }
}

// The name and disambiguation are lookup keys for Qt's translations, not finished text. Changing
// either one without the translation files makes the lookup miss, and the untranslated name is
// shown. A null disambiguation means the name is looked up without one.
struct TypeName
{
    std::int32_t type;
    const char* name;
    const char* disambiguation;
};

const TypeName TypeNames[] = {
    {1, "Gradient", "Static Preset Type"},
    {2, "Random", "Static Preset Type"},
    {3, "Rainbow", "Static Preset Type"},
    {4, "Strobe", "Static Preset Type"},
    {5, "Sparkle", "Static Preset Type"},
    {6, "Chase", "Static Preset Type"},
    {7, "Wave", "Static Preset Type"},
    {8, "White", "Static Preset Type"},
    {9, "Flicker", "Static Preset Type"},
    {10, "Hue Fade", "Static Preset Type"},
    {11, "Colour", "Static Preset Type"},
    {12, "Burst", nullptr},
    {13, "Crossfade", nullptr},
    {14, "Direct Colour", "Static Preset Type"},
    {15, "Recording", nullptr},
    {100, "Scene", "2D Preset Type"},
    {200, "Media", nullptr},
    {201, "2D Rainbow", nullptr},
    {202, "2D Gradient", nullptr},
    {203, "Starfield", "2D Preset Type"},
    {204, "2D Wave", nullptr},
    {205, "Live Video", nullptr},
    {206, "Custom", "2D Preset Type"},
    {207, "Perlin Noise", nullptr},
    {208, "Text", nullptr},
    {209, "2D Chase", nullptr},
    {210, "Particle", "2D Preset Type"},
    {211, "Fireflies", "2D Preset Type"},
    {212, "Nebula", "2D Preset Type"},
    {213, "Bubbles", "2D Preset Type"},
    {214, "Tiles", nullptr},
    {215, "Cells", nullptr},
    {216, "Bokeh", nullptr},
    {217, "Ripple", nullptr},
    {218, "2D Burst", nullptr},
    {219, "Gradient Mesh", nullptr},
    {300, "Set Level", "Dali Preset Type"},
    {301, "Recall Scene", "Dali Preset Type"},
    {302, "Set RGB Colour", "Dali Preset Type"},
    {303, "Set Colour Temperature", "Dali Preset Type"},
};

// The element types that may play one object of their row.
bool refersToRowPixelMatrix(std::int32_t type)
{
    // The numbers are those of TypeNames, for example 203 for Starfield and 219 for Gradient Mesh.
    // A type left out, such as 204 (2D Wave), gets no frame array from usesFrameArray. Media (200)
    // is absent because that method gives it a row test of its own.
    switch (type) {
    case 203:
    case 206:
    case 207:
    case 210:
    case 211:
    case 212:
    case 213:
    case 215:
    case 216:
    case 217:
    case 219:
        return true;
    default:
        return false;
    }
}

// (450 - x) mod 360 with the remainder of a signed division, in the low half.
std::uint32_t turnedAngle(std::uint32_t stored)
{
    const int x = static_cast<int>(stored & 0xFFFFu);
    // Stored 0 becomes 90, 90 becomes 360 % 360 = 0, 180 becomes 270 and 270 becomes 180. The
    // mapping mirrors the direction of turning and moves the zero point by a quarter turn. The
    // high half passes through untouched because two-dimensional types keep a separate setting
    // there.
    const int turned = (450 - x) % 360;
    return (stored & 0xFFFF0000u) | (static_cast<std::uint32_t>(turned) & 0xFFFFu);
}

// Merges or applies one 32-bit element setting, as two halves for the two-dimensional types.
void mergeSetting(std::uint32_t& summary, std::uint32_t other, bool halves)
{
    if (!halves) {
        mergeValue<std::uint32_t>(summary, other, 0xFFFFFFFFu);
        return;
    }
    // A half that differs becomes 0xFFFF, the mark for mixed values, and stays so through later
    // merges. For example, 0x0001005A merged with 0x0002005A keeps the low half and gives
    // 0xFFFF005A.
    if ((summary & 0xFFFFu) != (other & 0xFFFFu))
        summary |= 0xFFFFu;
    if ((summary >> 16) != (other >> 16))
        summary |= 0xFFFF0000u;
}

// Counterpart of mergeSetting: a half of 0xFFFF in the edit means "leave as it is", so 0xFFFF
// cannot be set as a value through an edit.
void applySetting(std::uint32_t& target, std::uint32_t edit, bool halves)
{
    if (!halves) {
        applyValue<std::uint32_t>(target, edit, 0xFFFFFFFFu);
        return;
    }
    // Applying 0xFFFF005A to 0x0001002D replaces the low half and keeps the high one, giving
    // 0x0001005A.
    if ((edit & 0xFFFFu) != 0xFFFFu)
        target = (target & 0xFFFF0000u) | (edit & 0xFFFFu);
    if ((edit >> 16) != 0xFFFFu)
        target = (target & 0xFFFFu) | (edit & 0xFFFF0000u);
}


} // namespace

// ---- free functions ----

std::uint32_t timelineElCategory(std::int32_t type)
{
    if (type >= 0 && type < 16)
        return 0;
    if (type == 100)
        return 2;
    if (type == 200)
        return 3;
    // This test has to come before the 201 to 219 range, which also contains 206 and would return
    // 1 instead of 5.
    if (type == 206)
        return 5;
    if (type >= 201 && type <= 219)
        return 1;
    if (type >= 300 && type <= 303)
        return 4;
    // Numbers outside the ranges above end here, such as 16, 220 or a negative value.
    return 6;
}

bool isTwoDimensionalElementType(std::int32_t type)
{
    // The range takes in Media (200) but not Scene (100). merge and apply use the answer to decide
    // whether skewDirection is one 32-bit value or two 16-bit halves.
    return type >= 200 && type < 220;
}

QString timelineElTypeName(std::int32_t type)
{
    for (const TypeName& entry : TypeNames) {
        if (entry.type == type)
            return QCoreApplication::translate("QObject", entry.name, entry.disambiguation);
    }
    // An unlisted type yields a null string, which callers can tell from a real name.
    return QString();
}

bool isTimelineElType(std::int32_t type)
{
    return recordFactory(type) != nullptr;
}

// ---- TimelineEl ----

TimelineEl::TimelineEl() = default;

// Written out by hand because the record is held by a unique pointer and has to be cloned. A new
// member must be added to this list too, or copies will silently get its default.
TimelineEl::TimelineEl(const TimelineEl& other)
    : linkedRows(other.linkedRows)
    , value1(other.value1)
    , skewType(other.skewType)
    , skewDirection(other.skewDirection)
    , value2(other.value2)
    , value3(other.value3)
    , value4(other.value4)
    , m_presetTemplateKey(other.m_presetTemplateKey)
    , m_record(other.m_record ? other.m_record->clone() : nullptr)
    , m_type(other.m_type)
{
}

TimelineEl& TimelineEl::operator=(const TimelineEl& other)
{
    if (this != &other) {
        // The copy is finished before this element changes, so an exception while cloning the
        // record leaves the old contents in place.
        TimelineEl copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// A moved-from element keeps its type number but loses its record, so a type that normally has a
// record does not prove that m_record is set.
TimelineEl::TimelineEl(TimelineEl&&) noexcept = default;
TimelineEl& TimelineEl::operator=(TimelineEl&&) noexcept = default;
TimelineEl::~TimelineEl() = default;

bool TimelineEl::operator==(const TimelineEl& other) const
{
    if (linkedRows != other.linkedRows || value1 != other.value1 || skewType != other.skewType
        || skewDirection != other.skewDirection || value2 != other.value2 || value3 != other.value3
        || value4 != other.value4)
        return false;
    // Both elements need a record of the same type, which also ensures that equals compares
    // records of the same class. Elements without a record compare as unequal.
    if (m_type != other.m_type || !m_record || !other.m_record)
        return false;
    return m_record->equals(*other.m_record);
}

void TimelineEl::resetParameters(std::int32_t type)
{
    // Asking for the current type is a no-op: the existing record and preset template key survive.
    // A real change discards both and starts with a newly made record.
    if (type == m_type)
        return;
    m_record.reset();
    m_type = type;
    m_presetTemplateKey = NoPresetTemplate;
    if (const RecordFactory make = recordFactory(type))
        m_record = make();
}

// Copies the type, template key and record but leaves the linked rows and plain settings alone.
// The key and record are assigned after resetParameters because that call clears them on a type
// change and does nothing when the types match.
void TimelineEl::assignParameters(const TimelineEl& other)
{
    resetParameters(other.m_type);
    m_presetTemplateKey = other.m_presetTemplateKey;
    m_record = other.m_record ? other.m_record->clone() : nullptr;
}

// The order written here is the one load follows for the newest versions: rows, plain settings,
// type, template key, record. A change to it needs a matching version branch in load or
// readParameters.
void TimelineEl::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagSet, true);
    out << static_cast<quint32>(linkedRows.size());
    for (const FixOrGroupKey& key : linkedRows)
        Archive::writeRecord(out, key);
    out.endTag(Archive::TagSet);
    // value4 is signed, and -1 travels as 0xFFFFFFFF; the cast in load turns it back into -1.
    out << value1 << skewType << skewDirection << value2 << value3 << static_cast<quint32>(value4);
    out << static_cast<quint32>(m_type) << m_presetTemplateKey;
    // The particle record gets a tag pair of its own, which readParameters expects. The other
    // records follow the template key directly.
    if (m_type == TimelineElParticle && m_record) {
        out.beginTag(ParticleSystem::_getClassTag(), true);
        m_record->save(out);
        out.endTag(ParticleSystem::_getClassTag());
    } else if (m_record) {
        m_record->save(out);
    }
}

void TimelineEl::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    // Old archives kept the colours outside the record; the record finds them
    // on the stream while this element loads, and only then.
    CarriedColours carried;
    // The list is declared before this scope and so outlives it. The scope stays open until load
    // returns, which covers the record read in readParameters.
    const Archive::ScopedLoadContext carriedScope(in, carried);

    // Up to version 99 the type came first in the stream; from 100 on it follows the plain
    // settings and readParameters reads it.
    if (v <= 99) {
        quint32 type = 0;
        in >> type;
        resetParameters(static_cast<std::int32_t>(type));
    }

    linkedRows.clear();
    in.beginTag(Archive::TagSet);
    const quint32 rowCount = in.readCount(StoredRowSize);
    for (quint32 i = 0; i < rowCount; ++i) {
        FixOrGroupKey key;
        Archive::readRecord(in, key);
        if (v <= 36 && key.getKind() == FixOrGroupKey::FixtureElementByIndex) {
            // Older archives kept the 16-bit value in bytes 3-4.
            FixOrGroupKey::Bytes& bytes = key.bytes();
            // The value moves before the key is inserted, so the row is filed under its final
            // form. Bytes 3-4 holding 5 and 1 become bytes 1-2, and the old places are zeroed so
            // that the key equals one built in the current layout.
            bytes[1] = bytes[3];
            bytes[2] = bytes[4];
            bytes[3] = 0;
            bytes[4] = 0;
        }
        linkedRows.insert(key);
    }
    in.endTag(Archive::TagSet);

    if (v <= 198) {
        // The simulation's audio output once had the id 0xFFFF.
        const auto old = linkedRows.find(FixOrGroupKey::make(RowAudioOutput, 0xFFFF));
        if (old != linkedRows.end()) {
            // The key is replaced rather than edited in place because the container finds its rows
            // by key value.
            linkedRows.erase(old);
            linkedRows.insert(FixOrGroupKey::make(RowAudioOutput, SimulationAudioId));
        }
    }

    in >> value1 >> skewType >> skewDirection >> value2 >> value3;
    // Later archives already store the turned direction, so converting them again would undo the
    // change: 0 becomes 90, and 90 becomes 0.
    if (v <= 438)
        skewDirection = turnedAngle(skewDirection);

    // In these archives the colours sit between value3 and value4, so they have to be read at this
    // point even though the record uses them later.
    if (v <= 99)
        readColours(in, carried.colours);

    if (v >= 62) {
        quint32 stored = 0;
        in >> stored;
        // Archives before version 62 hold no value4, and the member then keeps the value it had
        // before loading.
        value4 = static_cast<std::int32_t>(stored);
    }

    readParameters(in, carried);
}

// Finishes load from the point after value4. Up to version 99 the caller must already have set the
// type; for later versions it is read here, followed by the carried colours and the template key
// where the version has them.
void TimelineEl::readParameters(Archive::InStream& in, CarriedColours& carried)
{
    const quint16 v = in.version;
    if (v > 99) {
        quint32 type = 0;
        in >> type;
        resetParameters(static_cast<std::int32_t>(type));
        if (v <= LastCarriedColoursVersion) {
            // Replaces the list for the record that follows.
            readColours(in, carried.colours);
        }
        if (v >= 352)
            in >> m_presetTemplateKey;
    }

    if (m_type == TimelineElLegacyColour) {
        // The first colour element had no record of its own.
        const std::uint16_t key = m_presetTemplateKey;
        resetParameters(TimelineElColour);
        m_presetTemplateKey = key;
        ColourParameters& colour = *parametersAs<ColourParameters>();
        colour.timingFlag = true;
        colour.timing = 1000;
        colour.mode = 0;
        colour.level = 128;
        colour.level2 = 128;
        colour.value1 = 0;
        colour.option = 0;
        colour.count1 = 1;
        colour.count2 = 1;
        colour.colour = defaultColour();
        // Nothing more is read, because such an archive holds no record at this point.
        return;
    }
    if (!m_record)
        return;
    // White once had a layout of its own, so the shared colour record reads it with a separate
    // loader before version 111.
    if (m_type == TimelineElWhite && v < 111) {
        parametersAs<ColourParameters>()->loadLegacyWhite(in);
        return;
    }
    if (m_type == TimelineElParticle) {
        in.beginTag(ParticleSystem::_getClassTag());
        m_record->load(in);
        in.endTag(ParticleSystem::_getClassTag());
        return;
    }
    m_record->load(in);
}

// Uses the same layout as save to an archive, so a new field written there reaches byte arrays as
// well.
QByteArray TimelineEl::toByteArray() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Archive::BinaryOutStream out;
    out.setDevice(&buffer);
    save(out);
    out.close();
    return bytes;
}

void TimelineEl::fromByteArray(const QByteArray& bytes)
{
    // QBuffer needs a pointer to a modifiable array, which the const parameter cannot give.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    Archive::BinaryInStream in;
    in.setDevice(&buffer);
    in.version = ByteArrayReadVersion;
    // Reading into a separate element keeps this one unchanged if the data turns out to be bad,
    // since the move happens after the failure check.
    TimelineEl loaded;
    loaded.load(in);
    if (in.hasFailed())
        throw std::runtime_error("Error reading from file");
    *this = std::move(loaded);
}

// This element is the running summary: call it once for each further element. Rows are united,
// while settings that differ take their reserved mark.
void TimelineEl::merge(const TimelineEl& other)
{
    if (m_type != other.m_type) {
        // Elements of different types share no parameters to edit.
        clearParameters();
        return;
    }
    linkedRows.insert(other.linkedRows.begin(), other.linkedRows.end());
    if (m_type != TimelineElNone) {
        const bool halves = isTwoDimensionalElementType(m_type);
        mergeValue<std::uint32_t>(value1, other.value1, 0xFFFFFFFFu);
        mergeValue<std::uint32_t>(skewType, other.skewType, 0xFFFFFFFFu);
        mergeSetting(skewDirection, other.skewDirection, halves);
        mergeValue<std::uint32_t>(value2, other.value2, 0xFFFFFFFFu);
        mergeValue<std::uint32_t>(value3, other.value3, 0xFFFFFFFFu);
    }
    // value4 is signed and uses -1 as its mark, and the template key uses NoPresetTemplate. Both
    // are merged even for an element without a type.
    mergeValue(value4, other.value4, -1);
    mergeValue(m_presetTemplateKey, other.m_presetTemplateKey, NoPresetTemplate);
    // The types are equal at this point, so both records are of the same class.
    if (m_record && other.m_record)
        m_record->merge(*other.m_record);
}

// The edit is usually a summary from merge, so marked settings leave the target's values standing.
// Linked rows are not touched.
void TimelineEl::apply(const TimelineEl& edit)
{
    // An edit without a type fits an element of whatever type, but it changes the plain settings
    // alone. An edit of another type is ignored completely.
    if (edit.m_type != TimelineElNone && edit.m_type != m_type)
        return;
    // The target's type decides about halves, because the edit may have no type.
    const bool halves = isTwoDimensionalElementType(m_type);
    applyValue<std::uint32_t>(value1, edit.value1, 0xFFFFFFFFu);
    applyValue<std::uint32_t>(skewType, edit.skewType, 0xFFFFFFFFu);
    applySetting(skewDirection, edit.skewDirection, halves);
    applyValue<std::uint32_t>(value2, edit.value2, 0xFFFFFFFFu);
    applyValue<std::uint32_t>(value3, edit.value3, 0xFFFFFFFFu);
    applyValue(value4, edit.value4, -1);
    if (edit.m_type == TimelineElNone)
        return;
    if (edit.m_presetTemplateKey != NoPresetTemplate)
        m_presetTemplateKey = edit.m_presetTemplateKey;
    if (m_record && edit.m_record)
        m_record->apply(*edit.m_record);
}

bool TimelineEl::parametersNeedRebuild(const TimelineEl& other) const
{
    // The question concerns parameter changes within one type; a change of type gives false and
    // has to be noticed by the caller.
    if (m_type != other.m_type || !m_record || !other.m_record)
        return false;
    return m_record->needsRebuild(*other.m_record);
}

std::int32_t TimelineEl::rowPixelMatrixId() const
{
    // The temporary context lives until the call returns, and the result is a plain number, so
    // nothing refers to it afterwards.
    return rowPixelMatrixId(DatabaseGroupContext());
}

std::int32_t TimelineEl::rowPixelMatrixId(const GroupContext& groups) const
{
    // With no rows or with several there is no single matrix to name, so the result is -1.
    if (linkedRows.size() != 1)
        return -1;
    const FixOrGroupKey& row = *linkedRows.begin();
    switch (row.getKind()) {
    case RowPixelMatrix:
        return row.getObjectId();
    case RowGroup: {
        const std::shared_ptr<const Group> group = groups.findGroup(row.getObjectId());
        // The row may name a group the context does not find, which also gives -1.
        return group ? group->getPixelMatrixId() : -1;
    }
    case RowSpace:
        return groups.getSpacePixelMatrixId(row.getObjectId());
    default:
        return -1;
    }
}

std::int32_t TimelineEl::recordingId() const
{
    if (m_type != TimelineElRecording)
        return -1;
    const RecordingParameters* recording = parametersAs<RecordingParameters>();
    // The record is checked as well as the type because a moved-from element has the type without
    // the record.
    return recording ? static_cast<std::int32_t>(recording->recordingId) : -1;
}

std::optional<std::pair<std::uint32_t, std::int32_t>> TimelineEl::referencedObject() const
{
    return referencedObject(DatabaseGroupContext());
}

std::optional<std::pair<std::uint32_t, std::int32_t>> TimelineEl::referencedObject(const GroupContext& groups) const
{
    // Having a value means that the type and first row call for a frame array, not that an object
    // was found. A Starfield linked to two rows gives the pair (8, -1), so callers must check the
    // id as well.
    if (!usesFrameArray())
        return std::nullopt;
    if (m_type == TimelineElRecording)
        return std::make_pair(DmxRecordingArray, recordingId());
    return std::make_pair(PixelMatrixArray, rowPixelMatrixId(groups));
}

bool TimelineEl::usesFrameArray() const
{
    // The first row in the container's order stands for the whole set. With no rows the kind is 0,
    // which matches none of the excluded kinds, so an unlinked Starfield or Media element still
    // counts as using a frame array.
    const std::uint8_t firstKind = linkedRows.empty() ? 0 : linkedRows.begin()->getKind();
    if (refersToRowPixelMatrix(m_type))
        return firstKind != RowKind13 && firstKind != RowControllerKind;
    // Media also excludes audio output rows, while the types tested above do not.
    if (m_type == TimelineElMedia)
        return firstKind != RowControllerKind && firstKind != RowKind13 && firstKind != RowAudioOutput;
    return m_type == TimelineElRecording;
}

bool TimelineEl::hasReferencedObject() const
{
    // True can go together with an id of -1, as referencedObject shows; use the pair itself when
    // the object matters.
    return referencedObject().has_value();
}

bool TimelineEl::hasReferencedObject(const GroupContext& groups) const
{
    return referencedObject(groups).has_value();
}
