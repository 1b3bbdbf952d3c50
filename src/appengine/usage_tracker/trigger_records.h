/*
 * Declares four independent records, each with its own fixed record id and holding plain values
 * and ids. The base clones a record by copying the whole derived object, so a member added here is
 * copied and, through the defaulted comparison, compared without further code; its type must
 * support both.
 */
#pragma once

// Triggers, trigger scripts, text slots and the active building-control
// integration.

#include "appengine/usage_tracker/usage_record.h"
#include "appengine/usage_tracker/users_map.h"
#include "model/core/free_user_numbers.h"

#include <QString>

#include <cstdint>
#include <map>

namespace UsageRecords {

class TriggerUsage : public UsageRecord<TriggerUsage, 23>
{
public:
    bool operator==(const TriggerUsage&) const = default;

    FreeUserNumbers userNumbers{100000};
    UsersMap users;
    // Controller reference (an id, or -4 as 4294967292) -> trigger or action ids.
    std::map<std::uint32_t, IdSet> triggersByController;
    std::map<std::uint32_t, IdSet> triggersBySecondController;
    // Kept apart from the trigger maps because trigger and action ids come from different arrays
    // and may coincide.
    std::map<std::uint32_t, IdSet> actionsByController;
};

class TriggerScriptUsage : public UsageRecord<TriggerScriptUsage, 24>
{
public:
    bool operator==(const TriggerScriptUsage&) const = default;

    // A plain counter, unlike the number pool of the triggers: it holds the number to hand out
    // next, starting at 1.
    std::uint32_t nextScriptNumber = 1;
    UsersMap users;
};

class TextSlotUsage : public UsageRecord<TextSlotUsage, 21>
{
public:
    // Slots differing only in case, such as "Lobby" and "lobby", are counted separately.
    struct CaseSensitiveLess
    {
        bool operator()(const QString& a, const QString& b) const
        {
            return QString::compare(a, b, Qt::CaseSensitive) < 0;
        }
    };

    bool operator==(const TextSlotUsage&) const = default;

    std::map<QString, std::uint32_t, CaseSensitiveLess> slotUseCounts;
};

class IntegrationUsage : public UsageRecord<IntegrationUsage, 39>
{
public:
    enum Kind : std::uint32_t {
        NoIntegration = 0,
        SimpleEthernetApi = 1,
        DaliIntegration = 2,
        BrisadIntegration = 3,
        MqttIntegration = 4,
        EthernetOutputIntegration = 5,
    };

    bool operator==(const IntegrationUsage&) const = default;

    // A single value, so recording another integration replaces the previous one.
    std::uint32_t activeIntegration = NoIntegration;
};

} // namespace UsageRecords
