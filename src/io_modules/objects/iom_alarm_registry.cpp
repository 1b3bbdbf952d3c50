/*
 * Reads the clock anew for each alarm, since an earlier alarm's handler may take time.
 */
#include "io_modules/objects/iom_alarm_registry.h"

#include "io_modules/objects/iom_alarm.h"

void IoMAlarmRegistry::check(const std::function<DateTime()>& localClock)
{
    forEachRegistered([&localClock](IoMAlarm& alarm) {
        if (alarm.isActive())
            alarm.check(localClock());
    });
}
