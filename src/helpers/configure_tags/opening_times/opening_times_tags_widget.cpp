#include "helpers/configure_tags/opening_times/opening_times_tags_widget.h"

#include "appengine/services/undo_framework.h"
#include "commands/open_period_command.h"
#include "helpers/configure_tags/opening_times/date_agnostic_week_date_mapper.h"
#include "helpers/configure_tags/opening_times/opening_times_mouse_handler.h"
#include "model/core/tag_set.h"
#include "models/event_colour_cache.h"
#include "models/opening_times_model.h"
#include "pellin_core/id_set.h"
#include "pellin_widgets/plan/plan_transform_controller.h"
#include "style/action_text.h"
#include "style/icons.h"
#include "widgets/vesko_schedule_column_view.h"
#include "widgets/vesko_schedule_renderer.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Two pixels per minute of the day before zoom.
constexpr double MinuteHeight = 2.0;
// A zoom step multiplies the zoom by 1.25.
constexpr double ZoomStepPercent = 25.0;

} // namespace

OpeningTimesTagsWidget::OpeningTimesTagsWidget(const ConfigureTagsServices& services, QWidget* parent)
    : ConfigureTagSetWidget(services, parent)
    , m_colours(services.spaceMetaData ? std::make_unique<EventColourCache>(*services.spaceMetaData) : nullptr)
{
    qRegisterMetaType<TimeRangeInWeek>("TimeRangeInWeek");
    createActions();
    createView();
    m_description = new QLabel(this);
    m_description->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_description);
    layout->addWidget(createToolBar());
    layout->addWidget(m_view, 1);
    setFocusProxy(m_view);
    // Queued: a command pushed from inside a gesture of the view rebuilds
    // the model at once, and the view must not lose its items mid-gesture.
    if (m_services.openingTimes)
        connect(m_services.openingTimes, &OpeningTimesModel::itemsChanged, this, &OpeningTimesTagsWidget::rebuildItems,
                Qt::QueuedConnection);
    connect(m_view, &Scheduling::AbstractView::selectionChanged, this, [this](const Pellin::Bitvector& selected) {
        m_selection.clear();
        for (auto id = selected.find_first(); id != Pellin::Bitvector::npos; id = selected.find_next(id))
            m_selection.insert(std::uint32_t(id));
        updateActions();
    });
    loadIcons();
    retranslate();
    rebuildItems();
}

OpeningTimesTagsWidget::~OpeningTimesTagsWidget()
{
    // The view's items point into the periods kept here.
    m_view->clearOccurrences();
}

void OpeningTimesTagsWidget::createActions()
{
    m_add = new QAction(this);
    m_add->setObjectName(QStringLiteral("addOpenPeriodAction"));
    m_edit = new QAction(this);
    m_edit->setObjectName(QStringLiteral("editOpenPeriodAction"));
    m_delete = new QAction(this);
    m_delete->setObjectName(QStringLiteral("deleteOpenPeriodAction"));
    m_delete->setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    m_delete->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addActions({m_add, m_edit, m_delete});
    connect(m_add, &QAction::triggered, this,
            [this] { emit addPeriod(TimeRangeInWeek{1, QTime(9, 0), 1, QTime(17, 0)}); });
    connect(m_edit, &QAction::triggered, this,
            [this] { emit editPeriod(m_selection.empty() ? -1 : std::int64_t(*m_selection.begin())); });
    connect(m_delete, &QAction::triggered, this, &OpeningTimesTagsWidget::deleteSelected);
    updateActions();
}

void OpeningTimesTagsWidget::createView()
{
    m_zoom = new PlanTransformController(this);
    m_zoom->setZoomRange(0.0, 400.0);
    // A zoom of 0 could never grow by a factor: start at full size until
    // the first showing fits the whole day (the least zoom of the range the
    // view computes from its size).
    m_zoom->setZoom(100.0);
    m_zoom->setZoomStep(ZoomStepPercent);
    m_view = new VeskoScheduleColumnView(this);
    m_view->setObjectName(QStringLiteral("openingTimesWeekView"));
    m_view->setDateMapper(std::make_unique<DateAgnosticWeekDateMapper>());
    m_view->useDayOfWeekHeader();
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setContentsMargins(0, 0, 0, 0);
    m_view->setMouseTracking(true);
    m_view->setVerticalPixelsPerUnit(MinuteHeight);
    m_view->setZoomController(m_zoom);
    auto renderer = std::make_unique<VeskoScheduleRenderer>(m_colours.get());
    renderer->dateFormat = QStringLiteral("dddd");
    m_view->setRenderer(std::move(renderer));
    auto handler = std::make_unique<OpeningTimesMouseHandler>(m_services, tagSetId());
    m_handler = handler.get();
    std::unique_ptr<Scheduling::MouseHandler> installed = std::move(handler);
    m_view->setMouseHandler(installed);
    connect(m_handler, &OpeningTimesMouseHandler::addNewPeriod, this, &OpeningTimesTagsWidget::addPeriod);
    connect(m_handler, &OpeningTimesMouseHandler::editPeriod, this, &OpeningTimesTagsWidget::editPeriod);
    m_view->installEventFilter(this);
}

QToolBar* OpeningTimesTagsWidget::createToolBar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("openingTimesToolBar"));
    bar->addAction(m_zoom->getZoomInAction());
    bar->addAction(m_zoom->getZoomOutAction());
    auto* blank = new QWidget(bar);
    blank->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(blank);
    bar->addAction(m_add);
    bar->addAction(m_edit);
    bar->addAction(m_delete);
    return bar;
}

void OpeningTimesTagsWidget::loadIcons()
{
    const std::vector<Icons::Variant> both{{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}};
    m_add->setIcon(Icons::loadIcon(QStringLiteral("add")));
    m_edit->setIcon(Icons::loadIcon(QStringLiteral("edit"), both));
    m_delete->setIcon(Icons::loadIcon(QStringLiteral("delete"), both));
    m_zoom->getZoomInAction()->setIcon(Icons::loadIcon(QStringLiteral("zoom_in"), both));
    m_zoom->getZoomOutAction()->setIcon(Icons::loadIcon(QStringLiteral("zoom_out"), both));
}

std::uint8_t OpeningTimesTagsWidget::getTagSetType() const
{
    return TagSet::OpeningTimes;
}

void OpeningTimesTagsWidget::retranslate()
{
    setActionText(m_add, tr("Add"), tr("Create a new open period"));
    setActionText(m_edit, tr("Edit"), tr("Modify the selected open period"));
    setActionText(m_delete, tr("Delete"), tr("Remove the selected open periods"));
    m_description->setText(tr("Configure your default opening times here:"));
}

void OpeningTimesTagsWidget::loadTagSet(std::uint32_t tagSetId)
{
    refresh(tagSetId);
    m_handler->setTagSetId(tagSetId);
}

void OpeningTimesTagsWidget::refresh(std::uint32_t)
{
    if (m_colours)
        m_colours->clear();
    rebuildItems();
}

void OpeningTimesTagsWidget::rebuildItems()
{
    m_view->clearOccurrences();
    m_items.clear();
    m_selection.clear();
    if (m_services.openingTimes) {
        // The model's week starts on the system's first weekday; the grid's
        // on the default locale's: each period goes into its weekday's column.
        const DateAgnosticWeekDateMapper week;
        const QDate first = week.firstDate();
        const QDateTime weekEnd(week.lastDate().addDays(1), QTime(0, 0), Qt::UTC);
        for (Scheduling::EventInstance item : m_services.openingTimes->items()) {
            const QDate date = first.addDays(week.indexOf(item.start.date()).value_or(0));
            item.start = QDateTime(date, item.start.time(), Qt::UTC);
            // A period running past the week's end shows where it ends.
            if (item.getEnd() > weekEnd)
                item.start = item.start.addDays(-7);
            item.seriesDate = item.start.date();
            m_items.push_back(item);
        }
    }
    for (const Scheduling::EventInstance& item : m_items)
        m_view->addOccurrence(item);
    m_view->finishOccurrences();
    updateActions();
}

void OpeningTimesTagsWidget::updateActions()
{
    m_delete->setEnabled(!m_selection.empty());
    m_edit->setEnabled(m_selection.size() == 1);
}

void OpeningTimesTagsWidget::deleteSelected()
{
    if (m_selection.empty() || tagSetId() < 0)
        return;
    auto command = OpenPeriodCommand::remove(m_services.commands, std::uint32_t(tagSetId()), m_selection);
    m_services.undo.push(command);
}

bool OpeningTimesTagsWidget::handleZoomKey(const QKeyEvent& key, bool apply)
{
    const bool equals = key.key() == Qt::Key_Equal && (key.modifiers() & Qt::ControlModifier);
    const bool in = equals || key.matches(QKeySequence::ZoomIn);
    const bool out = !in && key.matches(QKeySequence::ZoomOut);
    if (apply && in)
        m_zoom->getZoomInAction()->trigger();
    else if (apply && out)
        m_zoom->getZoomOutAction()->trigger();
    return in || out;
}

bool OpeningTimesTagsWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (handleZoomKey(*key, event->type() == QEvent::KeyPress)) {
            event->accept();
            return true;
        }
    }
    return ConfigureTagSetWidget::eventFilter(watched, event);
}

void OpeningTimesTagsWidget::showEvent(QShowEvent* event)
{
    ConfigureTagSetWidget::showEvent(event);
    if (m_fitted || m_zoom->getMinimumZoom() <= 0.0)
        return;
    m_fitted = true;
    m_zoom->setZoom(m_zoom->getMinimumZoom());
}

void OpeningTimesTagsWidget::changeEvent(QEvent* event)
{
    ConfigureTagSetWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        loadIcons();
}
