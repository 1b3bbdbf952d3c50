/*
 * Keeps one JSON record per project in the settings store, beside a list of the record keys with
 * the latest project first. follow() loads a record into the members, sets aside what ran before
 * and writes the record back. From then on the keep, forget and set methods compare a change with
 * the members and, where it differs, rewrite the complete record. They do nothing unless a project
 * is followed, so calls made after letGo() leave the stored record as the user left it. Reading
 * checks the parts one by one, and a part that does not fit is dropped without losing the rest.
 */
#include "appengine/simulation/session_memory.h"

#include "pellin_core/id_set.h"
#include "pellin_core/settings/versioned_settings.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantList>

#include <algorithm>

namespace {

// A stored record longer than this is no record this program wrote.
constexpr qsizetype RecordLimitBytes = 256 * 1024;
// A page key a theme gives is a short name.
constexpr qsizetype PageKeyLimit = 256;
// Places and sizes beyond this are no screen's.
constexpr int CoordinateLimit = 1 << 20;

QString listKey()
{
    return QString::fromLatin1(SessionMemory::SettingsGroup) + QStringLiteral("/Order");
}

// The settings key of a project's record: its key's digest, which holds no
// character the store would have to escape.
QString recordKey(const QString& projectKey)
{
    // An MD5 digest in hex is 32 characters long whatever the length of the project key. It only
    // names the record and protects nothing.
    const QByteArray digest = QCryptographicHash::hash(projectKey.toUtf8(), QCryptographicHash::Md5).toHex();
    return QString::fromLatin1(SessionMemory::SettingsGroup) + QStringLiteral("/Project_")
           + QString::fromLatin1(digest);
}

// Both ends are excluded: 1048575 passes, 1048576 and -1048576 do not. Widths and heights go
// through the same test as places.
bool withinScreens(int value)
{
    return value > -CoordinateLimit && value < CoordinateLimit;
}

std::optional<QPoint> pointOf(const QJsonValue& value)
{
    // A value that is no array reads as an empty one, so the size test below turns it away too.
    const QJsonArray xy = value.toArray();
    if (xy.size() != 2 || !xy[0].isDouble() || !xy[1].isDouble())
        return std::nullopt;
    // toInt() gives 0 for a number that is not whole or does not fit an int, so [10.5, 20] becomes
    // the point (0, 20).
    const QPoint point(xy[0].toInt(), xy[1].toInt());
    if (!withinScreens(point.x()) || !withinScreens(point.y()))
        return std::nullopt;
    return point;
}

std::optional<QRect> rectOf(const QJsonValue& value)
{
    const QJsonArray box = value.toArray();
    if (box.size() != 4)
        return std::nullopt;
    for (const QJsonValue& part : box)
        if (!part.isDouble() || !withinScreens(part.toInt()))
            return std::nullopt;
    const QRect rect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt());
    // A box without area is no room to fit a preview into: [0, 0, 800, 0] gives nothing.
    if (rect.width() <= 0 || rect.height() <= 0)
        return std::nullopt;
    return rect;
}

// Fields are taken independently: one that is missing or malformed keeps its default, and the
// others are still used.
SessionMemory::Preview previewOf(const QJsonObject& object)
{
    SessionMemory::Preview preview;
    preview.place = pointOf(object.value(QLatin1String("place")));
    const QJsonValue preset = object.value(QLatin1String("preset"));
    // A negative or non-numeric preset stays unset, which differs from preset 0.
    if (preset.isDouble() && preset.toInt() >= 0)
        preview.preset = preset.toInt();
    const QString page = object.value(QLatin1String("page")).toString();
    if (page.size() <= PageKeyLimit)
        preview.page = page;
    preview.fittedInto = rectOf(object.value(QLatin1String("fittedInto")));
    preview.open = object.value(QLatin1String("open")).toBool();
    return preview;
}

// Unset fields are left out instead of being written as null or zero, and previewOf() reads a
// missing field as unset again.
QJsonObject objectOf(const SessionMemory::Preview& preview)
{
    QJsonObject object;
    if (preview.place)
        object.insert(QLatin1String("place"), QJsonArray{preview.place->x(), preview.place->y()});
    if (preview.preset)
        object.insert(QLatin1String("preset"), *preview.preset);
    if (!preview.page.isEmpty())
        object.insert(QLatin1String("page"), preview.page);
    if (const std::optional<QRect>& room = preview.fittedInto)
        object.insert(QLatin1String("fittedInto"), QJsonArray{room->x(), room->y(), room->width(), room->height()});
    object.insert(QLatin1String("open"), preview.open);
    return object;
}

} // namespace

SessionMemory::SessionMemory(VersionedSettings& settings)
    : m_settings(settings)
{
}

// Everything of the former project is cleared before the empty key is looked at, so following
// nothing also forgets what was in memory.
void SessionMemory::follow(const QString& projectKey)
{
    m_key = projectKey;
    m_previews.clear();
    m_selection.clear();
    m_running = {};
    m_ranBefore = {};
    m_following = !m_key.isEmpty();
    if (!m_following)
        return;
    read();
    // read() leaves the stored flags in m_running. They move to m_ranBefore and m_running starts
    // at false, because nothing of this opening runs yet. If the record said live output was on,
    // ranBefore() reports it while the record written below already says off.
    m_ranBefore = m_running;
    m_running = {};
    keepRecent();
    write();
}

// Nothing stored under the new key is read: the members in memory overwrite it. The record under
// the old key is not touched and stays until it drops out of the list.
void SessionMemory::moveTo(const QString& projectKey)
{
    if (!m_following || projectKey.isEmpty() || projectKey == m_key)
        return;
    m_key = projectKey;
    keepRecent();
    write();
}

void SessionMemory::keepRecent()
{
    // The record of a project that drops out of the most recent ones goes.
    const QVariantList before = m_settings.listValue(listKey(), ProjectCapacity, false);
    // The list has to be read before this call, since afterwards a key that lost its place can no
    // longer be found. Without its removal below, that record would stay in the store with nothing
    // leading to it.
    m_settings.prependToList(listKey(), recordKey(m_key), ProjectCapacity);
    const QVariantList after = m_settings.listValue(listKey(), ProjectCapacity, false);
    for (const QVariant& kept : before)
        if (!after.contains(kept))
            m_settings.remove(kept.toString());
}

// Call this before closing the previews or stopping the simulation, or those changes are written
// as the user's own. The members stay readable.
void SessionMemory::letGo()
{
    m_following = false;
}

void SessionMemory::keepPreview(std::uint32_t stationId, const Preview& preview)
{
    if (!m_following)
        return;
    const auto found = m_previews.find(stationId);
    if (found != m_previews.end() && found->second == preview)
        return;
    // The limit turns away new stations only; one already kept can still be updated when the map
    // is full.
    if (found == m_previews.end() && m_previews.size() >= PreviewCapacity)
        return;
    m_previews[stationId] = preview;
    write();
}

void SessionMemory::forgetPreview(std::uint32_t stationId)
{
    if (m_following && m_previews.erase(stationId) > 0)
        write();
}

void SessionMemory::keepSelection(const Selection& selection)
{
    if (!m_following)
        return;
    Selection kept;
    // The room is shared by all arrays and handed out in ascending order of array id. With 60000
    // ids in array 1 and 10000 in array 2, the second keeps its first 5536.
    std::size_t room = SelectionCapacity;
    for (const auto& [arrayId, ids] : selection) {
        if (ids.empty() || room == 0)
            continue;
        const std::size_t taken = std::min(room, ids.size());
        kept[arrayId].assign(ids.begin(), ids.begin() + std::ptrdiff_t(taken));
        room -= taken;
    }
    // Compared after empty arrays and surplus ids are gone, so a change in those alone causes no
    // write.
    if (kept == m_selection)
        return;
    m_selection = std::move(kept);
    write();
}

void SessionMemory::setSimulationRunning(bool running)
{
    if (!m_following || m_running.simulation == running)
        return;
    m_running.simulation = running;
    write();
}

void SessionMemory::setLiveOutputOn(bool on)
{
    if (!m_following || m_running.liveOutput == on)
        return;
    m_running.liveOutput = on;
    write();
}

// Depends on its arguments alone, so ranBefore() can be passed in after the followed project has
// started running again.
QStringList SessionMemory::notices(const Running& ranBefore, bool previewsReopened, bool endedAbnormally)
{
    QStringList said;
    if (endedAbnormally)
        said << QCoreApplication::translate(
            "SessionMemory",
            "The program ended without closing this project the last time it was open (it was stopped or "
            "crashed): the project is opened as it was last saved, and changes made after that are lost.");
    if (ranBefore.liveOutput)
        said << QCoreApplication::translate(
            "SessionMemory", "Live output was on when the project was last open: it is off now, and the lights are no "
                             "longer driven from here. Switch Live Output on again to drive them.");
    // Reopened previews run the simulation again when it ran as it was left.
    if (ranBefore.simulation && !previewsReopened)
        said << QCoreApplication::translate(
            "SessionMemory", "The project simulation was running when the project was last open: it is stopped now. "
                             "Press Play to run it again.");
    return said;
}

void SessionMemory::read()
{
    const QByteArray stored = m_settings.value(recordKey(m_key), QVariant(), false).toByteArray();
    if (stored.isEmpty() || stored.size() > RecordLimitBytes)
        return;
    // Text that is no JSON gives an empty object, and all lookups below then fall back to their
    // defaults.
    const QJsonObject record = QJsonDocument::fromJson(stored).object();
    m_running.simulation = record.value(QLatin1String("simulation")).toBool();
    m_running.liveOutput = record.value(QLatin1String("liveOutput")).toBool();
    std::size_t room = SelectionCapacity;
    const QJsonObject selection = record.value(QLatin1String("selection")).toObject();
    for (auto entry = selection.begin(); entry != selection.end() && room > 0; ++entry) {
        bool number = false;
        const std::uint32_t arrayId = entry.key().toUInt(&number);
        const QJsonArray ids = entry.value().toArray();
        if (!number || ids.isEmpty())
            continue;
        std::vector<std::uint32_t>& kept = m_selection[arrayId];
        for (const QJsonValue& id : ids) {
            if (room == 0)
                break;
            const double value = id.toDouble(-1);
            // The range is tested before the cast, as casting a double that does not fit is
            // undefined. The last test drops fractions: 7.5 casts to 7, which differs. Anything
            // that is no number arrives as -1 and is dropped as well.
            if (value < 0 || value >= double(Pellin::NoId) || value != double(std::uint32_t(value)))
                continue;
            kept.push_back(std::uint32_t(value));
            --room;
        }
        // Selections are kept ascending and without duplicates, and keepSelection() compares them
        // in order: [7, 3, 7] becomes 3, 7.
        std::sort(kept.begin(), kept.end());
        kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
        // The entry was created before its ids were checked; if none passed, it must not remain as
        // an empty array.
        if (kept.empty())
            m_selection.erase(arrayId);
    }
    const QJsonObject previews = record.value(QLatin1String("previews")).toObject();
    for (auto entry = previews.begin(); entry != previews.end(); ++entry) {
        if (m_previews.size() >= PreviewCapacity)
            break;
        bool number = false;
        const std::uint32_t stationId = entry.key().toUInt(&number);
        if (number && entry.value().isObject())
            m_previews[stationId] = previewOf(entry.value().toObject());
    }
}

// Builds the record anew from the members, so an entry erased there vanishes from the store too.
// m_ranBefore is not written.
void SessionMemory::write()
{
    QJsonObject previews;
    for (const auto& [stationId, preview] : m_previews)
        previews.insert(QString::number(stationId), objectOf(preview));
    QJsonObject record;
    record.insert(QLatin1String("previews"), previews);
    QJsonObject selection;
    for (const auto& [arrayId, ids] : m_selection) {
        QJsonArray list;
        // Widened because an id above 2147483647 does not fit an int.
        for (const std::uint32_t id : ids)
            list.append(qint64(id));
        selection.insert(QString::number(arrayId), list);
    }
    record.insert(QLatin1String("selection"), selection);
    record.insert(QLatin1String("simulation"), m_running.simulation);
    record.insert(QLatin1String("liveOutput"), m_running.liveOutput);
    m_settings.setValue(recordKey(m_key), QJsonDocument(record).toJson(QJsonDocument::Compact));
}
