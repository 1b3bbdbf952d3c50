/*
 * Turns one scheduled event into the texts and enabled flags of a small list. Control starts in
 * setEvent or refresh, which copy what the rows need from the committed event into a snapshot
 * inside a model reset. From then on the base class reads the snapshot through the overridden
 * accessors, while data replaces the start, end and recurrence texts with its own. The scheduled
 * kind steers which dates appear, how they are formatted and which rows are enabled.
 */
#include "helpers/schedule/event_summary_model.h"

#include "archive/typed_access.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/programming/scene.h"
#include "models/schedule_tag_set_model.h"
#include "operations/tag_owned_event.h"
#include "pellin_core/date_formats.h"
#include "scheduling/event/date_range.h"
#include "scheduling/event/extent.h"
#include "scheduling/event/recurrence_end.h"
#include "scheduling/event/recurrence_rule.h"
#include "text_utils/text_utils.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <vector>

// Holds copies, because the accessors return references that must stay valid after the event
// handle in refresh is gone. Such a reference lasts until the next refresh replaces the snapshot.
struct EventSummaryModel::Snapshot
{
    Scheduling::Extent extent;
    Scheduling::RecurrenceRule rule;
    Scheduling::RecurrenceEnd end;
    // The dates the series leaves out, first to last.
    std::vector<Scheduling::DateRange> exceptions;
    std::uint32_t objectArray = 0xFFFFFFFFu;
    std::uint32_t objectId = 0xFFFFFFFFu;
};

namespace {

constexpr std::uint8_t SeasonKind = 6;

// The accessors return references even when there is no event, so these three functions supply
// default-built statics that live until the program ends.
const Scheduling::RecurrenceRule& noRule()
{
    static const Scheduling::RecurrenceRule rule;
    return rule;
}

const Scheduling::RecurrenceEnd& noEnd()
{
    static const Scheduling::RecurrenceEnd end;
    return end;
}

const Scheduling::Extent& noExtent()
{
    static const Scheduling::Extent extent;
    return extent;
}

} // namespace

EventSummaryModel::EventSummaryModel(const ScheduleTagSetModel& schedule, QObject* parent)
    : Scheduling::EventSummaryModel(parent)
    , m_schedule(schedule)
{
    updateDateFormat();
}

EventSummaryModel::~EventSummaryModel() = default;

QString EventSummaryModel::withoutYear(const QString& format)
{
    // Either alternative takes the year with a single separator: "yyyy-MM-dd" becomes "MM-dd" and
    // "dd/MM/yyyy" becomes "dd/MM". A year in the middle, as in "dd/yyyy/MM", loses only the
    // separator before it, so day and month stay apart.
    static const QRegularExpression year(QStringLiteral("y+[-\\/. ]|[-\\/. ]y+"));
    return QString(format).remove(year);
}

void EventSummaryModel::updateDateFormat()
{
    const QString format = Pellin::shortDateFormat();
    setDateFormat(m_kind == SeasonKind ? withoutYear(format) : format);
}

void EventSummaryModel::setEvent(std::uint32_t eventId, const QDate& instanceDate)
{
    // The same id and date return early even if the event's contents have changed; call refresh
    // for that case.
    if (eventId == m_eventId && instanceDate == m_instanceDate)
        return;
    m_eventId = eventId;
    m_instanceDate = instanceDate;
    refresh();
}

void EventSummaryModel::refresh()
{
    // Both outcomes lie between the begin and end calls, so views drop their old indexes and read
    // again whether the event was found or not.
    beginResetModel();
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(m_eventId);
    if (!event) {
        // The id is cleared along with the snapshot. A later refresh therefore cannot bring the
        // event back, but setEvent with the old id passes its early return and looks it up again.
        m_eventId = 0xFFFFFFFFu;
        m_instanceDate = QDate();
        m_event.reset();
    } else {
        auto snapshot = std::make_unique<Snapshot>();
        // A valid instance date selects that occurrence's extent, otherwise the first one is used.
        // The rule, end and exceptions below describe the series in both cases.
        snapshot->extent =
            m_instanceDate.isValid() ? event->getInstanceExtent(m_instanceDate) : event->getFirstExtent();
        snapshot->rule = event->getRule();
        snapshot->end = event->getRecurrenceEnd();
        snapshot->exceptions.assign(event->getExclusions().begin(), event->getExclusions().end());
        snapshot->objectArray = event->getDataObjectArray();
        snapshot->objectId = event->getDataObjectId();
        m_event = std::move(snapshot);
    }
    endResetModel();
}

void EventSummaryModel::setScheduledTagSetType(std::uint8_t kind)
{
    // Only a switch into or out of the season kind alters the format, so 255 to 6 reformats while
    // a change between two other kinds does not. The comparison has to come before m_kind is
    // overwritten, and updateDateFormat after it, since it reads the new value.
    const bool reformat = kind != m_kind && (kind == SeasonKind || m_kind == SeasonKind);
    m_kind = kind;
    if (reformat)
        updateDateFormat();
}

const Scheduling::Extent& EventSummaryModel::extent() const
{
    return m_event ? m_event->extent : noExtent();
}

const Scheduling::RecurrenceRule& EventSummaryModel::recurrenceRule() const
{
    return m_event ? m_event->rule : noRule();
}

const Scheduling::RecurrenceEnd& EventSummaryModel::recurrenceEnd() const
{
    return m_event ? m_event->end : noEnd();
}

// An event with a null extent counts as none, and data then leaves every row to the base class.
bool EventSummaryModel::hasEvent() const
{
    return m_event && !m_event->extent.isNull();
}

QString EventSummaryModel::taskText() const
{
    if (!m_event)
        return QString();
    const std::uint32_t object = m_event->objectId;
    // The array id tells which type the object id belongs to. Anything other than a scene or a tag
    // gives an empty text.
    if (m_event->objectArray == Scene::_getArrayId()) {
        // A negative result means no space was found, so it is tested before the cast to unsigned,
        // which would turn -1 into a huge id. The tag set below is handled the same way.
        const std::int32_t space = m_schedule.sceneSpace(object);
        return activationText(TextUtils::sceneName(object),
                              space >= 0 ? TextUtils::spaceName(std::uint32_t(space)) : QString());
    }
    if (m_event->objectArray == Tag::_getArrayId()) {
        const std::int32_t set = m_schedule.tagSetOfTag(object);
        return activationText(TextUtils::tagName(object),
                              set >= 0 ? TextUtils::tagSetName(std::uint32_t(set)).text : QString());
    }
    return QString();
}

QString EventSummaryModel::autoEndText() const
{
    return tr("When the active tag is next scheduled to change");
}

Qt::ItemFlags EventSummaryModel::flags(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    const auto property = Scheduling::EventSummaryProperty(index.row());
    bool enabled = true;
    // With an ordinary schedule and an instance date, only start and end stay enabled; without the
    // date all rows are. For the other kinds the task alone is disabled, whatever the date.
    if (m_kind == OrdinaryScheduleKind) {
        if (property == Scheduling::EventSummaryProperty::Task
            || property == Scheduling::EventSummaryProperty::Recurrence)
            enabled = !m_instanceDate.isValid();
    } else {
        enabled = property != Scheduling::EventSummaryProperty::Task;
    }
    return enabled ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QString EventSummaryModel::startText() const
{
    // An invalid QDate stands for "no date" in the text helpers, so kinds without dates show the
    // time alone.
    const QDate date = m_kind == OrdinaryScheduleKind || m_kind == SeasonKind ? extent().getStartDate() : QDate();
    if (extent().getStartType() == Scheduling::TimeType::Astronomical)
        return astroText(date, extent().getStartAstroTime());
    return dateTimeText(date, extent().getStartTime());
}

QString EventSummaryModel::endText() const
{
    switch (extent().getEndType()) {
    case Scheduling::EventEndType::DateTime: {
        const QDate date = m_kind == OrdinaryScheduleKind || m_kind == SeasonKind ? extent().getEndDate() : QDate();
        return dateTimeText(date, extent().getEndTime());
    }
    case Scheduling::EventEndType::Astronomical: {
        const QDate date = m_kind == OrdinaryScheduleKind ? extent().getEndDate() : QDate();
        return astroText(date, extent().getEndAstroTime());
    }
    default:
        // The qualified call goes straight to the base class. A plain data() call would come back
        // to endText for this row and recurse without end.
        return Scheduling::EventSummaryModel::data(index(int(Scheduling::EventSummaryProperty::End)), ValueRole)
            .toString();
    }
}

QString EventSummaryModel::recurrenceWithExceptionsText() const
{
    const QString recurrence = recurrenceText();
    if (!m_event || m_event->exceptions.empty() || recurrence.isEmpty()
        || !recurrenceRule().isRecurring())
        return recurrence;
    // Both texts go into one arg call, so a percent sign with a digit inside the recurrence text
    // is not taken for a placeholder.
    return tr("%1, except %2").arg(recurrence, Scheduling::exceptionRangesText(m_event->exceptions, dateFormat()));
}

QVariant EventSummaryModel::data(const QModelIndex& index, int role) const
{
    // The index is checked before its row is cast to a property; invalid indexes and missing
    // events are answered by the base class.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !hasEvent())
        return Scheduling::EventSummaryModel::data(index, role);
    const auto property = Scheduling::EventSummaryProperty(index.row());
    // The recurrence names the dates the series leaves out: a summary
    // without them reads as though every occurrence takes place.
    const bool own = property == Scheduling::EventSummaryProperty::Start
                     || property == Scheduling::EventSummaryProperty::End
                     || property == Scheduling::EventSummaryProperty::Recurrence;
    // Only the value and display roles are replaced; other roles of these rows still come from the
    // base class.
    if (!own || (role != ValueRole && role != Qt::DisplayRole))
        return Scheduling::EventSummaryModel::data(index, role);
    const QString value = property == Scheduling::EventSummaryProperty::Start ? startText()
                          : property == Scheduling::EventSummaryProperty::End ? endText()
                                                                               : recurrenceWithExceptionsText();
    // The value role gives the bare text, while the display role puts the property name in front,
    // so a name "Start" with value "12:00" reads "Start: 12:00".
    if (role == ValueRole)
        return value;
    return Scheduling::eventSummaryPropertyName(property) + QStringLiteral(": ") + value;
}
