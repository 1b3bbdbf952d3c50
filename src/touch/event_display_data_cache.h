#pragma once

// What each event of the project acts on (a scene or a tag), and from that
// the name, colour, recurrence mark and description the schedule page shows.
// Filled by the project loader from the project's event summaries; the names
// and colours are looked up live, so renamed objects show their new names.

#include <QColor>
#include <QString>

#include <memory>
#include <unordered_map>
#include <utility>

namespace Touch {

class ObjectPropertyLookup;

class EventDisplayDataCache
{
public:
    enum Kind : int {
        NoKind = 0,
        SceneEvent = 1,
        TagEvent = 2,
        // An event whose scene has been deleted: listed on every panel,
        // with words in place of the scene's name.
        GoneSceneEvent = 3,
    };

    struct Entry
    {
        int kind = NoKind;
        int objectId = -1;
        bool showRecurrence = false;
    };

    struct DisplayData
    {
        QString name;
        QColor colour;
        bool showRecurrence = false;
    };

    struct Description
    {
        QString objectName;
        QString containerName;
    };

    // The lookup must not be empty.
    explicit EventDisplayDataCache(std::shared_ptr<const ObjectPropertyLookup> propertyLookup);
    ~EventDisplayDataCache();

    // Ignored for event id -1, kind 0 or object id -1; the first entry of an
    // event id stays.
    void add(int eventId, int kind, int objectId, bool showRecurrence);
    // An event whose scene is no longer in the project; ignored for -1.
    void addGoneScene(int eventId, bool showRecurrence);
    static bool isValidEntry(int eventId, const Entry& entry);
    // The name an event of a deleted scene shows.
    static QString goneSceneText();
    bool showRecurrence(int eventId) const;
    DisplayData displayData(int eventId) const;
    // (kind, the scene's space or the tag's tag set); (kind, -1) for another
    // kind (a deleted scene's among them); (-1, -1) for an unknown event.
    std::pair<int, int> filterKey(int eventId) const;
    Description description(int eventId) const;
    void clear();
    std::size_t size() const { return m_entries.size(); }

private:
    const Entry* find(int eventId) const;

    // Looked up for every occurrence of every rebuild; never walked in order.
    std::unordered_map<int, Entry> m_entries;
    std::shared_ptr<const ObjectPropertyLookup> m_propertyLookup;
};

} // namespace Touch
