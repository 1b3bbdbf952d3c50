/*
 * Shows how an event's series recurs and turns the user's changes into undo commands. loadEvent
 * reads the committed event, lets applyMask and showParts hide what the kind does not allow, then
 * fills the end and exception fields with their signals blocked. Changes travel the other way,
 * from a field's signal to a handler and through push to the undo service. The end mode switch,
 * the stack of end fields and the EndMode values share one numbering, 0 to 2, so their orders must
 * stay the same. The last end date and count read from an event are remembered for the next switch
 * of end mode.
 */
#include "helpers/schedule/edit_recurrences_widget.h"

#include "appengine/services/undo_framework.h"
#include "archive/typed_access.h"
#include "commands/add_or_remove_exceptions_command.h"
#include "commands/set_day_in_day_of_week_tag_command.h"
#include "commands/set_event_property_command.h"
#include "commands/set_event_recurrence_command.h"
#include "helpers/helper_page.h"
#include "helpers/schedule/event_tag_lookup.h"
#include "helpers/schedule/exception_date_range_list_edit.h"
#include "helpers/schedule/recurrence_edit.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag_set.h"
#include "operations/tag_owned_event.h"
#include "pellin_widgets/layout/shrink_wrapped_stacked_widget.h"
#include "scheduling/event/scheduling_calendar.h"
#include "style/switch_control.h"
#include "style/vesko_segmented_control.h"
#include "style/vesko_subtitle_label.h"
#include "pellin_widgets/input/section_typing_filter.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QLabel* wrappedLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    return label;
}

// An exception is for a day the series still has ahead: its first day while
// that lies ahead, else today; a series that ended before today is proposed
// from its first day, where its days are.
QDate proposedExceptionDate(const Vesko::SchedulingEvent& event, const QDate& today)
{
    const QDate first = event.getFirstExtent().getStartDate();
    if (!first.isValid())
        return today;
    const Scheduling::RecurrenceEnd& end = event.getRecurrenceEnd();
    // The comparison is strict, so a series whose end date is today still counts as running. Only
    // an end by date is looked at.
    const bool ended = end.getType() == Scheduling::RecurrenceEndType::Date && end.getEndDate() < today;
    // With today 10 June, a series from 20 June proposes 20 June, an endless one from 1 May
    // proposes 10 June, and one from 1 May with end date 31 May proposes 1 May.
    return first >= today || ended ? first : today;
}

} // namespace

// The result is a set of bits to be tested one by one: an ordinary event gets 64 + 128 + 256 =
// 448, a type-of-day event 128. A kind not listed gets 0 and can edit nothing here.
int EditRecurrencesWidget::capabilities(std::uint8_t kind)
{
    switch (kind) {
    case TagSet::DayNight:
    case TagSet::OpeningTimes:
        return EditableExceptions;
    case TagSet::TypeOfDay:
        return RuleEdit;
    case OrdinaryScheduleKind:
        return TypeChoice | RuleEdit | EditableExceptions;
    default:
        return 0;
    }
}

// The end date, the count and the forever text start without a parent. buildEndRows puts them into
// the stack, whose pages then own them.
EditRecurrencesWidget::EditRecurrencesWidget(const ScheduleHelperServices& services, QWidget* parent)
    : TranslatableWidget(parent)
    , m_services(services)
    , m_title(new VeskoSubtitleLabel(this))
    , m_rule(new RecurrenceEdit(this))
    , m_dailyForever(wrappedLabel(this))
    , m_yearlyForever(wrappedLabel(this))
    , m_endQuestion(wrappedLabel(this))
    , m_endMode(new VeskoSegmentedControl(this))
    , m_endStack(new ShrinkWrappedStackedWidget(this))
    , m_endDate(new QDateEdit)
    , m_count(new QSpinBox)
    , m_forever(wrappedLabel(nullptr))
    , m_annualQuestion(wrappedLabel(this))
    , m_annual(new SwitchControl(this))
    , m_exceptions(new ExceptionDateRangeListEdit(this))
{
    setObjectName(QStringLiteral("editRecurrencesWidget"));
    m_exceptions->setProposedDate(services.currentDay());
    buildEndRows();
    setFocusProxy(m_rule);

    connect(m_rule, &RecurrenceEdit::editingFinished, this, &EditRecurrencesWidget::onRuleChanged);
    connect(m_endMode, &VeskoSegmentedControl::currentIndexChanged, this, &EditRecurrencesWidget::onEndModeChanged);
    // A click takes the focus to the field of the chosen mode. The forever mode has no field, so
    // the focus is not moved.
    connect(m_endMode, &VeskoSegmentedControl::clicked, this, [this](int index) {
        if (index == DateMode)
            m_endDate->setFocus(Qt::OtherFocusReason);
        else if (index == CountMode)
            m_count->setFocus(Qt::OtherFocusReason);
    });
    // QDateEdit emits this for a setDate call too, which is why loadEvent blocks the field while
    // filling it; otherwise showing an event would push a command.
    connect(m_endDate, &QDateEdit::userDateChanged, this, [this](const QDate& date) {
        push(SetEventPropertyCommand::recurrenceEndDate(m_services.commands, std::uint32_t(eventId()), date));
    });
    connect(m_count, &QSpinBox::valueChanged, this, [this](int count) {
        push(SetEventPropertyCommand::occurrenceCount(m_services.commands, std::uint32_t(eventId()), count));
    });
    connect(m_annual, &SwitchControl::toggled, this, [this](bool on) {
        push(SetEventPropertyCommand::recurAnnually(m_services.commands, std::uint32_t(eventId()), on));
    });
    // Adding and removing share one command class; its last argument is true to add and false to
    // remove.
    connect(m_exceptions, &ExceptionDateRangeListEdit::rangeAdded, this, [this](const Scheduling::DateRange& range) {
        push(
            std::make_unique<AddOrRemoveExceptionsCommand>(m_services.commands, std::uint32_t(eventId()), range, true));
    });
    connect(m_exceptions, &ExceptionDateRangeListEdit::rangesRemoved, this,
            [this](const Scheduling::DateRangeList& ranges) {
                push(std::make_unique<AddOrRemoveExceptionsCommand>(m_services.commands, std::uint32_t(eventId()),
                                                                    ranges, false));
            });
    retranslate();
}

EditRecurrencesWidget::~EditRecurrencesWidget() = default;

void EditRecurrencesWidget::buildEndRows()
{
    // The segments are added without text, but they must exist before retranslate sets their texts
    // by index.
    for (int segment = 0; segment < 3; ++segment)
        m_endMode->addSegment(QString(), segment);
    m_endDate->setCalendarPopup(true);
    m_endDate->setTimeSpec(Qt::UTC);
    m_count->setRange(MinimumCount, MaximumCount);
    // The order of the pages is the order of EndMode: date 0, count 1, forever 2. onEndModeChanged
    // and loadEvent use the mode directly as the page index.
    m_endStack->addWidget(m_endDate);
    m_endStack->addWidget(m_count);
    // The text sits on a page of its own: shown or hidden by kind, it must not
    // show through the stack's other pages.
    auto* foreverPage = new QWidget;
    auto* foreverColumn = new QVBoxLayout(foreverPage);
    foreverColumn->setContentsMargins(0, 0, 0, 0);
    foreverColumn->addWidget(m_forever);
    m_endStack->addWidget(foreverPage);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_title);
    column->addWidget(m_rule);
    column->addWidget(m_dailyForever);
    column->addWidget(m_yearlyForever);
    column->addSpacerItem(HelperPage::createSpacer());
    column->addWidget(m_endQuestion);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(m_endMode);
    modeRow->addStretch();
    column->addLayout(modeRow);
    column->addWidget(m_endStack);
    column->addSpacerItem(HelperPage::createSpacer());
    auto* annualRow = new QHBoxLayout;
    annualRow->addWidget(m_annualQuestion, 1);
    annualRow->addWidget(m_annual);
    column->addLayout(annualRow);
    column->addWidget(m_exceptions);
}

// A null command is dropped, so it leaves no undo step. The template's body is visible in this
// file only, so its callers must stay here.
template <typename Command>
void EditRecurrencesWidget::push(std::unique_ptr<Command> command)
{
    if (command)
        m_services.undo.push(command);
}

// An ordinary event stores the whole rule itself, while a type-of-day event passes it to
// setTagDay, which changes the tag instead. For other kinds the change is ignored.
void EditRecurrencesWidget::onRuleChanged(const Scheduling::RecurrenceRule& rule)
{
    if (kind() == OrdinaryScheduleKind)
        push(std::make_unique<SetEventRecurrenceCommand>(m_services.commands, std::uint32_t(eventId()), rule));
    else if (kind() == TagSet::TypeOfDay)
        setTagDay(rule);
}

void EditRecurrencesWidget::setTagDay(const Scheduling::RecurrenceRule& rule)
{
    // A type-of-day event's days are its tag's: the one day ticked or
    // unticked becomes that tag's day, counted from Sunday.
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(eventId());
    // A negative result means that no tag was found, so it must be tested before the cast to an
    // unsigned id below.
    const std::int64_t tag = EventTagLookup::scheduledTag(eventId());
    if (!event || tag < 0)
        return;
    const unsigned before = event->getRule().getWeekDays().toInt();
    const unsigned after = rule.getWeekDays().toInt();
    // The exclusive or leaves the days that differ: with before 2 and after 10 it gives 8. When it
    // is 0 there is nothing to store.
    const unsigned changed = before ^ after;
    if (changed == 0)
        return;
    // Isolates the lowest set bit: 12 gives 4. One call therefore changes one weekday, and a
    // second day that differed at the same time would not be stored by it.
    const unsigned lowest = changed & (~changed + 1u);
    const std::uint8_t weekday = Scheduling::dayFlagToWeekday(Scheduling::DayFlags::fromInt(lowest));
    push(std::make_unique<SetDayInDayOfWeekTagCommand>(std::uint32_t(tag), weekday, (after & lowest) != 0,
                                                       m_services.commands));
}

// Switching the mode is itself an edit: the page changes and the value remembered for the mode is
// stored at once, without waiting for the user to touch the field.
void EditRecurrencesWidget::onEndModeChanged(int index)
{
    m_endStack->setCurrentIndex(index);
    const auto id = std::uint32_t(eventId());
    switch (index) {
    case ForeverMode:
        push(SetEventPropertyCommand::recurrenceForever(m_services.commands, id));
        break;
    case CountMode:
        push(SetEventPropertyCommand::occurrenceCount(m_services.commands, id, m_rememberedCount));
        break;
    case DateMode: {
        QDate date = m_rememberedEndDate;
        // With no end date remembered, the series' first day is used: a series from 3 March
        // switched to an end by date ends on 3 March until the user picks another day.
        if (!date.isValid()) {
            const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(eventId());
            date = event ? event->getFirstExtent().getStartDate() : QDate();
        }
        push(SetEventPropertyCommand::recurrenceEndDate(m_services.commands, id, date));
        break;
    }
    default:
        break;
    }
}

void EditRecurrencesWidget::prepareForEvent()
{
    // A valid instance date means that a single occurrence is edited. loadEvent returns early on
    // the same test, so the hidden fields are not refilled.
    setVisible(!instanceDate().isValid());
}

void EditRecurrencesWidget::resetDefaults()
{
    // Without a remembered date, onEndModeChanged falls back to the first day of the event at hand
    // rather than a date left from another event.
    m_rememberedEndDate = QDate();
}

// For the day and night kind, mask 256, the rule and the forever text hide, and the list is
// read-only because the TypeChoice bit is missing. For an ordinary event, mask 448, everything is
// shown and editable.
void EditRecurrencesWidget::applyMask(int mask)
{
    m_rule->setVisible(mask & RuleEdit);
    m_forever->setVisible(mask & RuleEdit);
    m_rule->setTypeVisible(mask & TypeChoice);
    // Where adding is refused the list is read-only too, so that its actions
    // agree with the tool tip.
    m_exceptions->setReadOnly(!(mask & EditableExceptions) || !(mask & TypeChoice));
    if (mask & TypeChoice)
        m_exceptions->resetAddToolTip();
    else
        m_exceptions->setAddToolTip(tr("Cannot add an exception to this series"));
}

void EditRecurrencesWidget::showParts(Scheduling::RecurrenceType type, Scheduling::RecurrenceEndType end)
{
    using Scheduling::RecurrenceType;
    const int mask = capabilities(kind());
    // The fixed sentences stand in for the rule editor, so they show only where the kind has no
    // RuleEdit bit.
    m_dailyForever->setVisible(type == RecurrenceType::Daily && !(mask & RuleEdit));
    m_yearlyForever->setVisible(type == RecurrenceType::Yearly && !(mask & RuleEdit));
    const bool recurs = type != RecurrenceType::Once;
    m_endQuestion->setVisible(kind() == OrdinaryScheduleKind && recurs);
    m_endMode->setVisible(kind() == OrdinaryScheduleKind && recurs);
    m_endStack->setVisible(recurs);
    m_exceptions->setVisible(recurs);
    // The test relies on the order of the RecurrenceType values: a type inserted between Daily and
    // MonthlyByDate would be offered the annual repeat too.
    const bool annual = end == Scheduling::RecurrenceEndType::Count && int(type) >= int(RecurrenceType::Daily)
                        && int(type) <= int(RecurrenceType::MonthlyByDate);
    m_annualQuestion->setVisible(annual);
    m_annual->setVisible(annual);
}

void EditRecurrencesWidget::loadEvent(Archive::ObjectId id)
{
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(id);
    if (!event || instanceDate().isValid())
        return;
    const Scheduling::RecurrenceRule& rule = event->getRule();
    const Scheduling::RecurrenceEnd& end = event->getRecurrenceEnd();
    m_rule->setRule(rule, event->getFirstExtent().getStartDate());
    applyMask(capabilities(kind()));
    showParts(rule.getType(), end.getType());
    // A single event has no end or exceptions to load, and showParts has already hidden those
    // fields.
    if (!rule.isRecurring())
        return;
    // Only the value that the event really uses is taken over. The other keeps what it held, so
    // that switching modes back can bring it up again.
    if (end.getType() == Scheduling::RecurrenceEndType::Date)
        m_rememberedEndDate = end.getEndDate();
    else if (end.getType() == Scheduling::RecurrenceEndType::Count)
        m_rememberedCount = end.getCount();
    // The blockers last until the function returns. Without them the setters below would run the
    // change handlers and push commands for values just read from the event.
    const QSignalBlocker modeBlocker(m_endMode);
    const QSignalBlocker dateBlocker(m_endDate);
    const QSignalBlocker countBlocker(m_count);
    const QSignalBlocker annualBlocker(m_annual);
    const QSignalBlocker exceptionsBlocker(m_exceptions);
    // The cast requires RecurrenceEndType to number its values as EndMode does: date 0, count 1,
    // forever 2.
    m_endMode->setCurrentIndex(int(end.getType()));
    m_endStack->setCurrentIndex(int(end.getType()));
    // A date being typed, or refused as typed, is the user's.
    if (m_rememberedEndDate.isValid() && !SectionTypingFilter::isBeingTyped(*m_endDate))
        m_endDate->setDate(m_rememberedEndDate);
    // The spin box clamps what it shows to 2 to 1000, while m_rememberedCount keeps the number as
    // read.
    m_count->setValue(m_rememberedCount);
    m_annual->setChecked(event->getRecurAnnually());
    const auto& exclusions = event->getExclusions();
    m_exceptions->setRanges(Scheduling::DateRangeList(exclusions.begin(), exclusions.end()));
    m_exceptions->setProposedDate(proposedExceptionDate(*event, m_services.currentDay()));
}

void EditRecurrencesWidget::retranslate()
{
    m_title->setText(tr("Set when the event will recur"));
    m_dailyForever->setText(tr("This event will recur daily forever."));
    m_yearlyForever->setText(tr("This event will recur yearly forever."));
    m_endQuestion->setText(tr("When should the recurrence end?"));
    m_endMode->setSegmentText(DateMode, tr("Date"));
    m_endMode->setSegmentText(CountMode, tr("Number of times"));
    m_endMode->setSegmentText(ForeverMode, tr("Recur forever"));
    m_annualQuestion->setText(tr("Do you want this recurrence to repeat annually?"));
    m_forever->setText(tr("This event will recur forever."));
    m_exceptions->setTitle(tr("Exceptions"));
    // Only a tool tip that applyMask has replaced is translated here; setting it unconditionally
    // would put the refusal on lists that accept exceptions.
    if (m_exceptions->isAddToolTipOverridden())
        m_exceptions->setAddToolTip(tr("Cannot add an exception to this series"));
}
