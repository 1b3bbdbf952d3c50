#pragma once

// Describes one scheduled event in four rows of plain language: its task, its
// start, its end and how it recurs. A subclass supplies the event's timing,
// rule, end and task text; the text functions are public because the
// subclasses' own views use them too. Texts with counts follow the installed
// translation's plural forms (loadSchedulingTranslation ships English ones).

#include <QAbstractListModel>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QDate;
class QLocale;
class QTime;
class QTranslator;

namespace Scheduling {

struct AstroTime;
class Extent;
class RecurrenceEnd;
class RecurrenceRule;

enum class EventSummaryProperty {
    Task = 0,
    Start = 1,
    End = 2,
    Recurrence = 3,
};

// The translated name of the property in the context "Scheduling"; empty for other values.
QString eventSummaryPropertyName(EventSummaryProperty property);

struct DateRange;

// The dates a series leaves out, as every view names them: "25/03/2027 to
// 04/04/2027 and 12/05/2027", each date in `dateFormat` (empty: the
// locale's short format with the year in four digits); empty for none.
QString exceptionRangesText(const std::vector<DateRange>& ranges, const QString& dateFormat = QString());

// Loads the scheduling texts for the locale's language (English when there
// is no translation for it) from the translations built into the program.
bool loadSchedulingTranslation(QTranslator& translator, const QLocale& locale);

class EventSummaryModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        PropertyRole = Qt::UserRole,
        NameRole,
        ValueRole,
    };

    explicit EventSummaryModel(QObject* parent = nullptr);

    const QString& dateFormat() const { return m_dateFormat; }
    // Empty: the system locale's short format.
    void setDateFormat(const QString& format);
    const QString& timeFormat() const { return m_timeFormat; }
    void setTimeFormat(const QString& format);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    QString dateText(const QDate& date) const;
    QString timeText(const QTime& time) const;
    QString dateTimeText(const QDate& date, const QTime& time) const;
    QString astroText(const QDate& date, const AstroTime& astro) const;
    QString durationText(std::int64_t seconds) const;
    QString listText(const QStringList& items) const;
    QString recurrenceText() const;
    QString recurrenceEndText(const RecurrenceEnd& end) const;
    QString activationText(const QString& what, const QString& where) const;

protected:
    virtual const Extent& extent() const = 0;
    virtual const RecurrenceRule& recurrenceRule() const = 0;
    virtual const RecurrenceEnd& recurrenceEnd() const = 0;
    virtual QString taskText() const = 0;
    // The End row of an Auto end.
    virtual QString autoEndText() const { return QString(); }
    virtual bool hasEvent() const { return true; }

private:
    QString valueText(EventSummaryProperty property) const;
    void announceTextChange(bool reachesRecurrence);

    QString m_dateFormat;
    QString m_timeFormat;
};

} // namespace Scheduling

Q_DECLARE_METATYPE(Scheduling::EventSummaryProperty)
