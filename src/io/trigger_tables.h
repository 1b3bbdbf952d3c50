#pragma once

// The trigger manager's view of the project's triggers: one list per trigger
// type and one per IO-module trigger key, each ordered by the trigger's
// position in the trigger directory, and the index that finds a trigger by
// user number or display name. Not locked: the trigger manager guards the
// lists and the index with locks of their own (they share no data).

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class TriggerTables
{
public:
    struct Entry
    {
        std::int32_t triggerId = -1;
        double position = 0;
        std::int32_t type = 0;
    };
    using List = std::vector<Entry>;

    static constexpr std::size_t TypeCount = 43;

    // Astronomical and lunar triggers are filed with the real-time ones.
    static std::int32_t listTypeOf(std::int32_t triggerType);

    // Files the trigger under its type (and, for an IO-module trigger, its
    // key). A list that already has an entry at the position is left as it is.
    // A type outside the table files nothing.
    void add(std::int32_t triggerId, std::int32_t triggerType, std::uint16_t ioModuleKey, double position);
    // The position the trigger had in its type list, 0 when it had none.
    double remove(std::int32_t triggerId, std::int32_t triggerType, std::uint16_t ioModuleKey);
    // Empty for a type outside the table.
    const List& typeList(std::int32_t type) const;
    // Null when no trigger was ever filed under the key.
    const List* ioModuleList(std::uint16_t key) const;

    void index(std::int32_t triggerId, std::uint32_t number, const QString& name);
    void unindex(std::int32_t triggerId);
    // -1 when no trigger has it.
    std::int32_t idFromNumber(std::uint32_t number) const;
    std::int32_t idFromName(const QString& name) const;
    std::size_t indexedCount() const { return m_byId.size(); }

    // 43 empty type lists, no IO-module lists, an empty index.
    void clear();

private:
    struct Indexed
    {
        std::uint32_t number = 0;
        QString name;
    };

    static void insert(List& list, const Entry& entry);
    static bool erase(List& list, std::int32_t triggerId, double& position);

    std::array<List, TypeCount> m_types;
    std::map<std::uint16_t, List> m_ioModules;
    std::map<std::int32_t, Indexed> m_byId;
    std::multimap<std::uint32_t, std::int32_t> m_byNumber;
    std::multimap<QString, std::int32_t> m_byName;
};
