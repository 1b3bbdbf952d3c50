/*
 * Writes one event as four rows of text: task, start, end and recurrence. data() turns the row
 * into a property, valueText() picks a writer by the extent's start and end types, and the writers
 * share a few helpers for dates, times and lists. The values are written when a view asks for
 * them, so a new format is only stored and the rows it touches are announced. Missing dates and
 * times come out as empty strings, which dateTimeText uses to choose a shorter wording.
 */
#include "scheduling/views/event_summary_model.h"

#include "pellin_core/calendar_names.h"
#include "pellin_core/date_formats.h"
#include "scheduling/event/astro_time.h"
#include "scheduling/event/date_range.h"
#include "scheduling/event/extent.h"
#include "scheduling/event/recurrence_end.h"
#include "scheduling/event/recurrence_rule.h"
#include "scheduling/event/scheduling_names.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QTime>
#include <QTranslator>

namespace Scheduling {

namespace {

// Rows are cast straight to EventSummaryProperty and back, so this count and the order of the
// enumerators belong together.
constexpr int RowCount = 4;

// The context has to match the one in the QT_TRANSLATE_NOOP marks below, or their translations are
// not found. A negative n leaves %n alone; otherwise translate() picks the plural form and fills
// in %n before any arg() call.
QString summaryText(const char* text, int n = -1)
{
    return QCoreApplication::translate("Scheduling::EventSummaryModel", text, nullptr, n);
}

// "a, b and c".
QString joinedList(const QStringList& items)
{
    if (items.isEmpty())
        return QString();
    if (items.size() == 1)
        return items.first();
    // Both parts go into one arg() call, so a percent sign and digit inside a name is not taken
    // for a placeholder.
    return summaryText("%1 and %2").arg(items.mid(0, items.size() - 1).join(QStringLiteral(", ")), items.last());
}

QString formattedDate(const QDate& date, const QString& format)
{
    if (!date.isValid())
        return QString();
    return Pellin::dateWithNames(date, format.isEmpty() ? Pellin::shortDateFormat() : format);
}

} // namespace

// A range of a single day is named by its date alone, a longer one by both ends; the names are
// then joined as one list.
QString exceptionRangesText(const std::vector<DateRange>& ranges, const QString& dateFormat)
{
    QStringList named;
    for (const DateRange& range : ranges)
        named << (range.first == range.last ? formattedDate(range.first, dateFormat)
                                            : summaryText("%1 to %2")
                                                  .arg(formattedDate(range.first, dateFormat),
                                                       formattedDate(range.last, dateFormat)));
    return joinedList(named);
}

QString eventSummaryPropertyName(EventSummaryProperty property)
{
    switch (property) {
    case EventSummaryProperty::Task:
        return QCoreApplication::translate("Scheduling", "Task");
    case EventSummaryProperty::Start:
        return QCoreApplication::translate("Scheduling", "Start");
    case EventSummaryProperty::End:
        return QCoreApplication::translate("Scheduling", "End");
    case EventSummaryProperty::Recurrence:
        return QCoreApplication::translate("Scheduling", "Recurrence");
    }
    return QString();
}

bool loadSchedulingTranslation(QTranslator& translator, const QLocale& locale)
{
    // The locale's own file is tried first, then the English one, so false means that neither
    // could be loaded. Installing the translator is left to the caller.
    return translator.load(locale, QStringLiteral("scheduling"), QStringLiteral("_"), QStringLiteral(":/translations"))
        || translator.load(QStringLiteral(":/translations/scheduling_en"));
}

EventSummaryModel::EventSummaryModel(QObject* parent) : QAbstractListModel(parent)
{
    qRegisterMetaType<EventSummaryProperty>();
}

void EventSummaryModel::setDateFormat(const QString& format)
{
    if (format == m_dateFormat)
        return;
    m_dateFormat = format;
    // The recurrence row shows a date only when the recurrence ends on one, so otherwise it need
    // not be refreshed.
    announceTextChange(recurrenceEnd().getEndDate().isValid());
}

void EventSummaryModel::setTimeFormat(const QString& format)
{
    if (format == m_timeFormat)
        return;
    m_timeFormat = format;
    announceTextChange(false);
}

// Announces one unbroken run of rows, from Start to End or on to Recurrence, which relies on the
// order of the enumerators. The names do not depend on a format, so only the two roles that
// contain the value are listed.
void EventSummaryModel::announceTextChange(bool reachesRecurrence)
{
    if (!hasEvent())
        return;
    const int last = reachesRecurrence ? int(EventSummaryProperty::Recurrence) : int(EventSummaryProperty::End);
    emit dataChanged(index(int(EventSummaryProperty::Start)), index(last), {Qt::DisplayRole, ValueRole});
}

// The count stays the same without an event; data() then answers each row with an empty value.
int EventSummaryModel::rowCount(const QModelIndex&) const
{
    return RowCount;
}

QVariant EventSummaryModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !hasEvent())
        return QVariant();
    const auto property = static_cast<EventSummaryProperty>(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return eventSummaryPropertyName(property) + QStringLiteral(": ") + valueText(property);
    case PropertyRole:
        return QVariant::fromValue(property);
    case NameRole:
        return eventSummaryPropertyName(property);
    case ValueRole:
        return valueText(property);
    default:
        return QVariant();
    }
}

// The start has two forms and the end four, and the extent's type says which of its fields to
// read. The returns after the switches catch values outside the enumerators.
QString EventSummaryModel::valueText(EventSummaryProperty property) const
{
    const Extent& e = extent();
    switch (property) {
    case EventSummaryProperty::Task:
        return taskText();
    case EventSummaryProperty::Start:
        if (e.getStartType() == TimeType::Astronomical)
            return astroText(e.getStartDate(), e.getStartAstroTime());
        return dateTimeText(e.getStartDate(), e.getStartTime());
    case EventSummaryProperty::End:
        switch (e.getEndType()) {
        case EventEndType::Duration:
            return durationText(e.getDuration());
        case EventEndType::DateTime:
            return dateTimeText(e.getEndDate(), e.getEndTime());
        case EventEndType::Astronomical:
            return astroText(e.getEndDate(), e.getEndAstroTime());
        case EventEndType::Auto:
            return autoEndText();
        }
        return QString();
    case EventSummaryProperty::Recurrence:
        return recurrenceText();
    }
    return QString();
}

QString EventSummaryModel::dateText(const QDate& date) const
{
    // The program's one locale writes the date, the year in four digits and
    // the names in the texts' language.
    return formattedDate(date, m_dateFormat);
}

QString EventSummaryModel::timeText(const QTime& time) const
{
    if (!time.isValid())
        return QString();
    // With no format set, the default locale's short time format applies, looked up at each call
    // so that it follows a change of locale.
    return QLocale().toString(time, m_timeFormat.isEmpty() ? QLocale().timeFormat(QLocale::ShortFormat) : m_timeFormat);
}

// Uses whatever is present: date and time joined by "at", one of them alone, or an empty string
// when both are missing.
QString EventSummaryModel::dateTimeText(const QDate& date, const QTime& time) const
{
    const QString t = timeText(time);
    const QString d = dateText(date);
    if (t.isEmpty())
        return d;
    if (!d.isEmpty())
        return summaryText("%1 at %2").arg(d, t);
    return t;
}

QString EventSummaryModel::astroText(const QDate& date, const AstroTime& astro) const
{
    // Lower case because the name usually stands inside a sentence, after the date or the offset.
    const QString name = astroTypeName(astro.type).toLower();
    const std::int64_t s = astro.offsetSeconds;
    const QString d = dateText(date);
    const bool dated = date.isValid();
    // Less than a minute either way reads as the moment itself, so the wordings below never say
    // zero minutes.
    if (s > -60 && s < 60)
        return dated ? summaryText("%1 at %2").arg(d, name) : summaryText("At %1").arg(name);
    if (s <= -60) {
        // Negated first so that the count is positive; part minutes are dropped, so an offset of
        // -150 seconds reads as 2 minutes before.
        const int n = int(-s / 60);
        return dated ? summaryText("%1, %n minute(s) before %2", n).arg(d, name) : summaryText("%n minute(s) before %1", n).arg(name);
    }
    const int n = int(s / 60);
    return dated ? summaryText("%1, %n minute(s) after %2", n).arg(d, name) : summaryText("%n minute(s) after %1", n).arg(name);
}

// Splits the length into days, hours, minutes and seconds and names only the parts above zero.
// 93,784 seconds are 1 day (86,400), 2 hours (7,200), 3 minutes (180) and 4 seconds, while 7,200
// seconds give the hours alone.
QString EventSummaryModel::durationText(std::int64_t seconds) const
{
    const std::int64_t days = seconds / 86400;
    const std::int64_t hours = (seconds - days * 86400) / 3600;
    const std::int64_t minutes = (seconds - days * 86400) % 3600 / 60;
    const std::int64_t rest = (seconds - days * 86400) % 3600 % 60;
    QStringList parts;
    if (days > 0)
        parts << summaryText("%n day(s)", int(days));
    if (hours > 0)
        parts << summaryText("%n hour(s)", int(hours));
    if (minutes > 0)
        parts << summaryText("%n minute(s)", int(minutes));
    if (rest > 0)
        parts << summaryText("%n second(s)", int(rest));
    return summaryText("After %1").arg(listText(parts));
}

QString EventSummaryModel::listText(const QStringList& items) const
{
    return joinedList(items);
}

// Only the part that goes into the sentence of recurrenceText(): a counted number of recurrences
// or a date. An endless recurrence has no such part and gives an empty string.
QString EventSummaryModel::recurrenceEndText(const RecurrenceEnd& end) const
{
    switch (end.getType()) {
    case RecurrenceEndType::Count:
        return summaryText("%n recurrence(s)", end.getCount());
    case RecurrenceEndType::Date:
        return dateText(end.getEndDate());
    default:
        return QString();
    }
}

// Builds the sentence in three steps: settle the cases that need no end, collect the names of the
// flagged days and weeks, then choose a wording by rule type and end type. An invalid rule gives
// an empty string, whereas a rule that happens once has a text of its own.
QString EventSummaryModel::recurrenceText() const
{
    const RecurrenceRule& rule = recurrenceRule();
    if (!rule.isValid())
        return QString();
    if (rule.getType() == RecurrenceType::Once)
        return summaryText("No recurrence");

    const RecurrenceEnd& end = recurrenceEnd();
    const QString e = recurrenceEndText(end);
    const int endIndex = int(end.getType());
    // pick() treats every index other than 0 and 1 as endless, so a value past Forever has to be
    // turned away here.
    if (endIndex > int(RecurrenceEndType::Forever))
        return QString();
    // Forever, Count and Date wordings, in the order of the end types Date 0, Count 1, Forever 2.
    const auto pick = [endIndex](const char* date, const char* count, const char* noEnd) {
        return endIndex == 0 ? date : endIndex == 1 ? count : noEnd;
    };

    const bool noEnd = end.getType() == RecurrenceEndType::Forever;

    QStringList days;
    // Seven day flags, one bit each from 1 to 64, named in bit order whatever order they were set
    // in. A value of 5 names the days of bits 1 and 4.
    for (unsigned bit = 1; bit <= 64; bit <<= 1) {
        if (rule.getDayFlags().toInt() & bit)
            days << dayFlagName(DayFlags(static_cast<unsigned char>(bit)));
    }
    QStringList weeks;
    // Five week flags, from bit 1 to bit 16, read in the same way.
    for (unsigned bit = 1; bit <= 16; bit <<= 1) {
        if (rule.getWeekFlags().toInt() & bit)
            weeks << weekOrdinalName(WeekFlags(static_cast<unsigned char>(bit)));
    }

    // The noEnd wordings have no place for the end text.
    switch (rule.getType()) {
    case RecurrenceType::Daily: {
        // The wordings are complete sentences and not joined pieces, so a translation can order
        // the words freely. The marks let the translation tools find them, since summaryText()
        // receives them only through a variable.
        const QString text = summaryText(pick(QT_TRANSLATE_NOOP("Scheduling::EventSummaryModel", "Every %n day(s) until %1"),
                                     QT_TRANSLATE_NOOP("Scheduling::EventSummaryModel",
                                                       "Every %n day(s), stopping after %1"),
                                     QT_TRANSLATE_NOOP("Scheduling::EventSummaryModel", "Every %n day(s)")),
                                rule.getInterval());
        // By now %n holds the interval, so the end text is the one argument left. arg() on a text
        // without a placeholder would print a warning, hence the separate case.
        return noEnd ? text : text.arg(e);
    }
    case RecurrenceType::Weekly: {
        const QString text = summaryText(pick(QT_TRANSLATE_NOOP("Scheduling::EventSummaryModel", "Every %1 until %2"),
                                     QT_TRANSLATE_NOOP("Scheduling::EventSummaryModel", "Every %1, stopping after %2"),
                                     QT_TRANSLATE_NOOP("Scheduling::EventSummaryModel", "Every %1")));
        // The days and the end go in together, so the text of the first cannot disturb the place
        // of the second.
        return noEnd ? text.arg(listText(days)) : text.arg(listText(days), e);
    }
    case RecurrenceType::MonthlyByDay: {
        const QString text =
            summaryText(pick(QT_TRANSLATE_NOOP("Scheduling::EventSummaryModel", "On the %1 %2 of every month until %3"),
                    QT_TRANSLATE_NOOP("Scheduling::EventSummaryModel", "On the %1 %2 of every month, stopping after %3"),
                    QT_TRANSLATE_NOOP("Scheduling::EventSummaryModel", "On the %1 %2 of every month")));
        // Weeks and days are two separate lists: two weeks and two days make one phrase that
        // stands for all four combinations.
        return noEnd ? text.arg(listText(weeks), listText(days)) : text.arg(listText(weeks), listText(days), e);
    }
    case RecurrenceType::MonthlyByDate: {
        const QString text =
            summaryText(pick(QT_TRANSLATE_NOOP("Scheduling::EventSummaryModel", "On day %1 of every month until %2"),
                    QT_TRANSLATE_NOOP("Scheduling::EventSummaryModel", "On day %1 of every month, stopping after %2"),
                    QT_TRANSLATE_NOOP("Scheduling::EventSummaryModel", "On day %1 of every month")));
        // Made a string first because the form of arg() that fills several places at once takes
        // strings.
        const QString day = QString::number(rule.getDayOfMonth());
        return noEnd ? text.arg(day) : text.arg(day, e);
    }
    case RecurrenceType::Yearly: {
        const QString text = summaryText(pick(QT_TRANSLATE_NOOP("Scheduling::EventSummaryModel", "Every year until %1"),
                                     QT_TRANSLATE_NOOP("Scheduling::EventSummaryModel", "Every year, stopping after %1"),
                                     QT_TRANSLATE_NOOP("Scheduling::EventSummaryModel", "Every year")));
        return noEnd ? text : text.arg(e);
    }
    default:
        return QString(); // yearly-by-date and yearly-by-day rules have no wording
    }
}

// The place is used only when there is something to activate: an empty what gives "Data
// unavailable" even if where is set, and an empty where returns what unchanged, without the
// "Activate" wording.
QString EventSummaryModel::activationText(const QString& what, const QString& where) const
{
    if (what.isEmpty())
        return summaryText("Data unavailable");
    if (!where.isEmpty())
        return summaryText("Activate %1 in %2").arg(what, where);
    return what;
}

} // namespace Scheduling
