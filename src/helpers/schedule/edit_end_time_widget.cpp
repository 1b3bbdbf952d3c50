/*
 * Turns edits of an event's end into undo commands and shows the stored end again on a load.
 * Loading goes through loadEvent: rememberEnd reads the committed extent into the remembered
 * values, then showValues writes them to the fields with signals blocked. A user's edit goes the
 * other way, from a field's signal to a handler that picks the command by the event's kind; for
 * tag set kinds the command addresses the set's next tag or its open period. Extent end types,
 * Mode values, segments and stack pages share one numbering, so they have to change together.
 */
#include "helpers/schedule/edit_end_time_widget.h"

#include "appengine/services/undo_framework.h"
#include "archive/typed_access.h"
#include "commands/open_period_command.h"
#include "commands/set_annual_event_tag_date_command.h"
#include "commands/set_event_property_command.h"
#include "commands/set_tag_actual_time_command.h"
#include "commands/set_tag_astro_time_command.h"
#include "helpers/schedule/astro_time_edit.h"
#include "helpers/schedule/duration_edit.h"
#include "helpers/schedule/event_tag_lookup.h"
#include "model/core/configure_astronomical_calculator.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "operations/tag_owned_event.h"
#include "pellin_widgets/layout/shrink_wrapped_stacked_widget.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/util/extent_resolution.h"
#include "scheduling/util/occurrence_expansion.h"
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

#include <limits>

namespace {

// Builds one page of the mode stack. The fields arrive without a parent; adding them to the layout
// makes them children of the page, and the stack later takes over the page, so nothing here is
// deleted by hand. The stretch keeps the fields at the top when the page is taller than they are.
QWidget* stackPage(std::initializer_list<QWidget*> fields)
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    for (QWidget* field : fields)
        column->addWidget(field);
    column->addStretch();
    return page;
}

// The sun event proposed for an end: sunrise of the end's day when it comes
// before that day's sunset, else sunset; no offset.
std::pair<QDate, Scheduling::AstroTime> proposeAstroEnd(const QDateTime& end, AstronomicalEventCalculator& calculator)
{
    // The date of the end alone counts here: an end at 23:30 gets the same proposal as one at
    // 05:00 on that day.
    const QDate day = end.date();
    const Scheduling::AstroTime sunriseTime{Scheduling::AstroType::Sunrise, 0};
    const Scheduling::AstroTime sunsetTime{Scheduling::AstroType::Sunset, 0};
    const QDateTime sunrise = Scheduling::resolveDateTime(calculator, sunriseTime, day, QTime(), 0);
    const QDateTime sunset = Scheduling::resolveDateTime(calculator, sunsetTime, day, QTime(), 0);
    // Either sun event may fail to resolve, as in polar day or night. A valid sunrise wins when
    // sunset is invalid or later: 06:10 and 20:40 give sunrise. With neither valid the fallback is
    // sunset on the end's own day, so a valid end still yields a valid date.
    if (sunrise.isValid() && (!sunset.isValid() || sunrise < sunset))
        return {sunrise.date(), sunriseTime};
    return {sunset.isValid() ? sunset.date() : day, sunsetTime};
}

} // namespace

// Gives the mask that showValues tests for the date fields, the day-and-month field and the
// Duration segment. For an ordinary schedule it is 1 | 4 | 24 = 29: the date fields show and
// Duration is enabled, while 29 & 2 is 0 and hides the day-and-month field. For kinds 1 and 2, 24
// & 4 is 0, which disables Duration. An unlisted kind gets 0 and none of these parts.
int EditEndTimeWidget::capabilities(std::uint8_t kind)
{
    switch (kind) {
    case 1:
    case 2:
        return 24;
    case 4:
        return 16;
    case 6:
        return DayAndMonth;
    case OrdinaryScheduleKind:
        return Dates | DurationChoice | 24;
    default:
        return 0;
    }
}

EditEndTimeWidget::EditEndTimeWidget(const ScheduleHelperServices& services, QWidget* parent)
    : TranslatableWidget(parent)
    , m_services(services)
    , m_title(new VeskoSubtitleLabel(this))
    , m_dayMonth(new QDateEdit(this))
    , m_mode(new VeskoSegmentedControl(this))
    , m_endError(new QLabel(this))
    , m_modeStack(new ShrinkWrappedStackedWidget(this))
    , m_duration(new DurationEdit)
    , m_endDate(new QDateEdit)
    , m_endTime(new QTimeEdit)
    , m_astroDate(new QDateEdit)
    , m_astroTime(new AstroTimeEdit)
    , m_autoText(new QLabel)
{
    setObjectName(QStringLiteral("editEndTimeWidget"));
    m_dayMonth->setDisplayFormat(QStringLiteral("d MMMM"));
    m_dayMonth->hide();
    // The segments start with empty texts, because retranslate addresses them by index and needs
    // them to exist. There is one for each Mode value.
    for (int segment = 0; segment < 4; ++segment)
        m_mode->addSegment(QString());
    m_endError->hide();
    m_endError->setWordWrap(true);
    useNegativeTextColour(*m_endError);
    m_endDate->setCalendarPopup(true);
    m_astroDate->setCalendarPopup(true);
    m_autoText->setWordWrap(true);
    static_cast<ShrinkWrappedStackedWidget*>(m_modeStack)->setShrinkWrapped(Qt::Vertical);
    // The pages go in by Mode order, since onModeChanged and showValues pass a mode number
    // straight to setCurrentIndex. A page inserted between them would shift the later ones.
    m_modeStack->addWidget(stackPage({m_duration}));
    m_modeStack->addWidget(stackPage({m_endDate, m_endTime}));
    m_modeStack->addWidget(stackPage({m_astroDate, m_astroTime}));
    m_modeStack->addWidget(stackPage({m_autoText}));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_title);
    column->addWidget(m_dayMonth);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(m_mode);
    modeRow->addStretch();
    modeRow->addWidget(m_endError);
    column->addLayout(modeRow);
    column->addWidget(m_modeStack);
    setFocusProxy(m_mode);

    connect(m_mode, &VeskoSegmentedControl::currentIndexChanged, this, &EditEndTimeWidget::onModeChanged);
    // A click moves the focus to the first field of the chosen mode, so that typing can follow
    // directly. Index 3, Auto, has no field, and the bounds test keeps it from reading past the
    // array.
    connect(m_mode, &VeskoSegmentedControl::clicked, this, [this](int index) {
        QWidget* fields[] = {m_duration, m_endDate, m_astroDate};
        if (index >= 0 && index < 3)
            fields[index]->setFocus(Qt::OtherFocusReason);
    });
    connect(m_duration, &DurationEdit::valueChanged, this, &EditEndTimeWidget::onDurationChanged);
    connect(m_endDate, &QDateEdit::userDateChanged, this, &EditEndTimeWidget::onEndDateChanged);
    connect(m_astroDate, &QDateEdit::userDateChanged, this, &EditEndTimeWidget::onEndDateChanged);
    // The field shows day and month alone, so the user never sees its year. The year comes from
    // the end of the series: with a stored end in 2026, picking 5 March passes on 5 March 2026.
    // Without a valid stored end the field's own year is used.
    connect(m_dayMonth, &QDateEdit::userDateChanged, this, [this](const QDate& date) {
        const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(eventId());
        const QDate seriesEnd = event ? event->getFirstExtent().getEndDate() : QDate();
        onEndDateChanged(QDate(seriesEnd.isValid() ? seriesEnd.year() : date.year(), date.month(), date.day()));
    });
    connect(m_endTime, &QTimeEdit::userTimeChanged, this, &EditEndTimeWidget::onEndTimeChanged);
    connect(m_astroTime, &AstroTimeEdit::timeChanged, this, &EditEndTimeWidget::onEndAstroTimeChanged);
    retranslate();
}

EditEndTimeWidget::~EditEndTimeWidget() = default;

template <typename Command>
void EditEndTimeWidget::push(std::unique_ptr<Command> command)
{
    // A null command is dropped here, so callers can hand over a factory's result without testing
    // it.
    if (command)
        m_services.undo.push(command);
}

void EditEndTimeWidget::onDurationChanged(std::int64_t seconds)
{
    push(SetEventPropertyCommand::duration(m_services.commands, std::uint32_t(eventId()), seconds, instanceDate()));
}

std::int64_t EditEndTimeWidget::eventTagSet() const
{
    const std::int64_t tag = EventTagLookup::scheduledTag(eventId());
    // A negative tag is caught before the cast to an unsigned id, which would turn -1 into
    // 4294967295.
    return tag < 0 ? -1 : m_services.model.tagSetOfTag(std::uint32_t(tag));
}

std::int64_t EditEndTimeWidget::nextTag() const
{
    // A generated event ends where the next tag of its set begins.
    const std::int64_t tag = EventTagLookup::scheduledTag(eventId());
    // The set is -1 whenever the tag is negative, so testing the set below also keeps a negative
    // tag from being cast.
    const std::int64_t tagSet = eventTagSet();
    return tagSet < 0 ? -1 : EventTagLookup::nextTag(std::uint32_t(tagSet), std::uint32_t(tag));
}

void EditEndTimeWidget::onEndDateChanged(const QDate& date)
{
    // The season command counts months from 0 where QDate counts from 1: 21 March goes in as day
    // 21, month 2. The year is not passed on, and an invalid date or a missing next tag pushes
    // nothing. Kinds other than these two ignore the date.
    if (kind() == TagSet::Season) {
        if (const std::int64_t next = nextTag(); next >= 0 && date.isValid())
            push(std::make_unique<SetAnnualEventTagDateCommand>(std::uint32_t(next), std::uint8_t(date.day()),
                                                                std::uint8_t(date.month() - 1), m_services.commands));
    } else if (kind() == OrdinaryScheduleKind) {
        push(SetEventPropertyCommand::endDate(m_services.commands, std::uint32_t(eventId()), date, instanceDate()));
    }
}

void EditEndTimeWidget::onEndTimeChanged(const QTime& time)
{
    if (kind() == TagSet::DayNight || kind() == TagSet::TwentyFourHourRhythm) {
        // The tag's time is passed in milliseconds since midnight, so 13:00 becomes 46,800,000,
        // whereas durations in this class are in seconds. The validity test matters because
        // msecsTo gives 0 for an invalid time, which would read as midnight.
        if (const std::int64_t next = nextTag(); next >= 0 && time.isValid())
            push(std::make_unique<SetTagActualTimeCommand>(std::uint32_t(next), QTime(0, 0).msecsTo(time),
                                                           m_services.commands));
    } else if (kind() == TagSet::OpeningTimes) {
        setOpenPeriodEnd(time);
    } else if (kind() == OrdinaryScheduleKind) {
        push(SetEventPropertyCommand::endTime(m_services.commands, std::uint32_t(eventId()), time, instanceDate()));
    }
}

void EditEndTimeWidget::setOpenPeriodEnd(const QTime& time)
{
    // The period keeps the weekday it closes on; only its closing time moves.
    const std::int64_t tagSet = eventTagSet();
    if (tagSet < 0)
        return;
    const auto period = EventTagLookup::openPeriod(std::uint32_t(tagSet), std::uint32_t(eventId()));
    if (period && time.isValid())
        push(OpenPeriodCommand::change(m_services.commands, OpenPeriodCommand::Edit::SetEnd, std::uint32_t(tagSet),
                                       std::uint32_t(eventId()), period->closeDay, time));
}

void EditEndTimeWidget::onEndAstroTimeChanged(const Scheduling::AstroTime& time)
{
    if (kind() == TagSet::DayNight || kind() == TagSet::TwentyFourHourRhythm) {
        if (const std::int64_t next = nextTag(); next >= 0)
            push(std::make_unique<SetTagAstroTimeCommand>(std::uint32_t(next), int(time.type), time.offsetSeconds,
                                                          m_services.commands));
    } else if (kind() == OrdinaryScheduleKind) {
        push(
            SetEventPropertyCommand::endAstroTime(m_services.commands, std::uint32_t(eventId()), time, instanceDate()));
    }
}

// Runs when the switch changes outside showValues, which blocks its signals. The page is switched
// first, then the remembered value goes through the same handlers as a typed one where they fit.
void EditEndTimeWidget::onModeChanged(int index)
{
    m_modeStack->setCurrentIndex(index);
    const auto id = std::uint32_t(eventId());
    switch (index) {
    case DurationMode:
        // The remembered length can be negative, because rememberEnd measures it from start to
        // end: a start at 14:00 and an end at 13:00 on the same day leave -3600. The command then
        // gets 0 seconds.
        onDurationChanged(std::max<std::int64_t>(m_rememberedDuration, 0));
        break;
    case DateTimeMode:
        // For the tag set kinds the time alone is applied, to the next tag. An ordinary event gets
        // date and time in one command, so that a single undo takes back both.
        if (kind() == TagSet::DayNight || kind() == TagSet::TwentyFourHourRhythm)
            onEndTimeChanged(m_rememberedTime);
        else if (kind() == OrdinaryScheduleKind)
            push(SetEventPropertyCommand::endDateTime(m_services.commands, id, m_rememberedEndDate, m_rememberedTime,
                                                      instanceDate()));
        break;
    case AstronomicalMode:
        if (kind() == TagSet::DayNight || kind() == TagSet::TwentyFourHourRhythm)
            onEndAstroTimeChanged(m_rememberedAstroTime);
        else if (kind() == OrdinaryScheduleKind)
            push(SetEventPropertyCommand::endDateAndAstroTime(m_services.commands, id, m_rememberedAstroDate,
                                                              m_rememberedAstroTime, instanceDate()));
        break;
    case AutoMode:
        push(SetEventPropertyCommand::autoEnd(m_services.commands, id, instanceDate()));
        break;
    default:
        break;
    }
}

void EditEndTimeWidget::resetDefaults()
{
    // One hour, the current day, 13:00 and sunset without an offset. rememberEnd replaces what it
    // can derive from the event; for an Auto end it replaces none of them, and a change of mode
    // then applies the values as they stand.
    m_rememberedDuration = 3600;
    m_rememberedEndDate = m_services.currentDay();
    m_rememberedTime = QTime(13, 0);
    m_rememberedAstroTime = Scheduling::AstroTime{Scheduling::AstroType::Sunset, 0};
}

// Derives values for the other modes from the end the event has now. The event must exist: it is
// read here without a test, which loadEvent has made before.
void EditEndTimeWidget::rememberEnd(Archive::ObjectId id)
{
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(id);
    // A valid instance date selects the extent of that occurrence; without one the first extent
    // stands for the series.
    const Scheduling::Extent extent =
        instanceDate().isValid() ? event->getInstanceExtent(instanceDate()) : event->getFirstExtent();
    m_seriesEndType = int(event->getFirstExtent().getEndType());
    // Auto is offered for events that activate a tag. showValues and retranslate read this flag,
    // so it has to be set before the widget is filled.
    m_schedulesTag = event->getDataObjectArray() == Tag::_getArrayId();
    AstronomicalEventCalculator calculator;
    configureAstronomicalCalculator(calculator, 0);
    const QDateTime start = Scheduling::resolveStart(extent, calculator);
    const QDateTime end = Scheduling::resolveEnd(extent, calculator);
    // Start or end may not resolve, for example when a sun event does not happen on its day. The
    // length then keeps its earlier value, since there is no difference to measure.
    const std::int64_t length = start.isValid() && end.isValid() ? start.secsTo(end) : m_rememberedDuration;
    switch (extent.getEndType()) {
    // The length is exact here and the other modes follow from the end it leads to. If that end is
    // 01:00 on the next day, the next day is remembered with it, so that a change to date and time
    // keeps the end in place.
    case Scheduling::EventEndType::Duration: {
        m_rememberedDuration = extent.getDuration();
        if (end.isValid()) {
            m_rememberedTime = end.time();
            m_rememberedEndDate = end.date();
            std::tie(m_rememberedAstroDate, m_rememberedAstroTime) = proposeAstroEnd(end, calculator);
        }
        break;
    }
    // Date and time are taken from the extent itself, so they hold even when the end does not
    // resolve; the sun event is proposed from a resolved end.
    case Scheduling::EventEndType::DateTime:
        m_rememberedEndDate = extent.getEndDate();
        m_rememberedTime = extent.getEndTime();
        m_rememberedDuration = length;
        if (end.isValid())
            std::tie(m_rememberedAstroDate, m_rememberedAstroTime) = proposeAstroEnd(end, calculator);
        break;
    case Scheduling::EventEndType::Astronomical:
        m_rememberedAstroDate = extent.getEndDate();
        m_rememberedEndDate = extent.getEndDate();
        m_rememberedAstroTime = extent.getEndAstroTime();
        m_rememberedDuration = length;
        // A sun event has a clock time just when it resolves; otherwise the time remembered before
        // stays.
        if (end.isValid())
            m_rememberedTime = end.time();
        break;
    case Scheduling::EventEndType::Auto:
        break;
    }
}

void EditEndTimeWidget::loadEvent(Archive::ObjectId id)
{
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(id);
    if (!event) {
        m_autoText->clear();
        return;
    }
    // The order matters: showValues writes the remembered values to the fields, so calling it
    // first would show those of an earlier load.
    rememberEnd(id);
    showValues(id);
}

void EditEndTimeWidget::showValues(Archive::ObjectId id)
{
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(id);
    const Scheduling::Extent extent =
        instanceDate().isValid() ? event->getInstanceExtent(instanceDate()) : event->getFirstExtent();
    // Setting a field would otherwise reach the handlers as if the user had changed it, and a load
    // would push undo commands. The blockers last to the end of the method. With the switch silent
    // onModeChanged does not run either, so the stack page is set directly below.
    const QSignalBlocker modeBlocker(m_mode);
    const QSignalBlocker durationBlocker(m_duration);
    const QSignalBlocker endDateBlocker(m_endDate);
    const QSignalBlocker endTimeBlocker(m_endTime);
    const QSignalBlocker astroDateBlocker(m_astroDate);
    const QSignalBlocker astroTimeBlocker(m_astroTime);
    const QSignalBlocker dayMonthBlocker(m_dayMonth);
    const std::uint8_t k = kind();
    const int mask = capabilities(k);
    const int type = int(extent.getEndType());
    if (k == 1 || k == 2 || k == OrdinaryScheduleKind)
        m_mode->setCurrentIndex(type);
    // Kinds without a visible switch need the right page too, so this stands outside the test. The
    // end type serves as the page number: type 1 shows the date and time page.
    m_modeStack->setCurrentIndex(type);
    m_mode->setSegmentEnabled(DurationMode, mask & DurationChoice);
    m_mode->setSegmentEnabled(AutoMode, m_schedulesTag);
    // A greyed Auto says why it cannot be chosen.
    m_mode->setSegmentToolTip(AutoMode, m_schedulesTag ? QString() : autoUnavailableText());
    m_mode->setVisible(k == 1 || k == 2 || k == OrdinaryScheduleKind);
    m_dayMonth->setVisible(mask & DayAndMonth);
    m_endDate->setVisible(mask & Dates);
    m_astroDate->setVisible(mask & Dates);
    m_duration->setDaysVisible(mask & Dates);
    m_duration->setValue(m_rememberedDuration);
    if (m_rememberedEndDate.isValid())
        m_dayMonth->setDate(m_rememberedEndDate);
    // A date or time being typed, or refused as typed, is the user's.
    if (!SectionTypingFilter::isBeingTyped(*m_endDate))
        m_endDate->setDate(m_rememberedEndDate);
    if (!SectionTypingFilter::isBeingTyped(*m_endTime))
        m_endTime->setTime(m_rememberedTime);
    if (m_rememberedAstroDate.isValid())
        m_astroDate->setDate(m_rememberedAstroDate);
    m_astroTime->setTime(m_rememberedAstroTime);
    // This text depends on the event's kind as well as the language, so it is set both here and in
    // retranslate.
    m_mode->setSegmentText(DateTimeMode, k == OrdinaryScheduleKind ? tr("Date and time") : tr("Time"));
    m_autoText->setText(autoEndText());
}

int EditEndTimeWidget::autoTextCount() const
{
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(eventId());
    int n = 1;
    if (event && !instanceDate().isValid() && event->getRule().isRecurring()) {
        // A series without end has no count to compute, so the largest 32-bit number takes its
        // place and a translation picks its plural form for many. A finite series is counted with
        // a configured calculator, as its occurrences may hang on sun events.
        if (event->getRecurrenceEnd().getType() == Scheduling::RecurrenceEndType::Forever) {
            n = std::numeric_limits<std::int32_t>::max();
        } else {
            AstronomicalEventCalculator calculator;
            configureAstronomicalCalculator(calculator, 0);
            n = Scheduling::countAllOccurrences(*event, calculator);
        }
    }
    return n;
}

QString EditEndTimeWidget::autoEndText() const
{
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(eventId());
    if (!event)
        return QString();
    const int n = autoTextCount();
    // The count goes to tr so that a translation can tell one event from several, which the source
    // text covers in one wording.
    if (event->getDataObjectArray() == Tag::_getArrayId())
        return tr("This/these event(s) will end when the active tag for this behaviour is next scheduled to change, "
                  "or when the behaviour's timeout is reached",
                  "", n);
    return tr("This/these event(s) will end when the active scene for this space is next scheduled to change", "", n);
}

void EditEndTimeWidget::showEndError(bool show)
{
    // The focus moves when the error appears, not when it is hidden, so clearing it as the page is
    // left does not pull the focus back. End type 3, Auto, has no field and leaves the focus where
    // it is.
    m_endError->setVisible(show);
    if (!show)
        return;
    QWidget* fields[] = {m_duration, m_endDate, m_astroDate};
    if (m_seriesEndType >= 0 && m_seriesEndType < 3)
        fields[m_seriesEndType]->setFocus(Qt::OtherFocusReason);
}

QString EditEndTimeWidget::autoUnavailableText()
{
    return tr("Auto ends an event when the tag it activates next changes: only an event that activates a tag can end "
              "on Auto. This event recalls a scene; give it a duration or an end time.");
}

void EditEndTimeWidget::retranslate()
{
    m_title->setText(tr("Set when the event ends"));
    m_mode->setSegmentText(DurationMode, tr("Duration"));
    m_mode->setSegmentText(AstronomicalMode, tr("Astronomical event"));
    m_mode->setSegmentText(AutoMode, tr("Auto"));
    // The tooltip is translated text too; setting it again here brings it into the new language
    // without a reload of the event.
    m_mode->setSegmentToolTip(AutoMode, m_schedulesTag ? QString() : autoUnavailableText());
    m_endError->setText(tr("The event's end must be later than its start"));
    m_mode->setSegmentText(DateTimeMode, kind() == OrdinaryScheduleKind ? tr("Date and time") : tr("Time"));
    // The fields below the choice of how the event ends have no label of
    // their own: a reader hears each by what it sets.
    m_endDate->setAccessibleName(tr("End date"));
    m_endTime->setAccessibleName(tr("End time"));
    m_astroDate->setAccessibleName(tr("End date"));
    m_dayMonth->setAccessibleName(tr("End day"));
    m_autoText->setText(autoEndText());
}
