#include "helpers/schedule/calendar_page.h"

#include "archive/typed_access.h"
#include "models/event_colour_cache.h"
#include "models/schedule_tag_set_model.h"
#include "pellin_widgets/plan/plan_transform_controller.h"
#include "scheduling/scheduling_event.h"
#include "scheduling/views/day_date_mapper.h"
#include "scheduling/views/full_week_date_mapper.h"
#include "schedule_views/model_view_helper.h"
#include "widgets/vesko_schedule_column_view.h"
#include "widgets/vesko_schedule_grid_view.h"
#include "widgets/vesko_schedule_mouse_handling.h"
#include "widgets/vesko_schedule_renderer.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Pixels a minute in the day and week views: a day is 1,152 pixels tall.
constexpr double PixelsPerMinute = 0.8;
// Control and the wheel zoom the hours between these, in percent.
constexpr double MinimumZoom = 50.0;
constexpr double MaximumZoom = 400.0;
// Where the day and week views open: the working day.
constexpr int FirstShownMinute = 7 * 60;

QToolButton* makeButton(const char* name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

CalendarPage::CalendarPage(HelperWidget& helper, ScheduleTagSetModel& model, const SpaceMetaData& spaces,
                           UndoFramework& undo, const CommandServices& services)
    : HelperPage(helper),
      m_model(model),
      m_undo(undo),
      m_services(services),
      m_colours(std::make_unique<EventColourCache>(spaces)),
      m_helper(std::make_unique<Scheduling::ModelViewHelper>(&model)),
      m_date(QDate::currentDate())
{
    setObjectName(QStringLiteral("calendarPage"));
    setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
    buildViews();
    buildControls();
    revealEvents();
    m_helper->setDate(m_date);
    setViewMode(WeekMode);
    retranslate();
}

CalendarPage::~CalendarPage()
{
    // The views go with the page's children; the helper lets go of them
    // first, and their renderers paint with the colours until they go.
    m_helper.reset();
    delete m_views;
}

std::unique_ptr<Scheduling::AbstractRenderer> CalendarPage::makeRenderer(bool compact) const
{
    auto renderer = std::make_unique<VeskoScheduleRenderer>(m_colours.get());
    // The month's cells have room for one line an event.
    renderer->compactItems = compact ? 1 : 0;
    return renderer;
}

VeskoScheduleMouseHandling* CalendarPage::installMouseHandling(Scheduling::AbstractView& view)
{
    auto handling = std::make_unique<VeskoScheduleMouseHandling>(m_undo, m_services);
    VeskoScheduleMouseHandling* handler = handling.get();
    connect(handler, &VeskoScheduleMouseHandling::addNewEvent, this, &CalendarPage::addNewEvent);
    connect(handler, &VeskoScheduleMouseHandling::editEvent, this, &CalendarPage::editEvent);
    connect(handler, &VeskoScheduleMouseHandling::dateSelected, this, &CalendarPage::setCurrentDate);
    connect(handler, &VeskoScheduleMouseHandling::moveInstanceFailed, this, [this](std::uint32_t, const QDate& date) {
        showFailure(tr("The occurrence cannot move to %1: its event leaves that date out.")
                        .arg(QLocale().toString(date, QLocale::ShortFormat)));
    });
    connect(handler, &VeskoScheduleMouseHandling::modifyInstanceStartFailed, this,
            [this](std::uint32_t, const QDate& date) {
                showFailure(tr("The occurrence cannot start on %1: its event leaves that date out.")
                                .arg(QLocale().toString(date, QLocale::ShortFormat)));
            });
    std::unique_ptr<Scheduling::MouseHandler> owned = std::move(handling);
    view.setMouseHandler(owned);
    return handler;
}

void CalendarPage::buildViews()
{
    m_views = new QStackedWidget(this);
    m_views->setObjectName(QStringLiteral("calendarViews"));

    m_dayView = new VeskoScheduleColumnView(m_views);
    m_dayView->setObjectName(QStringLiteral("calendarDayView"));
    m_dayView->setDateMapper(std::make_unique<Scheduling::DayDateMapper>());
    m_weekView = new VeskoScheduleColumnView(m_views);
    m_weekView->setObjectName(QStringLiteral("calendarWeekView"));
    m_weekView->setDateMapper(std::make_unique<Scheduling::FullWeekDateMapper>());
    for (VeskoScheduleColumnView* columns : {m_dayView, m_weekView}) {
        columns->useDayAndDateHeader();
        columns->setVerticalPixelsPerUnit(PixelsPerMinute);
        columns->setRenderer(makeRenderer(false));
        // Control and the wheel stretch the hours (no pinch on every platform).
        auto* zoom = new PlanTransformController(columns);
        zoom->setZoomRange(MinimumZoom, MaximumZoom);
        columns->setZoomController(zoom);
    }
    m_monthView = VeskoScheduleGridView::createMonthView(m_views).release();
    m_monthView->setObjectName(QStringLiteral("calendarMonthView"));
    m_monthView->setRenderer(makeRenderer(true));

    for (Scheduling::AbstractView* view : {static_cast<Scheduling::AbstractView*>(m_dayView),
                                           static_cast<Scheduling::AbstractView*>(m_weekView),
                                           static_cast<Scheduling::AbstractView*>(m_monthView)}) {
        installMouseHandling(*view);
        m_views->addWidget(view);
        m_helper->addView(view);
    }
}

void CalendarPage::buildControls()
{
    m_today = makeButton("todayButton", this);
    m_previous = makeButton("previousButton", this);
    m_next = makeButton("nextButton", this);
    connect(m_today, &QToolButton::clicked, this, [this] { setCurrentDate(QDate::currentDate()); });
    connect(m_previous, &QToolButton::clicked, this, [this] { step(-1); });
    connect(m_next, &QToolButton::clicked, this, [this] { step(1); });
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("calendarTitle"));

    m_modeGroup = new QButtonGroup(this);
    m_modeGroup->setExclusive(true);
    const std::array<const char*, 3> names{"dayViewButton", "weekViewButton", "monthViewButton"};
    for (int mode = DayMode; mode <= MonthMode; ++mode) {
        m_modeButtons[std::size_t(mode)] = makeButton(names[std::size_t(mode)], this);
        m_modeButtons[std::size_t(mode)]->setCheckable(true);
        m_modeGroup->addButton(m_modeButtons[std::size_t(mode)], mode);
    }
    connect(m_modeGroup, &QButtonGroup::idClicked, this, [this](int mode) { setViewMode(ViewMode(mode)); });

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("calendarMessage"));
    m_message->setWordWrap(true);
    m_message->hide();

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(m_today);
    bar->addWidget(m_previous);
    bar->addWidget(m_next);
    bar->addWidget(m_title, 1);
    for (QToolButton* button : m_modeButtons)
        bar->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(m_views, 1);
    layout->addWidget(m_message);
}

void CalendarPage::retranslate()
{
    m_today->setText(tr("Today"));
    m_previous->setText(tr("Previous"));
    m_next->setText(tr("Next"));
    m_modeButtons[DayMode]->setText(tr("Day"));
    m_modeButtons[WeekMode]->setText(tr("Week"));
    m_modeButtons[MonthMode]->setText(tr("Month"));
    updateTitle();
}

Scheduling::AbstractView* CalendarPage::view(ViewMode mode) const
{
    switch (mode) {
    case DayMode:
        return m_dayView;
    case WeekMode:
        return m_weekView;
    case MonthMode:
        return m_monthView;
    }
    return nullptr;
}

void CalendarPage::setViewMode(ViewMode mode)
{
    Scheduling::AbstractView* shown = view(mode);
    if (!shown)
        return;
    m_mode = mode;
    m_modeButtons[std::size_t(mode)]->setChecked(true);
    m_views->setCurrentWidget(shown);
    if (mode != MonthMode && shown->verticalScrollBar()->value() == 0)
        shown->verticalScrollBar()->setValue(int(FirstShownMinute * PixelsPerMinute));
    updateTitle();
}

void CalendarPage::setCurrentDate(const QDate& date)
{
    if (!date.isValid())
        return;
    m_date = date;
    m_helper->setDate(date);
    updateTitle();
}

void CalendarPage::step(int direction)
{
    switch (m_mode) {
    case DayMode:
        setCurrentDate(m_date.addDays(direction));
        break;
    case WeekMode:
        setCurrentDate(m_date.addDays(7 * direction));
        break;
    case MonthMode:
        m_date = m_date.addMonths(direction);
        m_helper->showDate(m_date);
        updateTitle();
        break;
    }
}

void CalendarPage::updateTitle()
{
    if (!m_title)
        return;
    const QLocale locale;
    switch (m_mode) {
    case DayMode:
        m_title->setText(locale.toString(m_date, QLocale::LongFormat));
        break;
    case WeekMode:
        m_title->setText(locale.toString(m_weekView->firstDate(), QLocale::ShortFormat) + QStringLiteral(" - ")
                         + locale.toString(m_weekView->lastDate(), QLocale::ShortFormat));
        break;
    case MonthMode:
        m_title->setText(locale.standaloneMonthName(m_date.month()) + QLatin1Char(' ')
                         + QString::number(m_date.year()));
        break;
    }
}

void CalendarPage::showFailure(const QString& text)
{
    m_message->setText(text);
    m_message->show();
}

void CalendarPage::showTargetOf(const Vesko::SchedulingEvent& event)
{
    const std::uint32_t target = event.getDataObjectId();
    if (event.getDataObjectArray() == VeskoSchedulingModel::TagKind) {
        const std::int32_t tagSet = m_model.tagSetOfTag(target);
        if (tagSet >= 0)
            m_model.setTagSetVisible(std::uint32_t(tagSet), true);
    } else if (event.getDataObjectArray() == VeskoSchedulingModel::SceneKind) {
        const std::int32_t space = m_model.sceneSpace(target);
        if (space >= 0)
            m_model.setSpaceVisible(std::uint32_t(space), true);
    }
}

void CalendarPage::revealEvent(std::uint32_t eventId)
{
    const auto event = Archive::findObject<Vesko::SchedulingEvent>(eventId);
    if (!event)
        return;
    showTargetOf(*event);
    setCurrentDate(event->getFirstExtent().getStartDate());
}

void CalendarPage::revealEvents()
{
    // Without a filter on this page every event's set or space is shown; the
    // project's stored choice is left as it is.
    for (auto it = Archive::ObjectIterator<Vesko::SchedulingEvent>::begin(); it.next();)
        showTargetOf(*it.get());
}
