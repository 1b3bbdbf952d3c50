#include "model/core/media_clip.h"

#include "archive/access.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/legacy_core_data.h"

#include <QVariant>

#include <cmath>
#include <set>

namespace {

// A stored object tag: its begin tag and three uint32 values.
constexpr quint64 MinStoredTagSize = 2 + 12;
constexpr quint64 StoredFolderIdSize = 4;

template <class T>
int insertUnique(std::vector<T>& list, const T& value, int position)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == value)
            return static_cast<int>(i);
    }
    if (position < 0 || static_cast<std::size_t>(position) > list.size())
        position = static_cast<int>(list.size());
    list.insert(list.begin() + position, value);
    return position;
}

template <class T>
int removeValue(std::vector<T>& list, const T& value)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == value) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return static_cast<int>(i);
        }
    }
    return -1;
}

template <class T>
int indexOfValue(const std::vector<T>& list, const T& value)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == value)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

void MediaClip::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    if (v >= 300)
        Archive::readRecord(in, userId);
    else
        in >> userId.userName >> userId.userNumber;

    if (v <= 14) {
        QString ignored;
        in >> ignored;
    } else if (v <= 61) {
        quint32 key = 0;
        in >> key;
        if (key != 0xFFFFFFFFu) {
            bool ok = false;
            const uint clipId = in.getOOBData(Archive::OOBObjectId).toUInt(&ok);
            auto legacy = LegacyCoreData::fromStream(in);
            if (legacy && ok)
                legacy->addMediaClipResourceKey(clipId, key);
        }
    } else {
        in >> m_resource >> m_sourcePath;
    }

    if (v <= 107) {
        double first = 0;
        double second = 0;
        in >> first >> second;
        if (v >= 12) {
            quint32 a = 0;
            quint32 b = 0;
            in >> a >> b;
        }
        if (v >= 100) {
            QString ignored;
            in >> ignored;
        }
    }
}

void MediaClip::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userId);
    out << m_resource << m_sourcePath;
}

std::unique_ptr<Archive::ObjectBase> MediaClip::clone() const
{
    return std::make_unique<MediaClip>(*this);
}

void ObjectFolder::setUserName(const QString& name)
{
    m_name = Tarnel::sanitisedUserString(name);
}

int ObjectFolder::insertObject(const Archive::ObjectTag& tag, int position)
{
    return insertUnique(m_objects, tag, position);
}

int ObjectFolder::removeObject(const Archive::ObjectTag& tag)
{
    return removeValue(m_objects, tag);
}

int ObjectFolder::indexOfObject(const Archive::ObjectTag& tag) const
{
    return indexOfValue(m_objects, tag);
}

int ObjectFolder::insertFolder(std::uint32_t folderId, int position)
{
    return insertUnique(m_folders, folderId, position);
}

int ObjectFolder::removeFolder(std::uint32_t folderId)
{
    return removeValue(m_folders, folderId);
}

int ObjectFolder::indexOfFolder(std::uint32_t folderId) const
{
    return indexOfValue(m_folders, folderId);
}

void ObjectFolder::clear()
{
    m_objects.clear();
    m_folders.clear();
}

bool ObjectFolder::isInside(Archive::ArrayId folderArray, std::uint32_t ancestorId, std::uint32_t folderId)
{
    if (Archive::getCurrentDatabase() == Archive::NO_ID)
        return false;
    // Folder ids already walked: a parent chain that loops in a damaged file ends here.
    std::set<std::uint32_t> visited;
    std::uint32_t current = folderId;
    try {
        while (visited.insert(current).second) {
            const Archive::ConstObjectPtr<ObjectFolder> folder(Archive::getFromContext(folderArray, current));
            if (!folder)
                return false;
            const std::uint32_t parent = folder->getParent();
            if (parent == ancestorId)
                return true;
            if (parent == TopLevel)
                return false;
            current = parent;
        }
    } catch (const Archive::archive_exception&) {
        return false; // no such array or id in this database
    }
    return false;
}

void ObjectFolder::load(Archive::InStream& in)
{
    in >> m_name;

    in.beginTag(Archive::TagQList);
    const quint32 objectCount = in.readCount(MinStoredTagSize);
    std::vector<Archive::ObjectTag> objects;
    objects.reserve(objectCount);
    for (quint32 i = 0; i < objectCount; ++i) {
        Archive::ObjectTag tag;
        Archive::readRecord(in, tag);
        objects.push_back(tag);
    }
    in.endTag(Archive::TagQList);
    m_objects = std::move(objects);

    in >> m_parent;

    in.beginTag(Archive::TagQList);
    const quint32 folderCount = in.readCount(StoredFolderIdSize);
    std::vector<std::uint32_t> folders;
    folders.reserve(folderCount);
    for (quint32 i = 0; i < folderCount; ++i) {
        quint32 id = 0;
        in >> id;
        folders.push_back(id);
    }
    in.endTag(Archive::TagQList);
    m_folders = std::move(folders);
}

void ObjectFolder::save(Archive::OutStream& out) const
{
    out << m_name;
    out.beginTag(Archive::TagQList, true);
    out << static_cast<quint32>(m_objects.size());
    for (const Archive::ObjectTag& tag : m_objects)
        Archive::writeRecord(out, tag);
    out.endTag(Archive::TagQList);
    out << static_cast<quint32>(m_parent);
    out.beginTag(Archive::TagQList, true);
    out << static_cast<quint32>(m_folders.size());
    for (std::uint32_t id : m_folders)
        out << static_cast<quint32>(id);
    out.endTag(Archive::TagQList);
}

std::unique_ptr<Archive::ObjectBase> ObjectFolder::clone() const
{
    return std::make_unique<ObjectFolder>(*this);
}

namespace Music {

BarStructure::BarStructure(const TimeSignature& signature)
{
    const int key = signature.numerator * 256 + signature.denominator;
    if (key == 3 * 256 + 4) {
        beatsPerBar = 3;
        eighthsPerBar = 6;
    } else if (key <= 5 * 256 + 3) {
        beatsPerBar = 4;
        eighthsPerBar = 8;
    } else if (key == 5 * 256 + 4) {
        beatsPerBar = 5;
        eighthsPerBar = 10;
    } else if (key <= 7 * 256 + 7) {
        beatsPerBar = 2;
        eighthsPerBar = 6;
    } else if (key == 7 * 256 + 8) {
        beatsPerBar = 0;
        beatFlag = 0;
        eighthsPerBar = 7;
    } else {
        beatsPerBar = 4;
        eighthsPerBar = 12;
    }
}

QString millisecsToText(std::int64_t milliseconds, std::uint16_t tempo, const TimeSignature& signature,
                        std::uint32_t base)
{
    // Eighth notes, rounded to a quarter of an eighth; without a tempo time does not move.
    double eighths = 0.0;
    if (tempo != 0) {
        const double eighthLength = 30000.0 / tempo;
        eighths = std::floor(static_cast<double>(milliseconds) / eighthLength * 4.0 + 0.5) * 0.25;
    }
    const BarStructure bar(signature);
    const double perBar = bar.eighthsPerBar;
    if (signature.numerator != 0) {
        const double bars = std::floor(eighths / perBar);
        const double barNumber = bars + base;
        const double beat = signature.numerator * (eighths / perBar - bars) + base;
        return QString::number(barNumber, 'g', 6) + QStringLiteral(" | ") + QString::number(beat, 'f', 2);
    }
    const int eighthsPerBeat = bar.beatsPerBar != 0 ? bar.eighthsPerBar / bar.beatsPerBar : 0;
    const double beats = eighthsPerBeat != 0 ? eighths / eighthsPerBeat : 0.0;
    return QString::number(base + beats, 'f', 2);
}

QString millisecsToTimePointText(std::int64_t milliseconds, std::uint16_t tempo, const TimeSignature& signature)
{
    return millisecsToText(milliseconds, tempo, signature, 1);
}

QString millisecsToDurationText(std::int64_t milliseconds, std::uint16_t tempo, const TimeSignature& signature)
{
    return millisecsToText(milliseconds, tempo, signature, 0);
}

} // namespace Music
