/*
 * Shows when an event starts and stores the user's changes where the value belongs. loadEvent
 * takes the extent of the series or of the edited occurrence, fills the fields with signals
 * blocked and shows those that suit the kind. A change runs from the field to a handler, which
 * chooses by kind between the tag, the tag set, the open period and the event itself, and pushes a
 * command to the undo service. The clock time and the sun event are both remembered, so that
 * switching between them can apply a value at once. Index 0 means clock time and 1 sun event, in
 * the switch and the stack alike.
 */
#include "helpers/schedule/edit_start_time_widget.h"

#include "appengine/services/undo_framework.h"
#include "archive/typed_access.h"
#include "commands/open_period_command.h"
#include "commands/set_annual_event_tag_date_command.h"
#include "commands/set_event_property_command.h"
#include "commands/set_tag_actual_time_command.h"
#include "commands/set_tag_astro_time_command.h"
#include "commands/set_tag_set_update_time_command.h"
#include "helpers/helper_page.h"
#include "helpers/schedule/astro_time_edit.h"
#include "helpers/schedule/event_tag_lookup.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "models/schedule_tag_set_model.h"
#include "operations/tag_owned_event.h"
#include "pellin_widgets/layout/shrink_wrapped_stacked_widget.h"
#include "style/negative_text_palette.h"
#include "style/vesko_segmented_control.h"
#include "style/vesko_subtitle_label.h"
#include "pellin_widgets/input/section_typing_filter.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// The stretch keeps the field at the top of its page when the stack is taller. The page is
// returned without a parent and belongs to the stack once added.
QWidget* stackPage(QWidget* field)
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(field);
    column->addStretch();
    return page;
}

} // namespace

// The mask guides which fields loadEvent fills and shows. Kind 4 has a clock time but no choice of
// mode, while kinds 3 and 6 have an update time in place of a start time.
int EditStartTimeWidget::capabilities(std::uint8_t kind)
{
    switch (kind) {
    case 1:
    case 2:
        return ModeChoice | AstroTime | ClockTime;
    case 3:
        return UpdateTime;
    case 4:
        return ClockTime;
    case 6:
        return DayAndMonth | UpdateTime;
    case OrdinaryScheduleKind:
        return StartDate | ModeChoice | AstroTime | ClockTime;
    default:
        return 0;
    }
}

EditStartTimeWidget::EditStartTimeWidget(const ScheduleHelperServices& services, QWidget* parent)
    : TranslatableWidget(parent)
    , m_services(services)
    , m_title(new VeskoSubtitleLabel(this))
    , m_note(new QLabel(this))
    , m_updateTimeLabel(new QLabel(this))
    , m_updateTime(new QTimeEdit(this))
    , m_startDateLabel(new QLabel(this))
    , m_exceptionError(new QLabel(this))
    , m_startDate(new QDateEdit(this))
    , m_dayMonth(new QDateEdit(this))
    , m_startTimeLabel(new QLabel(this))
    , m_mode(new VeskoSegmentedControl(this))
    , m_modeStack(new ShrinkWrappedStackedWidget(this))
    , m_clockTime(new QTimeEdit)
    , m_astroTime(new AstroTimeEdit)
{
    setObjectName(QStringLiteral("editStartTimeWidget"));
    m_note->setWordWrap(true);
    m_exceptionError->setWordWrap(true);
    m_exceptionError->hide();
    useNegativeTextColour(*m_exceptionError);
    m_startDate->setCalendarPopup(true);
    // The day and month of a season's date: the year is not the user's to set.
    m_dayMonth->setDisplayFormat(QStringLiteral("d MMMM"));
    m_mode->addSegment(QString());
    m_mode->addSegment(QString());
    // This happens before the signals are connected below, so building the widget does not run
    // onModeChanged and pushes no command.
    m_mode->setCurrentIndex(0);
    static_cast<ShrinkWrappedStackedWidget*>(m_modeStack)->setShrinkWrapped(Qt::Vertical);
    // The page order must match the segments, clock time first, because onModeChanged passes the
    // segment's index straight to the stack.
    m_modeStack->addWidget(stackPage(m_clockTime));
    m_modeStack->addWidget(stackPage(m_astroTime));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_title);
    column->addWidget(m_note);
    column->addWidget(m_updateTimeLabel);
    column->addWidget(m_updateTime);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_startDateLabel);
    dateRow->addStretch();
    dateRow->addWidget(m_exceptionError);
    column->addLayout(dateRow);
    column->addWidget(m_startDate);
    column->addWidget(m_dayMonth);
    column->addSpacerItem(HelperPage::createSpacer());
    column->addWidget(m_startTimeLabel);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(m_mode);
    modeRow->addStretch();
    column->addLayout(modeRow);
    column->addWidget(m_modeStack);
    // Giving the focus to the whole editor takes it to the start date.
    setFocusProxy(m_startDate);
    // The labels above the fields name them for a reader.
    m_startDateLabel->setBuddy(m_startDate);
    m_updateTimeLabel->setBuddy(m_updateTime);

    connect(m_updateTime, &QTimeEdit::userTimeChanged, this, &EditStartTimeWidget::onUpdateTimeChanged);
    connect(m_mode, &VeskoSegmentedControl::currentIndexChanged, this, &EditStartTimeWidget::onModeChanged);
    // Focus follows a click on a segment, separately from the index change that stores the value.
    connect(m_mode, &VeskoSegmentedControl::clicked, this, [this](int index) {
        if (index == 0)
            m_clockTime->setFocus(Qt::OtherFocusReason);
        else if (index == 1)
            m_astroTime->setFocus(Qt::OtherFocusReason);
    });
    connect(m_startDate, &QDateEdit::userDateChanged, this, &EditStartTimeWidget::onStartDateChanged);
    // The field shows no year, so the year of the loaded date is put back: with 20 March 2024
    // loaded, choosing 1 April gives 1 April 2024. The field's own year serves only when no valid
    // date was loaded.
    connect(m_dayMonth, &QDateEdit::userDateChanged, this, [this](const QDate& date) {
        const int year = m_loadedStartDate.isValid() ? m_loadedStartDate.year() : date.year();
        onStartDateChanged(QDate(year, date.month(), date.day()));
    });
    connect(m_clockTime, &QTimeEdit::userTimeChanged, this, &EditStartTimeWidget::onStartTimeChanged);
    connect(m_astroTime, &AstroTimeEdit::timeChanged, this, &EditStartTimeWidget::onStartAstroTimeChanged);
    retranslate();
}

EditStartTimeWidget::~EditStartTimeWidget() = default;

// A null command is dropped and leaves no undo step.
template <typename Command>
void EditStartTimeWidget::push(std::unique_ptr<Command> command)
{
    if (command)
        m_services.undo.push(command);
}

// A negative result means that the event has no tag. The callers test for it before casting, since
// -1 would become the id 4294967295.
std::int64_t EditStartTimeWidget::eventTag() const
{
    return EventTagLookup::scheduledTag(eventId());
}

// The way leads from the event to its tag, to the tag's set and to the open period in it. If a
// step finds nothing, or the time is invalid, no command is pushed.
void EditStartTimeWidget::setOpenPeriodStart(const QTime& time)
{
    // The period keeps the weekday it opens on; only its opening time moves.
    const std::int64_t tag = eventTag();
    const std::int32_t tagSet = tag < 0 ? -1 : m_services.model.tagSetOfTag(std::uint32_t(tag));
    if (tagSet < 0)
        return;
    const auto period = EventTagLookup::openPeriod(std::uint32_t(tagSet), std::uint32_t(eventId()));
    if (period && time.isValid())
        push(OpenPeriodCommand::change(m_services.commands, OpenPeriodCommand::Edit::SetStart, std::uint32_t(tagSet),
                                       std::uint32_t(eventId()), period->openDay, time));
}

void EditStartTimeWidget::onStartDateChanged(const QDate& date)
{
    if (kind() == 6) {
        // The tag's date is passed as a day and a month counted from 0, without a year: 20 March
        // becomes 20 and 2.
        if (const std::int64_t tag = eventTag(); tag >= 0)
            push(std::make_unique<SetAnnualEventTagDateCommand>(std::uint32_t(tag), std::uint8_t(date.day()),
                                                                std::uint8_t(date.month() - 1), m_services.commands));
    } else if (kind() == OrdinaryScheduleKind) {
        // The instance date tells the command whether one occurrence is edited; it is invalid when
        // the whole series is.
        push(SetEventPropertyCommand::startDate(m_services.commands, std::uint32_t(eventId()), date, instanceDate()));
    }
}

void EditStartTimeWidget::onStartTimeChanged(const QTime& time)
{
    if (kind() == 1 || kind() == 2) {
        // The tag's time is passed as milliseconds since midnight: 06:30 becomes 23,400,000.
        if (const std::int64_t tag = eventTag(); tag >= 0)
            push(std::make_unique<SetTagActualTimeCommand>(std::uint32_t(tag), QTime(0, 0).msecsTo(time),
                                                           m_services.commands));
    } else if (kind() == TagSet::OpeningTimes) {
        setOpenPeriodStart(time);
    } else if (kind() == OrdinaryScheduleKind) {
        push(SetEventPropertyCommand::startTime(m_services.commands, std::uint32_t(eventId()), time, instanceDate()));
    }
}

// Kinds 1 and 2 keep the sun event on their tag, as a type and an offset in seconds; an ordinary
// event takes the whole value itself. Opening times have no branch here, as their periods open at
// a clock time.
void EditStartTimeWidget::onStartAstroTimeChanged(const Scheduling::AstroTime& time)
{
    if (kind() == 1 || kind() == 2) {
        if (const std::int64_t tag = eventTag(); tag >= 0)
            push(std::make_unique<SetTagAstroTimeCommand>(std::uint32_t(tag), int(time.type), time.offsetSeconds,
                                                          m_services.commands));
    } else if (kind() == OrdinaryScheduleKind) {
        push(SetEventPropertyCommand::startAstroTime(m_services.commands, std::uint32_t(eventId()), time,
                                                     instanceDate()));
    }
}

// The update time is stored on the tag set, not on the event, so the set is looked up through the
// event's tag. If either is missing, nothing is pushed.
void EditStartTimeWidget::onUpdateTimeChanged(const QTime& time)
{
    const std::int64_t tag = eventTag();
    if (tag < 0)
        return;
    const std::int32_t tagSet = m_services.model.tagSetOfTag(std::uint32_t(tag));
    if (tagSet >= 0)
        push(std::make_unique<SetTagSetUpdateTimeCommand>(std::uint32_t(tagSet), time, m_services.commands));
}

// Choosing a mode stores a value at once. For an event with a clock time and nothing else
// remembered, switching to index 1 stores sunrise with offset 0.
void EditStartTimeWidget::onModeChanged(int index)
{
    m_modeStack->setCurrentIndex(index);
    if (index == 0)
        onStartTimeChanged(m_rememberedTime);
    else if (index == 1)
        onStartAstroTimeChanged(m_rememberedAstroTime);
}

void EditStartTimeWidget::resetDefaults()
{
    // These are the values a first switch of mode applies. loadEvent then replaces the one that
    // the event really uses.
    m_rememberedTime = QTime(12, 0);
    m_rememberedAstroTime = Scheduling::AstroTime{Scheduling::AstroType::Sunrise, 0};
}

void EditStartTimeWidget::loadEvent(Archive::ObjectId id)
{
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(id);
    if (!event)
        return;
    // A valid instance date selects the extent of that occurrence; otherwise the first extent
    // stands for the series.
    const Scheduling::Extent extent =
        instanceDate().isValid() ? event->getInstanceExtent(instanceDate()) : event->getFirstExtent();
    // The blockers last to the end of the function. Without them, filling the fields would run the
    // change handlers and push commands for values just read.
    const QSignalBlocker modeBlocker(m_mode);
    const QSignalBlocker dateBlocker(m_startDate);
    const QSignalBlocker dayMonthBlocker(m_dayMonth);
    const QSignalBlocker clockBlocker(m_clockTime);
    const QSignalBlocker astroBlocker(m_astroTime);
    const QSignalBlocker updateBlocker(m_updateTime);
    const std::uint8_t k = kind();
    const int mask = capabilities(k);
    // Kept for its year, which the day and month field needs when it reports a change.
    m_loadedStartDate = extent.getStartDate();
    // Only the remembered value of the type in use is replaced, so the other remains ready for a
    // switch back. The stack is set by hand because the blocked switch does not call
    // onModeChanged.
    if (extent.getStartType() == Scheduling::TimeType::Astronomical) {
        m_rememberedAstroTime = extent.getStartAstroTime();
        m_mode->setCurrentIndex(1);
        m_modeStack->setCurrentIndex(1);
    } else {
        m_rememberedTime = extent.getStartTime();
        m_mode->setCurrentIndex(0);
        m_modeStack->setCurrentIndex(0);
    }
    const bool showsDate = k == OrdinaryScheduleKind;
    const bool showsDayMonth = k == 6;
    m_startDate->setVisible(showsDate);
    m_dayMonth->setVisible(showsDayMonth);
    // A date being typed, or refused as typed, is the user's: the event
    // shown again as each value typed on the way is stored would write its
    // own over the text.
    if (showsDate && !SectionTypingFilter::isBeingTyped(*m_startDate))
        m_startDate->setDate(extent.getStartDate());
    if (showsDayMonth)
        m_dayMonth->setDate(extent.getStartDate());
    m_note->setVisible(k != OrdinaryScheduleKind);
    m_startDateLabel->setVisible(showsDate || showsDayMonth);
    if (mask & ClockTime) {
        // As with the date, text the user is still typing must not be overwritten by the stored
        // time.
        if (!SectionTypingFilter::isBeingTyped(*m_clockTime))
            m_clockTime->setTime(m_rememberedTime);
        if (mask & AstroTime)
            m_astroTime->setTime(m_rememberedAstroTime);
    }
    // A kind without sun events shows the clock page, even if the extent's start was of the
    // astronomical type and index 1 was chosen above.
    if (!(mask & AstroTime)) {
        m_mode->setCurrentIndex(0);
        m_modeStack->setCurrentIndex(0);
    }
    const bool clockShown = k != 3 && k != 6;
    if (!clockShown) {
        m_mode->setCurrentIndex(0);
        m_modeStack->setCurrentIndex(0);
    }
    m_startTimeLabel->setVisible(clockShown);
    m_modeStack->setVisible(clockShown);
    m_updateTimeLabel->setVisible(mask & UpdateTime);
    m_updateTime->setVisible(mask & UpdateTime);
    // All three bits are required, since a switch makes sense only between two possible fields:
    // kind 4 has ClockTime alone and shows no switch.
    m_mode->setVisible((mask & (ModeChoice | AstroTime | ClockTime)) == (ModeChoice | AstroTime | ClockTime));
}

// The focus moves to the date only when the error appears; clearing the error leaves it where the
// user is working.
void EditStartTimeWidget::showExceptionError(bool show)
{
    m_exceptionError->setVisible(show);
    if (show)
        m_startDate->setFocus(Qt::OtherFocusReason);
}

void EditStartTimeWidget::retranslate()
{
    m_title->setText(tr("Set when the event starts"));
    m_note->setText(
        tr("This event has been generated from the tag settings. It will always be present on the schedule."));
    m_startDateLabel->setText(tr("Set the start date"));
    m_exceptionError->setText(tr("An event instance cannot begin on a recurrence exception for the event series."));
    m_startTimeLabel->setText(tr("Set the start time"));
    m_updateTimeLabel->setText(tr("Set the time of day at which tags should change"));
    // The indexes follow the order in which the constructor added the segments, so the two must
    // change together.
    m_mode->setSegmentText(0, tr("Time"));
    m_mode->setSegmentText(1, tr("Astronomical event"));
    // Fields a label above does not reach (it names the date field, or the
    // choice of time stands between).
    m_dayMonth->setAccessibleName(tr("Start day"));
    m_clockTime->setAccessibleName(tr("Start time"));
}
