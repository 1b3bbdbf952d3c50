#include "io_modules/objects/iom_alarm_registry.h"

#include "io_modules/objects/iom_alarm.h"

#include <memory>
#include <vector>

void IoMAlarmRegistry::check(const std::function<DateTime()>& localClock)
{
    std::vector<std::shared_ptr<IoMAlarm>> alarms;
    alarms.reserve(m_alarms.size());
    for (IoMAlarm* alarm : m_alarms)
        if (auto held = alarm->weak_from_this().lock())
            alarms.push_back(std::move(held));
    for (const std::shared_ptr<IoMAlarm>& alarm : alarms)
        if (contains(alarm.get()) && alarm->isActive())
            alarm->check(localClock());
}
