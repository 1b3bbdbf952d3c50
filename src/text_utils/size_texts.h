#pragma once

// Small texts of the display-text module: the names of the text-change
// behaviours of text slots, byte counts for storage and file sizes ("512
// bytes", "12KB", "1.50MB"), the HTML escape of texts shown in rich-text
// labels, and the debug trace of the day's sun events.

#include <QString>

#include <cstdint>

class AstronomicalEventCalculator;
class QDate;

namespace TextUtils {

// 0 "Immediately", 1 "On Loop", 2 "On Release"; empty for any other value.
QString textChangeBehaviourName(std::uint32_t value);

// Below 1024 "n bytes"; below 1 MiB whole kilobytes (rounded down) "nKB";
// then "MB" and "GB" with two decimals unless the value is whole.
QString byteSizeText(std::uint64_t bytes);

// The text with "&", "<", ">" and double quotes as HTML entities and line
// feeds as "<br>": its texts come from device and object names.
QString escapeHtml(const QString& text);

} // namespace TextUtils

// The six sun events of the date at the calculator's location, each as one
// line of the time log (sunrise and sunset terse, dawns and dusks normal),
// "hh:mm" or empty when the event does not happen that day.
void logNextSunEvents(AstronomicalEventCalculator& calculator, const QDate& date);
