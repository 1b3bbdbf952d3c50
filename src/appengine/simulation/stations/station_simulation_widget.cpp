#include "appengine/simulation/stations/station_simulation_widget.h"

#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/simulation/simulated_station_comms_interface.h"
#include "appengine/simulation/stations/device_simulation_view.h"
#include "appengine/simulation/stations/offscreen_device_window_driver.h"
#include "appengine/simulation/stations/station_simulation_device_type_widget.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/core/space.h"
#include "model/core/tag_set.h"
#include "model/programming/scene.h"
#include "model/stations/page_set.h"
#include "model/stations/station.h"
#include "model/stations/touch_station.h"
#include "pellin_core/calendar_names.h"
#include "models/station_simulation_device_type_model.h"
#include "text_utils/text_utils.h"
#include "touch/app_engine.h"
#include "touch/project_manager.h"
#include "touch/scene_object_model.h"
#include "touch/system_time_monitor.h"
#include "touch/theme_check.h"
#include "touch/theme_library.h"
#include "touch/touch_project_data.h"
#include "touch/touch_project_data_builder.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLayout>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QMoveEvent>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <set>
#include <cmath>
#include <utility>

namespace {

constexpr std::uint32_t NoSpace = 0xFFFFFFFFu;
// The window manager's border on each side of the window.
constexpr int FrameAllowance = 8;

} // namespace

// A tool window of the window it opens over: the window manager keeps it
// above that window while the user works there and opens or closes helpers
// and editors over it, instead of burying it at the next click.
StationSimulationWidget::StationSimulationWidget(std::uint32_t stationId,
                                                 std::shared_ptr<SimulatedStationCommsInterface> comms,
                                                 QAbstractItemModel* presets, const Touch::ThemeLibrary& themes,
                                                 const PanelOrientation& panelOrientation, QWidget* parent)
    : StationSimulationWindow(parent, parent ? Qt::WindowFlags(Qt::Tool) : Qt::WindowFlags(Qt::Window))
    , m_stationId(stationId)
    , m_comms(std::move(comms))
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_toolBar = new StationSimulationDeviceTypeWidget(presets, this);
    m_view = new DeviceSimulationView(this);
    connect(m_toolBar, &StationSimulationDeviceTypeWidget::deviceTypeChanged, this,
            &StationSimulationWidget::onDeviceTypeChanged);
    connect(m_toolBar, &StationSimulationDeviceTypeWidget::orientationChanged, this,
            &StationSimulationWidget::forgetOpeningRoom);
    connect(m_toolBar, &StationSimulationDeviceTypeWidget::orientationChanged, m_view,
            &DeviceSimulationView::setOrientation);
    connect(m_toolBar, &StationSimulationDeviceTypeWidget::orientationChanged, this,
            &StationSimulationWidget::keepOnScreen);
    // After the tool bar's own handler: the device has turned by then.
    connect(m_toolBar->rotateAction(), &QAction::triggered, this, &StationSimulationWidget::onRotated);
    connect(m_view, &DeviceSimulationView::scaleChanged, this, &StationSimulationWidget::showStationName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_view);
    loadShell(themes);
    // The device's size follows the screen it is shown on, which the window
    // knows once it is made (not shown): whoever opens it places it at that
    // size, not at the size of an empty view that then grows off the screen.
    create();
    if (const auto station = Archive::findObject<TouchStation>(Archive::ObjectId(stationId))) {
        showStationName();
        applyStation(*station, panelOrientation);
    }
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Shown by whoever opens it, once it is placed: a window mapped before
    // its place is set is placed by the window manager first and moved
    // after, and one hidden again before the window manager has framed it
    // can stay unframed.
    layout->activate();
    QTimer::singleShot(LoadDelayMs, this, &StationSimulationWidget::loadProject);
}

StationSimulationWidget::~StationSimulationWidget()
{
    // The link may outlive the window.
    m_comms->setNotice({});
    m_runtime.reset();
}

void StationSimulationWidget::loadShell(const Touch::ThemeLibrary& themes)
{
    m_themeCheck = std::make_unique<Touch::ThemeCheck>(themes);
    QQmlEngine* engine = m_view->engine();
    engine->rootContext()->setContextProperty(QStringLiteral("application"), this);
    engine->rootContext()->setContextProperty(QStringLiteral("applicationNotifier"), static_cast<QObject*>(nullptr));
    m_runtime.reset();
    m_runtime = std::make_unique<Touch::AppEngine>(*engine, themes);
    m_runtime->setCommsInterface(m_comms, m_comms);
    m_comms->setNotice([this](const QString& text) { showNotice(text); });
    m_view->setPalette(QGuiApplication::palette());
    m_view->setSource(QUrl(QString::fromLatin1(SceneSource)));
    if (QObject* root = m_view->rootObject())
        m_runtime->setThemeContentContainer(root->findChild<QQuickItem*>(QStringLiteral("contentContainer")));
}

void StationSimulationWidget::applyStation(const TouchStation& station, const PanelOrientation& panelOrientation)
{
    Touch::Orientation orientation = station.getSimulationOrientation();
    if (station.simulationUsesPhysicalOrientation() && panelOrientation)
        m_physicalOrientation = panelOrientation(m_stationId);
    if (m_physicalOrientation)
        orientation = *m_physicalOrientation;
    const bool mobileOnly = station.getModel().modelClass == StationModelClass::MobileTouchDevice;
    {
        const QSignalBlocker blocker(m_toolBar);
        m_toolBar->setDeviceType(station.getModel());
        m_toolBar->setOrientation(orientation);
        m_toolBar->setRotationLocked(m_physicalOrientation.has_value());
    }
    m_runtime->setSystemClockVisible(!mobileOnly);
    m_runtime->setAccessCodeEnabled(!mobileOnly);
    m_toolBar->setVisible(mobileOnly || station.allowsMobilePairing());
    reserveWindowSpace();
    m_view->setDeviceScreen(m_toolBar->currentScreen(), orientation);
}

void StationSimulationWidget::reserveWindowSpace()
{
    // The window's frame (as measured once the window is framed, else as
    // the style estimates it) and, when shown, its tool bar and the layout's
    // spacing below it sit on the screen with the device.
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    const QSize frame =
        m_measuredFrame.isEmpty() ? QSize(2 * FrameAllowance, title + 2 * FrameAllowance) : m_measuredFrame;
    const int spacing = layout() ? std::max(0, layout()->spacing()) : 0;
    const int bar = m_toolBar->isVisibleTo(this) ? m_toolBar->sizeHint().height() + spacing : 0;
    m_view->setReservedSpace(frame + QSize(0, bar));
}

void StationSimulationWidget::moveEvent(QMoveEvent* event)
{
    StationSimulationWindow::moveEvent(event);
    const QRect outer = frameGeometry();
    // Moved out of the part of the screen it opened in (the user took it
    // elsewhere; the frame the window manager adds moves it less): the
    // screen is its room from now on.
    if (m_openingRoom && isVisible() && !m_openingRoom->contains(outer.center()))
        forgetOpeningRoom();
    if (!isVisible() || outer == geometry())
        return;
    const QSize frame = outer.size() - size();
    if (frame == m_measuredFrame || frame.width() < 0 || frame.height() < 0)
        return;
    m_measuredFrame = frame;
    reserveWindowSpace();
    const QSize shown = m_view->displaySize();
    m_view->refit();
    // Only a device fitted anew is brought back onto the screen: where the
    // user put the window stays.
    if (m_view->displaySize() != shown)
        keepOnScreen();
}

void StationSimulationWidget::onDeviceTypeChanged(const DeviceScreenProperties& screen)
{
    forgetOpeningRoom();
    const bool preset = m_toolBar->isMobile();
    const Touch::Orientation orientation =
        !m_physicalOrientation || preset ? m_toolBar->orientation() : *m_physicalOrientation;
    m_view->setDeviceScreen(screen, orientation);
    m_runtime->setSystemClockVisible(!preset);
    m_runtime->setAccessCodeEnabled(!preset);
    keepOnScreen();
    emit shownChanged();
}

void StationSimulationWidget::onRotated()
{
    const auto station = Archive::findObject<TouchStation>(Archive::ObjectId(m_stationId));
    const Touch::Orientation turned = m_toolBar->orientation();
    if (!station || station->getSimulationOrientation() == turned)
        return;
    m_chosenOrientation = turned;
    emit orientationChosen(turned);
}

bool StationSimulationWidget::followOrientation(Touch::Orientation orientation)
{
    const bool asked = m_chosenOrientation == orientation;
    m_chosenOrientation.reset();
    if (m_physicalOrientation && !m_toolBar->isMobile()) {
        // The station's own panel keeps showing the way the real one hangs;
        // the setting is kept for the phones and tablets.
        const QSignalBlocker blocker(m_toolBar);
        m_toolBar->setOrientation(orientation);
        return asked;
    }
    m_toolBar->setOrientation(orientation);
    return asked;
}

std::optional<int> StationSimulationWidget::chosenPreset() const
{
    if (!m_toolBar->isMobile())
        return std::nullopt;
    return m_toolBar->deviceComboBox()->currentIndex();
}

void StationSimulationWidget::choosePreset(int row)
{
    // Only a row that is still a preset: the station's own panel is the
    // window's own default.
    const QModelIndex index = m_toolBar->model().index(row, 0);
    if (!index.isValid() || !index.data(StationSimulationDeviceTypeModel::IsPresetRole).toBool())
        return;
    m_toolBar->deviceComboBox()->setCurrentIndex(row);
}

QSize StationSimulationWidget::outerSizeWithin(const QSize& room) const
{
    // The view's reserved space is the frame and the tool bar above it.
    const QSize reserved = m_view->reservedSpace();
    const QWindow* handle = windowHandle();
    const QSize device = m_view->fittedSizeIn(handle ? handle->screen() : screen(), m_view->driver().size(),
                                              (room - reserved).expandedTo(QSize(1, 1)));
    const int bar = m_toolBar->isVisibleTo(this) ? m_toolBar->minimumSizeHint().width() : 0;
    return QSize(std::max(device.width(), bar) + reserved.width(), device.height() + reserved.height());
}

void StationSimulationWidget::keepWithin(const std::optional<QRect>& room)
{
    m_openingRoom = room;
    m_view->setRoomLimit(room ? std::optional<QSize>(room->size()) : std::nullopt);
    m_view->refit();
    if (QLayout* fixed = layout())
        fixed->activate();
    emit shownChanged();
}

void StationSimulationWidget::forgetOpeningRoom()
{
    // Another device or a turn is fitted to the screen, wherever the window is.
    const bool kept = m_openingRoom.has_value();
    m_openingRoom.reset();
    m_view->setRoomLimit(std::nullopt);
    if (kept)
        emit shownChanged();
}

void StationSimulationWidget::keepOnScreen()
{
    const QScreen* shown = screen();
    if (!shown || !isVisible())
        return;
    if (QLayout* fixed = layout())
        fixed->activate();
    const QRect area =
        m_openingRoom ? m_openingRoom->intersected(shown->availableGeometry()) : shown->availableGeometry();
    QRect frame = frameGeometry();
    if (frame == geometry()) {
        // Not framed yet (just shown): the frame the window manager will
        // add counts as measured before, else as estimated, so that its
        // title bar is not pushed above the screen.
        const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        const QSize around =
            m_measuredFrame.isEmpty() ? QSize(2 * FrameAllowance, title + 2 * FrameAllowance) : m_measuredFrame;
        const int side = around.width() / 2;
        frame.adjust(-side, side - around.height(), around.width() - side, side);
    }
    QPoint place = pos();
    if (frame.right() > area.right())
        place.rx() -= std::min(frame.right() - area.right(), frame.left() - area.left());
    if (frame.bottom() > area.bottom())
        place.ry() -= std::min(frame.bottom() - area.bottom(), frame.top() - area.top());
    if (place != pos())
        move(place);
}

bool StationSimulationWidget::loadProject()
{
    const QVariant page = std::exchange(m_pageInUse, QVariant());
    std::unique_ptr<Touch::ProjectData> data = Touch::buildTouchProjectData(m_stationId);
    // The scenes the station offers now, to name one deleted later.
    std::map<std::uint32_t, QString> scenes;
    if (data)
        for (const auto& [spaceId, space] : data->spaces)
            for (const auto& [sceneId, scene] : space.scenes)
                scenes.emplace(std::uint32_t(sceneId), scene.name);
    if (!data || !m_runtime->setProjectData(data, QByteArray())) {
        showLoadError();
        return false;
    }
    m_sceneNames = std::move(scenes);
    if (QQuickItem* content = m_runtime->themeContent(); content && !page.toString().isEmpty())
        QMetaObject::invokeMethod(content, "showPage", Q_ARG(QVariant, page));
    // A page the user turns to is kept as it is turned to.
    if (QQuickItem* content = m_runtime->themeContent()) {
        const QMetaObject* meta = content->metaObject();
        const int key = meta->indexOfProperty("currentKey");
        if (key >= 0 && meta->property(key).hasNotifySignal())
            connect(content, meta->property(key).notifySignal(), this,
                    QMetaMethod::fromSignal(&StationSimulationWindow::shownChanged), Qt::UniqueConnection);
    }
    showNotice(missingText());
    // Said once: the station as loaded now offers none of them.
    m_deletedScenes.clear();
    emit projectLoaded();
    emit shownChanged();
    return true;
}

QString StationSimulationWidget::shownPage() const
{
    const QQuickItem* shown = m_runtime ? m_runtime->themeContent() : nullptr;
    return shown ? shown->property("currentKey").toString() : QString();
}

void StationSimulationWidget::showPageOnLoad(const QString& page)
{
    m_pageInUse = page;
}

QString StationSimulationWidget::missingText()
{
    QStringList missing;
    if (const QString space = missingSpaceText(); !space.isEmpty())
        missing << space;
    const auto station = Archive::findObject<TouchStation>(Archive::ObjectId(m_stationId));
    if (station) {
        // What the pages reach now and what they reached before: a deletion
        // may also have taken the reference out of the station.
        // One that is no longer reached is said once, then forgotten.
        std::set<std::uint32_t> referenced;
        for (const PageSet& pages : station->getPageSets())
            for (const auto& [object, entries] : pages.fixturePages)
                if (object.kind == Touch::PageObject::GroupKind)
                    referenced.insert(object.id);
        std::set<std::uint32_t> groups = referenced;
        for (const auto& [group, name] : m_groupNames)
            groups.insert(group);
        for (const std::uint32_t group : groups) {
            if (Archive::findObject<Group>(Archive::ObjectId(group))) {
                m_groupNames[group] = TextUtils::groupName(group);
                continue;
            }
            const auto known = m_groupNames.find(group);
            missing << (known != m_groupNames.end()
                            ? tr("The group \"%1\" has been deleted: its pages are gone from the panel.").arg(known->second)
                            : tr("A group this station has pages for has been deleted: its pages are gone from the "
                                 "panel."));
            if (known != m_groupNames.end() && !referenced.count(group))
                m_groupNames.erase(known);
        }
        std::set<std::uint32_t> tagSets;
        const Pellin::Bitvector& visible = station->getVisibleTagSets();
        for (auto id = visible.find_first(); id != visible.npos; id = visible.find_next(id))
            tagSets.insert(std::uint32_t(id));
        for (const auto& [tagSet, name] : m_tagSetNames)
            tagSets.insert(tagSet);
        for (const std::uint32_t tagSet : tagSets) {
            if (Archive::findObject<TagSet>(Archive::ObjectId(tagSet))) {
                if (visible.size() > tagSet && visible.test(tagSet))
                    m_tagSetNames[tagSet] = TextUtils::tagSetName(tagSet).text;
                continue;
            }
            const auto known = m_tagSetNames.find(tagSet);
            if (known == m_tagSetNames.end())
                continue;
            missing << tr("The tag set \"%1\" has been deleted: its tags are gone from the panel.").arg(known->second);
            if (!(visible.size() > tagSet && visible.test(tagSet)))
                m_tagSetNames.erase(known);
        }
    }
    for (const QString& scene : m_deletedScenes)
        missing << tr("The scene \"%1\" has been deleted: the panel no longer offers it.").arg(scene);
    return missing.join(QLatin1Char(' '));
}

QString StationSimulationWidget::missingSpaceText() const
{
    const auto station = Archive::findObject<TouchStation>(Archive::ObjectId(m_stationId));
    const std::uint32_t spaceId = station ? station->getSpaceLocation().spaceId : NoSpace;
    if (spaceId == NoSpace || Archive::findObject<Space>(Archive::ObjectId(spaceId)))
        return {};
    return tr("The space this station is placed in has been deleted: the panel has none of its pages, scenes or "
              "overrides to show. Place the station in a space to give them back.");
}

void StationSimulationWidget::showLoadError()
{
    // The runtime has written the details to the log; the window says what
    // they mean, with the theme's fault where it has one.
    const QString problem = themeProblem();
    QObject* root = m_view->rootObject();
    if (QObject* label = root ? root->findChild<QObject*>(QStringLiteral("loadingLabel")) : nullptr)
        label->setProperty("text", problem.isEmpty() ? tr("The interface of this station could not be loaded: its "
                                                          "theme is not supported.")
                                                     : tr("The interface of this station could not be loaded. %1")
                                                           .arg(problem));
}

QString StationSimulationWidget::themeProblem()
{
    const auto station = Archive::findObject<TouchStation>(Archive::ObjectId(m_stationId));
    if (!station || !m_themeCheck)
        return {};
    return m_themeCheck->problem(station->getTheme().first);
}

void StationSimulationWidget::reloadProject()
{
    showStationName();
    // A station whose theme went missing or broke keeps the look it has,
    // and says why, rather than going blank: the theme is checked before the
    // shown one is let go.
    if (m_runtime->themeContent()) {
        const QString problem = themeProblem();
        if (!problem.isEmpty()) {
            showProblem(tr("%1 The preview keeps its last look until the theme is mended or another one is chosen.")
                            .arg(problem));
            return;
        }
    }
    showProblem(QString());
    // The page in use goes on after a reload (an edit of the station, its
    // orientation turned): a theme that names its pages keeps its place.
    if (const QQuickItem* shown = m_runtime->themeContent())
        m_pageInUse = shown->property("currentKey");
    m_runtime->clearProject();
    emit projectUnloaded();
    loadProject();
}

void StationSimulationWidget::showStationName()
{
    // The name the device list shows: a station without a name of its own
    // is its model and number, never the program's name. A device scaled
    // down to fit the screen says so: its size is not the real one.
    const QString name = Station::getDisplayName(m_stationId, false);
    const double scale = m_view->scale();
    if (scale < 1.0)
        setWindowTitle(
            tr("%1 - shown at %2 % of its size to fit the screen")
                .arg(name, Pellin::numberText(int(std::lround(scale * 100)))));
    else
        setWindowTitle(name);
}

void StationSimulationWidget::showProblem(const QString& text)
{
    m_problem = text;
    showBanner();
}

void StationSimulationWidget::showNotice(const QString& text)
{
    m_notice = text;
    showBanner();
}

void StationSimulationWidget::showBanner()
{
    QObject* root = m_view->rootObject();
    if (QObject* banner = root ? root->findChild<QObject*>(QStringLiteral("problemBanner")) : nullptr)
        banner->setProperty("text", m_problem.isEmpty() ? m_notice : m_problem);
}

QDateTime StationSimulationWidget::panelTime(const QDateTime& wallTime)
{
    return wallTime.isValid() ? QDateTime(wallTime.date(), wallTime.time(), Qt::UTC) : QDateTime();
}

void StationSimulationWidget::followClock(SimulatedAbsoluteTime& clock, std::function<bool()> simulating)
{
    Touch::SystemTimeMonitor& monitor = m_runtime->projectManager().systemTimeMonitor();
    const QPointer<SimulatedAbsoluteTime> source(&clock);
    monitor.setClock([source, simulating = std::move(simulating)] {
        if (!source)
            return QDateTime();
        const bool simulated = !simulating || simulating();
        return panelTime(simulated ? source->currentDateTime() : source->currentWallTime());
    });
    // Every step and every time set: a jump shows at once, not a second later.
    connect(&clock, &SimulatedAbsoluteTime::timeChanged, &monitor, &Touch::SystemTimeMonitor::check);
}

void StationSimulationWidget::clockSourceChanged()
{
    m_runtime->projectManager().systemTimeMonitor().check();
}

Touch::SceneObjectModel& StationSimulationWidget::sceneObjectModel()
{
    return m_runtime->sceneObjectModel();
}

void StationSimulationWidget::setScenes(const QList<SceneEntry>& scenes)
{
    // A scene the panel offered and the project no longer has is named:
    // its button goes from the panel.
    std::map<std::uint32_t, QString> offered;
    for (const SceneEntry& scene : scenes)
        offered.emplace(scene.sceneId, scene.name);
    for (const auto& [id, name] : m_sceneNames)
        if (!offered.count(id) && !Archive::findObject<Scene>(Archive::ObjectId(id)) && !m_deletedScenes.contains(name))
            m_deletedScenes << name;
    const bool deleted = offered.size() < m_sceneNames.size() || !m_deletedScenes.isEmpty();
    m_sceneNames = std::move(offered);
    if (deleted)
        showNotice(missingText());
    std::vector<Touch::SceneObjectModel::Entry> entries;
    entries.reserve(std::size_t(scenes.size()));
    for (const SceneEntry& scene : scenes)
        entries.push_back({scene.sceneId, {scene.number, scene.name}, scene.spaceId});
    m_runtime->sceneObjectModel().setScenes(entries);
    m_comms->resendSceneStates();
}

void StationSimulationWidget::refreshTagData()
{
    const std::unique_ptr<Touch::ProjectData> data = Touch::buildTouchProjectData(m_stationId);
    if (!data)
        return;
    m_runtime->updateTagSets(data->tagSets, data->tagSetSelection);
    m_comms->announceActiveTags();
    showNotice(missingText());
}

void StationSimulationWidget::refreshSchedule()
{
    Touch::ProjectData events;
    Touch::collectScheduleEvents(events);
    m_runtime->scheduleEdited(events.scheduleEvents);
}

Touch::AbstractCommsInterface& StationSimulationWidget::comms()
{
    return *m_comms;
}

void StationSimulationWidget::takeSceneState(std::uint32_t spaceId, std::int32_t sceneId, std::uint8_t state)
{
    m_comms->takeSceneState(spaceId, sceneId, state);
}
