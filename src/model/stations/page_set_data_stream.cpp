#include "model/stations/page_set_data_stream.h"

#include <QIODevice>

#include <map>
#include <vector>

namespace {

bool ok(const QDataStream& stream)
{
    return stream.status() == QDataStream::Ok;
}

// Reads a count; marks the stream corrupt when a random-access device cannot
// hold that many entries of at least `minEntrySize` bytes.
bool readCount(QDataStream& in, quint32& count, qint64 minEntrySize)
{
    qint32 stored = 0;
    in >> stored;
    if (!ok(in))
        return false;
    count = static_cast<quint32>(stored);
    const QIODevice* device = in.device();
    if (device != nullptr && !device->isSequential()
        && static_cast<qint64>(count) * minEntrySize > device->bytesAvailable()) {
        in.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    return true;
}

template <class E>
E readByteEnum(QDataStream& in, bool (*inRange)(quint8), E outOfRange)
{
    qint8 stored = 0;
    in >> stored;
    const auto value = static_cast<quint8>(stored);
    return inRange(value) ? static_cast<E>(value) : outOfRange;
}

template <class E>
QDataStream& writeByteEnum(QDataStream& out, E value)
{
    return out << static_cast<qint8>(static_cast<quint8>(value));
}

bool isTemplate(quint8 v)
{
    return v < 5 || (v >= 200 && v < 205) || v == 255;
}

bool isFixtureTemplate(Touch::PageTemplateType type)
{
    return static_cast<quint8>(type) < static_cast<quint8>(Touch::PageTemplateType::FixtureTemplatesEnd);
}

bool isProjectTemplate(Touch::PageTemplateType type)
{
    const auto v = static_cast<quint8>(type);
    return v >= static_cast<quint8>(Touch::PageTemplateType::FirstProjectTemplate)
        && v < static_cast<quint8>(Touch::PageTemplateType::ProjectTemplatesEnd);
}

// Smallest stored sizes: an entry is its type and options; a key its kind,
// id and an empty list; an earlier-form key its id and an empty list.
constexpr qint64 MinEntrySize = 1 + 4;
constexpr qint64 MinKeySize = 1 + 4 + 4;
constexpr qint64 MinEarlierKeySize = 4 + 4;

void writeEntries(QDataStream& out, const std::vector<PageTemplateEntry>& entries)
{
    out << static_cast<qint32>(entries.size());
    for (const PageTemplateEntry& entry : entries)
        out << entry;
}

// Appends the stored entries to the list, one at a time, until the count or
// the first failed read.
void readEntries(QDataStream& in, std::vector<PageTemplateEntry>& entries)
{
    quint32 count = 0;
    if (!readCount(in, count, MinEntrySize))
        return;
    for (quint32 i = 0; i < count; ++i) {
        PageTemplateEntry entry;
        in >> entry;
        if (!ok(in))
            return;
        entries.push_back(entry);
    }
}

void readPageIdentifierEarlier(QDataStream& in, PageIdentifier& page)
{
    Touch::PageTemplateType type = Touch::PageTemplateType::Invalid;
    qint32 id = -1;
    in >> type >> id;
    if (!ok(in))
        return;
    if (id != -1 && isFixtureTemplate(type)) {
        page.object = Touch::FixturePageKey{0, static_cast<std::uint32_t>(id)};
        page.templateType = type;
    } else if (isProjectTemplate(type)) {
        page.object.reset();
        page.templateType = type;
    } else {
        page.object.reset();
        page.templateType = Touch::PageTemplateType::Invalid;
    }
}

void readPageIdentifierCurrent(QDataStream& in, PageIdentifier& page)
{
    Touch::PageTemplateType type = Touch::PageTemplateType::Invalid;
    bool present = false;
    in >> type;
    if (!ok(in))
        return;
    page.templateType = type;
    in >> present;
    if (!ok(in))
        return;
    // A page without a fixture has none, whatever the record held before.
    page.object.reset();
    if (!present)
        return;
    Touch::FixturePageKey key{0, 0xFFFFFFFFu};
    in >> key;
    if (ok(in))
        page.object = key;
}

void writeWelcomePage(QDataStream& out, const Touch::WelcomePageSettings& settings)
{
    out << settings.zones[0] << settings.zones[1];
}

void readWelcomePage(QDataStream& in, Touch::WelcomePageSettings& settings)
{
    for (WelcomePageZoneSettings& zone : settings.zones) {
        WelcomePageZoneSettings read;
        in >> read;
        if (!ok(in))
            return;
        zone = read;
    }
}

} // namespace

namespace Touch {

QDataStream& operator<<(QDataStream& out, PageTemplateType value)
{
    return writeByteEnum(out, value);
}

QDataStream& operator>>(QDataStream& in, PageTemplateType& value)
{
    value = readByteEnum(in, &isTemplate, PageTemplateType::Invalid);
    return in;
}

QDataStream& operator<<(QDataStream& out, WelcomePageZoneMode value)
{
    return writeByteEnum(out, value);
}

QDataStream& operator>>(QDataStream& in, WelcomePageZoneMode& value)
{
    value = readByteEnum(in, +[](quint8 v) { return v <= 5; }, WelcomePageZoneMode::Nothing);
    return in;
}

QDataStream& operator<<(QDataStream& out, Orientation value)
{
    return writeByteEnum(out, value);
}

QDataStream& operator>>(QDataStream& in, Orientation& value)
{
    value = readByteEnum(in, +[](quint8 v) { return v <= 2; }, Orientation::Unspecified);
    return in;
}

QDataStream& operator<<(QDataStream& out, GraphicsQuality value)
{
    return writeByteEnum(out, value);
}

QDataStream& operator>>(QDataStream& in, GraphicsQuality& value)
{
    value = readByteEnum(in, +[](quint8 v) { return v <= 1; }, GraphicsQuality::Low);
    return in;
}

QDataStream& operator<<(QDataStream& out, SceneState value)
{
    return writeByteEnum(out, value);
}

QDataStream& operator>>(QDataStream& in, SceneState& value)
{
    value = readByteEnum(in, +[](quint8 v) { return v <= 4; }, SceneState::Inactive);
    return in;
}

QDataStream& operator<<(QDataStream& out, const FixturePageKey& key)
{
    return out << static_cast<qint8>(key.kind) << static_cast<qint32>(key.id);
}

QDataStream& operator>>(QDataStream& in, FixturePageKey& key)
{
    qint8 kind = 0;
    qint32 id = -1;
    in >> kind >> id;
    if (ok(in)) {
        key.kind = static_cast<std::uint8_t>(kind);
        key.id = static_cast<std::uint32_t>(id);
    }
    return in;
}

QDataStream& operator<<(QDataStream& out, const WelcomePageSettings& settings)
{
    writeWelcomePage(out, settings);
    return out;
}

QDataStream& operator>>(QDataStream& in, WelcomePageSettings& settings)
{
    readWelcomePage(in, settings);
    return in;
}

} // namespace Touch

QDataStream& operator<<(QDataStream& out, const PageTemplateEntry& entry)
{
    return out << entry.type << static_cast<qint32>(entry.options);
}

QDataStream& operator>>(QDataStream& in, PageTemplateEntry& entry)
{
    Touch::PageTemplateType type = Touch::PageTemplateType::Invalid;
    qint32 options = 0;
    in >> type;
    if (!ok(in))
        return in;
    entry.type = type;
    in >> options;
    if (ok(in))
        entry.options = static_cast<Touch::PageTemplateOptionFlags>(options);
    return in;
}

QDataStream& operator<<(QDataStream& out, const WelcomePageZoneSettings& zone)
{
    return out << zone.mode << zone.value;
}

QDataStream& operator>>(QDataStream& in, WelcomePageZoneSettings& zone)
{
    Touch::WelcomePageZoneMode mode = Touch::WelcomePageZoneMode::Nothing;
    in >> mode;
    if (!ok(in))
        return in;
    zone.mode = mode;
    QVariant value;
    in >> value;
    if (ok(in))
        zone.value = value;
    return in;
}

QDataStream& operator<<(QDataStream& out, const PageIdentifier& page)
{
    out << page.templateType << static_cast<qint8>(page.object ? 1 : 0);
    if (page.object)
        out << *page.object;
    return out;
}

QDataStream& writeDataStream(const PageIdentifier& page, QDataStream& out)
{
    return out << page;
}

FormFlaggedDataStream& operator>>(FormFlaggedDataStream& in, PageIdentifier& page)
{
    if (in.formFlag != 0)
        readPageIdentifierCurrent(in.stream, page);
    else
        readPageIdentifierEarlier(in.stream, page);
    return in;
}

QDataStream& operator<<(QDataStream& out, const PageSet& pages)
{
    out << static_cast<qint32>(pages.fixturePages.size());
    for (const auto& [key, entries] : pages.fixturePages) {
        out << key;
        writeEntries(out, entries);
    }
    writeEntries(out, pages.projectPages);
    writeWelcomePage(out, pages.welcomePage);
    return out << pages.pageIdentifier;
}

FormFlaggedDataStream& operator>>(FormFlaggedDataStream& in, PageSet& pages)
{
    QDataStream& stream = in.stream;
    pages.fixturePages.clear();
    pages.projectPages.clear();

    quint32 keys = 0;
    if (in.formFlag != 0) {
        if (!readCount(stream, keys, MinKeySize))
            return in;
        for (quint32 i = 0; i < keys; ++i) {
            Touch::FixturePageKey key;
            stream >> key;
            if (!ok(stream))
                return in;
            readEntries(stream, pages.fixturePages[key]);
            if (!ok(stream))
                return in;
        }
    } else {
        if (!readCount(stream, keys, MinEarlierKeySize))
            return in;
        // Space ids in unsigned order; a repeated id extends its list.
        std::map<std::uint32_t, std::vector<PageTemplateEntry>> bySpace;
        for (quint32 i = 0; i < keys && ok(stream); ++i) {
            qint32 id = -1;
            stream >> id;
            if (!ok(stream))
                break;
            readEntries(stream, bySpace[static_cast<std::uint32_t>(id)]);
        }
        for (const auto& [id, entries] : bySpace)
            pages.fixturePages.emplace(Touch::FixturePageKey{0, id}, entries);
        if (!ok(stream))
            return in;
    }

    readEntries(stream, pages.projectPages);
    if (!ok(stream))
        return in;
    readWelcomePage(stream, pages.welcomePage);
    if (!ok(stream))
        return in;
    return in >> pages.pageIdentifier;
}
