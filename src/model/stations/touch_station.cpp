/*
 * Holds a touch station's settings and moves them between memory and the archive. The load starts
 * from a freshly constructed station, reads the base part, then the fields in stored order,
 * returning as soon as the archive's version has no more of them. The save writes the newest
 * layout in that same order. The access code is kept as a number plus a digit count, which
 * setAccessCode splits and getAccessCode joins again. createStationForModel makes new stations for
 * the touch model classes.
 */
#include "model/stations/touch_station.h"

#include "archive/access.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/stations/touch_station_resource.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

// One value in the stream form of T.
template <class T>
T readStored(Archive::InStream& in)
{
    T value{};
    in >> value;
    return value;
}

// The smallest stored page set: its tag, an empty fixture-page map and an empty project-page vector.
constexpr quint64 MinStoredPageSetSize = 2 + 6 + 6;
// The smallest stored entries of the station's maps.
constexpr quint64 MinStoredTaggedSkinSize = 4 + 1;
constexpr quint64 MinStoredPageNameSize = 1 + 4;
// One byte for the slot, two for the record tag, 16 for the id and four for an empty name: 23
// bytes.
constexpr quint64 MinStoredResourceSize = 1 + 2 + 16 + 4;
constexpr quint64 MinStoredStringEntrySize = 4 + 4;

} // namespace

// bounded() excludes its limit, so a new station starts with a random code from 0 to 9999.
TouchStation::TouchStation()
    : m_accessCodeValue(static_cast<std::int32_t>(QRandomGenerator::system()->bounded(10000u)))
{
}

void TouchStation::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    // Fields older archives do not hold keep a new station's values; the object id stays.
    *this = TouchStation();
    Station::load(in);

    in.beginTag(Archive::TagList);
    const quint32 pageSetCount = in.readCount(MinStoredPageSetSize);
    // Filled apart from the member and moved in after the end tag, so an exception while reading
    // leaves m_pageSets as the new station had it.
    std::vector<PageSet> pageSets(pageSetCount);
    for (PageSet& pageSet : pageSets)
        Archive::readRecord(in, pageSet);
    in.endTag(Archive::TagList);
    m_pageSets = std::move(pageSets);

    // Before version 355 the default skin was stored as a string, which is read and dropped; the
    // new station's default skin then stays.
    if (v < 355)
        readStored<QString>(in);
    else
        in >> m_defaultSkin;
    if (v <= 381)
        readStored<quint32>(in);
    if (v >= 733)
        in >> m_skinTagSetId;

    in.beginTag(Archive::TagMap);
    // The older map pairs a 32-bit id with a string. Its entries are dropped too, but must be read
    // one by one to reach the end tag.
    if (v < 355) {
        const quint32 count = in.readCount(MinStoredStringEntrySize);
        for (quint32 i = 0; i < count; ++i) {
            readStored<quint32>(in);
            readStored<QString>(in);
        }
    } else {
        m_taggedSkins.clear();
        const quint32 count = in.readCount(MinStoredTaggedSkinSize);
        for (quint32 i = 0; i < count; ++i) {
            const quint32 tagId = readStored<quint32>(in);
            // A tag id stored twice keeps the later skin.
            m_taggedSkins[tagId] = readStored<quint8>(in);
        }
    }
    in.endTag(Archive::TagMap);

    // Versions up to 369 hold four dropped values here, 370 to 526 only the first two, and later
    // ones none.
    if (v < 527) {
        readStored<bool>(in);
        readStored<quint32>(in);
        if (v <= 369) {
            readStored<quint16>(in);
            readStored<quint8>(in);
        }
    }

    in >> m_legacyByte >> m_legacyFlag >> m_wakeOnProximityDetection >> m_accessCodeRequired >> m_accessCodeValue
        >> m_accessCodeDigits;

    // From here on, each check ends the load for archives that stop at this point. An archive of
    // version 530, for example, still gives the pairing flag and both simulation fields, then
    // returns before the settings shortcut, which keeps its initial value.
    if (v < 375)
        return;
    in.beginTag(Archive::TagPair);
    in >> m_theme.first >> m_theme.second;
    in.endTag(Archive::TagPair);

    if (v < 403)
        return;
    m_projectPageNames.clear();
    in.beginTag(Archive::TagMap);
    const quint32 nameCount = in.readCount(MinStoredPageNameSize);
    for (quint32 i = 0; i < nameCount; ++i) {
        const auto key = static_cast<Touch::PageTemplateType>(readStored<quint8>(in));
        // Empty names are kept here, whereas setProjectPageNames leaves them out.
        m_projectPageNames[key] = readStored<QString>(in);
    }
    in.endTag(Archive::TagMap);

    if (v < 465)
        return;
    m_resources.clear();
    in.beginTag(Archive::TagMap);
    const quint32 resourceCount = in.readCount(MinStoredResourceSize);
    for (quint32 i = 0; i < resourceCount; ++i) {
        const quint8 slot = readStored<quint8>(in);
        // operator[] creates the entry that the record is read into; a slot stored twice is read
        // into the same entry again.
        Archive::readRecord(in, m_resources[slot]);
    }
    in.endTag(Archive::TagMap);

    if (v < 528)
        return;
    in >> m_mobilePairingAllowed;
    if (v < 530)
        return;
    m_simulationOrientation = static_cast<Touch::Orientation>(readStored<quint8>(in));
    in >> m_simulationUsesPhysicalOrientation;
    if (v < 531)
        return;
    in >> m_settingsShortcutVisible;
    if (v < 732)
        return;
    m_tagSetDisplayMode = static_cast<Touch::TagSetDisplayMode>(readStored<qint32>(in));
    if (v < 734)
        return;
    in >> m_visibleTagSets;
}

// The order and widths must match what load reads at the newest version. A field added here needs
// a version check in load, or older archives would be read out of step.
void TouchStation::save(Archive::OutStream& out) const
{
    Station::save(out);

    out.beginTag(Archive::TagList, true);
    out << static_cast<quint32>(m_pageSets.size());
    for (const PageSet& pageSet : m_pageSets)
        Archive::writeRecord(out, pageSet);
    out.endTag(Archive::TagList);

    out << m_defaultSkin << m_skinTagSetId;

    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(m_taggedSkins.size());
    for (const auto& [tagId, skin] : m_taggedSkins)
        out << tagId << skin;
    out.endTag(Archive::TagMap);

    out << m_legacyByte << m_legacyFlag << m_wakeOnProximityDetection << m_accessCodeRequired << m_accessCodeValue
        << m_accessCodeDigits;

    out.beginTag(Archive::TagPair, true);
    out << m_theme.first << m_theme.second;
    out.endTag(Archive::TagPair);

    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(m_projectPageNames.size());
    for (const auto& [key, name] : m_projectPageNames)
        out << static_cast<quint8>(key) << name;
    out.endTag(Archive::TagMap);

    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(m_resources.size());
    for (const auto& [slot, resource] : m_resources) {
        out << slot;
        Archive::writeRecord(out, resource);
    }
    out.endTag(Archive::TagMap);

    out << m_mobilePairingAllowed << static_cast<quint8>(m_simulationOrientation) << m_simulationUsesPhysicalOrientation
        << m_settingsShortcutVisible << static_cast<qint32>(m_tagSetDisplayMode) << m_visibleTagSets;
}

std::unique_ptr<Archive::ObjectBase> TouchStation::clone() const
{
    return std::make_unique<TouchStation>(*this);
}

void TouchStation::setProjectPageNames(const std::map<Touch::PageTemplateType, QString>& names)
{
    // Replaces the whole set: a page missing from `names`, or given an empty name, ends up without
    // a name of its own.
    m_projectPageNames.clear();
    for (const auto& [key, name] : names)
        if (!name.isEmpty())
            m_projectPageNames.emplace(key, name);
}

// Pads the number with leading zeros to the stored digit count: value 42 with 4 digits gives
// "0042". The padding never shortens, so 12345 with 4 digits still gives "12345".
QString TouchStation::getAccessCode() const
{
    // A stored digit count beyond any 32-bit number's adds nothing but zeros.
    const int width = std::min<std::int32_t>(m_accessCodeDigits, MaxAccessCodeDigits);
    // Read as unsigned: a damaged stored code that is negative still gives
    // digits only, so a panel keeps asking for a code instead of taking the
    // minus sign as no code and letting everyone in.
    return QString::number(static_cast<std::uint32_t>(m_accessCodeValue)).rightJustified(width, QLatin1Char('0'));
}

// Takes "0042" as value 42 with 4 digits, keeping the leading zeros that the number alone would
// lose. Both members change only after every check has passed, so a false result leaves the
// previous code in force.
bool TouchStation::setAccessCode(const QString& code)
{
    if (code.isEmpty() || code.size() > MaxAccessCodeDigits)
        return false;
    // Checked by hand because toInt() also accepts a sign and surrounding spaces, which
    // getAccessCode could not give back.
    for (QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    bool ok = false;
    const int value = code.toInt(&ok, 10);
    // An all-digit code can still fail here when its value exceeds 2147483647.
    if (!ok)
        return false;
    m_accessCodeValue = value;
    m_accessCodeDigits = static_cast<std::int32_t>(code.size());
    return true;
}

QUuid TouchStation::getResourceId(std::uint8_t slot) const
{
    // find() rather than operator[], which would insert an entry and is not available in a const
    // method. An unknown slot gives a null id, the same result as an entry that stores one.
    const auto found = m_resources.find(slot);
    return found == m_resources.end() ? QUuid() : found->second.resourceId;
}

QString TouchStation::getResourceName(std::uint8_t slot) const
{
    const auto found = m_resources.find(slot);
    return found == m_resources.end() ? QString() : found->second.name;
}

// Gives null for None and for any unnamed class value, so callers must check the result, which
// they own. The new station carries the model and otherwise its constructor's values, including
// the random access code.
std::unique_ptr<TouchStation> createStationForModel(const StationModel& model)
{
    if (model.modelClass != StationModelClass::TouchPanel && model.modelClass != StationModelClass::MobileTouchDevice)
        return nullptr;
    auto station = std::make_unique<TouchStation>();
    station->setModel(model);
    return station;
}
