#pragma once

// The one-line text of a real-time pattern (the moments a real-time trigger
// fires at or a real-time condition holds): the common simple patterns get a
// short form ("07:30:00 every day", "Hourly at 15m 00s on weekdays", "18:00:00
// on" and the date in the locale's short form); every other pattern its
// general text (`DateTimeMask::describe`).

#include <QString>

class DateTimeMask;

namespace TextUtils {

QString realTimeText(const DateTimeMask& pattern);

} // namespace TextUtils
