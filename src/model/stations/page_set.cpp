#include "model/stations/page_set.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/stations/page_object.h"
#include "model/stations/page_template_entry.h"
#include "model/stations/welcome_page_settings.h"
#include "model/stations/welcome_page_zone_settings.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

QString welcomeText()
{
    return QCoreApplication::translate("QObject", "Welcome");
}

// What zone 0 of a new welcome page shows.
WelcomePageZoneSettings welcomeZone()
{
    return WelcomePageZoneSettings{Touch::WelcomePageZoneMode::TextAndTime, welcomeText()};
}

quint64 minStoredEntrySize(quint16 version)
{
    return version >= 371 ? 5 : 1;
}

// A vector of page template entries: tag 6, the count, the entries.
std::vector<PageTemplateEntry> readEntries(Archive::InStream& in)
{
    in.beginTag(Archive::TagVector);
    const quint32 count = in.readCount(minStoredEntrySize(in.version));
    std::vector<PageTemplateEntry> entries(count);
    for (PageTemplateEntry& entry : entries)
        entry.load(in);
    in.endTag(Archive::TagVector);
    return entries;
}

void writeEntries(Archive::OutStream& out, const std::vector<PageTemplateEntry>& entries)
{
    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(entries.size());
    for (const PageTemplateEntry& entry : entries)
        entry.save(out);
    out.endTag(Archive::TagVector);
}

// The smallest stored fixture-page entry: its key and an empty vector.
constexpr quint64 MinStoredFixturePagesSize = 4 + 2 + 4;

} // namespace

// ---- PageTemplateEntry ----

void PageTemplateEntry::load(Archive::InStream& in)
{
    quint8 storedType = 0;
    in >> storedType;
    type = static_cast<Touch::PageTemplateType>(storedType);
    options = 0;
    if (in.version >= 371)
        in >> options;
}

void PageTemplateEntry::save(Archive::OutStream& out) const
{
    out << static_cast<quint8>(type) << static_cast<quint32>(options);
}

// ---- welcome page ----

void WelcomePageZoneSettings::load(Archive::InStream& in)
{
    quint8 storedMode = 0;
    in >> storedMode >> value;
    mode = static_cast<Touch::WelcomePageZoneMode>(storedMode);
}

void WelcomePageZoneSettings::save(Archive::OutStream& out) const
{
    out << static_cast<quint8>(mode) << value;
}

void Touch::WelcomePageSettings::load(Archive::InStream& in)
{
    for (WelcomePageZoneSettings& zone : zones)
        Archive::readRecord(in, zone);
}

void Touch::WelcomePageSettings::save(Archive::OutStream& out) const
{
    for (const WelcomePageZoneSettings& zone : zones)
        Archive::writeRecord(out, zone);
}

// ---- PageSet ----

PageSet::PageSet()
{
    projectPages.push_back({Touch::PageTemplateType::Welcome, 0});
    welcomePage.zones[0] = welcomeZone();
}

void PageSet::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    PageSet loaded;

    loaded.fixturePages.clear();
    in.beginTag(Archive::TagMap);
    const quint32 count = in.readCount(MinStoredFixturePagesSize);
    for (quint32 i = 0; i < count; ++i) {
        Touch::PageObject key;
        if (v >= 698) {
            in >> key.kind >> key.id;
        } else {
            key.kind = 0;
            in >> key.id;
        }
        loaded.fixturePages[key] = readEntries(in);
    }
    in.endTag(Archive::TagMap);

    loaded.projectPages = readEntries(in);

    if (v <= 432) {
        in.beginTag(Archive::TagVector);
        const quint32 dropped = in.readCount(sizeof(quint32));
        for (quint32 i = 0; i < dropped; ++i) {
            quint32 value = 0;
            in >> value;
        }
        in.endTag(Archive::TagVector);
    }
    if (v <= 370) {
        loaded.fixturePages.clear();
        loaded.projectPages.clear();
    }

    if (v >= 431)
        Archive::readRecord(in, loaded.pageIdentifier);

    if (v <= 441) {
        const bool hasWelcome =
            std::any_of(loaded.projectPages.begin(), loaded.projectPages.end(), [](const PageTemplateEntry& entry) {
                return entry.type == Touch::PageTemplateType::Welcome;
            });
        if (!hasWelcome)
            loaded.projectPages.push_back({Touch::PageTemplateType::Welcome, 0});
    }

    if (v >= 443)
        Archive::readRecord(in, loaded.welcomePage);
    if (v <= 463 && loaded.welcomePage.zones[0].mode == Touch::WelcomePageZoneMode::Nothing)
        loaded.welcomePage.zones[0] = welcomeZone();

    *this = std::move(loaded);
}

void PageSet::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(fixturePages.size());
    for (const auto& [key, entries] : fixturePages) {
        out << key.kind << key.id;
        writeEntries(out, entries);
    }
    out.endTag(Archive::TagMap);
    writeEntries(out, projectPages);
    Archive::writeRecord(out, pageIdentifier);
    Archive::writeRecord(out, welcomePage);
}

std::map<int, QString> PageSet::imageZoneTexts() const
{
    std::map<int, QString> texts;
    for (int zone = 0; zone < static_cast<int>(welcomePage.zones.size()); ++zone)
        if (welcomePage.zones[zone].mode == Touch::WelcomePageZoneMode::Image)
            texts.emplace(zone, welcomePage.zones[zone].value.toString());
    return texts;
}

void PageSet::dropStaleSelection()
{
    if (pageIdentifier.object && !fixturePages.contains(*pageIdentifier.object))
        pageIdentifier = PageIdentifier();
}
