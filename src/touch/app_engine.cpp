/*
 * Joins the project's models, the controller links and the QML engine into one running theme.
 * Loading a project first tears down the previous one, then fills the models, creates a QML
 * context of the version the project asks for, and instantiates the theme's window inside the
 * container. Only after that are the schedule and the controller's state requested. The container
 * must be set before a project is loaded, while links may be exchanged at any time. Most other
 * calls pass a setting on to the project model.
 */
#include "touch/app_engine.h"

#include "pellin_core/diagnostics.h"
#include "pellin_core/log_message.h"
#include "touch/abstract_comms_interface.h"
#include "touch/active_tag_lookup.h"
#include "touch/date_time_format.h"
#include "touch/group_object_model.h"
#include "touch/project_image_provider.h"
#include "touch/project_manager.h"
#include "touch/project_model.h"
#include "touch/scene_object_model.h"
#include "touch/schedule_comms_interface.h"
#include "touch/schedule_view_coordinator.h"
#include "touch/schedule_view_state.h"
#include "touch/space_object_model.h"
#include "touch/system_time_monitor.h"
#include "touch/theme_context_data.h"
#include "touch/theme_manager.h"
#include "touch/v1/qml_types.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>

namespace Touch {

namespace {

// QML's own error text, which names the file and line of the theme's fault.
void logThemeFailure(const QQmlComponent& component)
{
    logMessage(LogCategory::System, LogLevel::Terse, "Touch::AppEngine: theme failed to load: %s",
               component.errorString().toUtf8().constData());
}

} // namespace

AppEngine::AppEngine(QQmlEngine& engine, const ThemeLibrary& themes, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
{
    m_engine.addImportPath(QStringLiteral(":/"));
    registerEnumerationMetaTypes();
    // The types must be known to QML before a theme that imports them is loaded.
    V1::registerQmlInterface();
    m_projectManager = std::make_unique<ProjectManager>(themes);
    // The coordinator works on the project manager's cache and lookup, so it is created after the
    // manager and destroyed before it.
    m_coordinator = std::make_unique<ScheduleViewCoordinator>(m_projectManager->eventDisplayDataCache(),
                                                              m_projectManager->objectPropertyLookup());
    // The engine owns the provider from here on.
    m_engine.addImageProvider(QStringLiteral("projectImages"), new ProjectImageProvider(m_projectManager->imageCache()));
    // setProjectData later checks each project's version against m_versions.
    if (!supportedInterfaceVersions(m_versions))
        _gDebugPrint("Touch::AppEngine: No QML interface versions supported.");
    // The schedule page opens on the panel's own today and follows it.
    connect(&m_projectManager->systemTimeMonitor(), &SystemTimeMonitor::systemTimeChanged, this,
            [this](const QDateTime& time) { m_coordinator->viewState().followToday(time.date()); });
    ProjectModel& project = m_projectManager->projectModel();
    connect(&project, &ProjectModel::showDeviceSettings, this, &AppEngine::showDeviceSettings);
    connect(this, &AppEngine::backlightBlackout, &project, &ProjectModel::backlightBlackout);
    // A starting value that holds until setGraphicsQuality is called.
    project.setGraphicsQuality(GraphicsQuality::Low);
}

AppEngine::~AppEngine()
{
    // Users go before what they use: the window before its context, the context before the
    // coordinator and manager it was given as plain pointers, and the coordinator before the
    // manager.
    delete m_themeContent.data();
    m_projectContext.reset();
    m_coordinator.reset();
    m_projectManager.reset();
    // The QML engine is only referenced and lives on after this object, so the provider has to be
    // taken out of it by hand.
    m_engine.removeImageProvider(QStringLiteral("projectImages"));
}

void AppEngine::setThemeContentContainer(QQuickItem* container)
{
    m_container = container;
}

QQuickItem* AppEngine::themeContent() const
{
    return m_themeContent.data();
}

void AppEngine::setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms,
                                  std::shared_ptr<ScheduleCommsInterface> scheduleComms)
{
    m_coordinator->setCommsInterface(std::move(scheduleComms));
    // The scene connections hold a plain pointer to the old link and would go on sending
    // activations to it if it has other owners. They are cut while m_comms still keeps it alive.
    for (const QMetaObject::Connection& connection : m_sceneConnections)
        disconnect(connection);
    m_sceneConnections.clear();
    m_comms = std::move(comms);
    m_projectManager->projectModel().setCommsInterface(m_comms);
    m_projectManager->activeTagLookup().setCommsInterface(m_comms);
    m_projectManager->spaceModel().setCommsInterface(m_comms);
    m_projectManager->groupModel().setCommsInterface(m_comms);
    // A null link is a valid way to disconnect: by now the models have been given the null and the
    // scene connections are gone.
    if (!m_comms)
        return;
    SceneObjectModel& scenes = m_projectManager->sceneModel();
    AbstractCommsInterface* comms_ = m_comms.get();
    // The link is also the connection's context object, so the connection ends with it and the
    // lambda never uses a dead pointer.
    m_sceneConnections.push_back(connect(&scenes, &SceneObjectModel::sceneActivated, comms_,
                                         [comms_](SceneId sceneId) { comms_->activateScene(sceneId); }));
    m_sceneConnections.push_back(
        connect(comms_, &AbstractCommsInterface::sceneStateChanged, &scenes, &SceneObjectModel::setSceneState));
}

void AppEngine::unload()
{
    // QML caches components by URL; without this a theme file at an unchanged path could come from
    // the previous load.
    m_engine.clearComponentCache();
    // The window goes before its context: bindings must never run against
    // a context that is already gone.
    delete m_themeContent.data();
    m_themeContent = nullptr;
    m_projectContext.reset();
    m_coordinator->clear();
    m_projectManager->clear();
    emit qmlComponentCacheCleared();
}

// Returns true when the project is shown, also when it already was. The data is moved out of the
// caller's pointer only once its version is accepted; with a known fingerprint or a rejected
// version it stays with the caller. From unload() on the old project is gone, so a failure leaves
// no theme on screen.
bool AppEngine::setProjectData(std::unique_ptr<ProjectData>& data, const QByteArray& fingerprint)
{
    if (!fingerprint.isEmpty()) {
        // The same project again, for instance after a reconnection: the window stays and the
        // manager only resynchronises. An empty fingerprint skips this test and always loads in
        // full.
        if (fingerprint == m_projectManager->fingerprint()) {
            m_projectManager->resynchronise();
            return true;
        }
        m_projectManager->setFingerprint(fingerprint);
    }
    unload();
    // Read before the move below, which leaves data empty. Null data gets a default version and is
    // refused in the next line.
    const InterfaceVersion version = data ? projectDataInterfaceVersion(*data) : InterfaceVersion();
    if (!data || !isInterfaceVersionSupported(m_versions, version)) {
        _gDebugPrint("Touch::AppEngine: received project data with an unsupported theme version.");
        return false;
    }
    m_projectManager->setProject(std::move(data));
    m_coordinator->setDateTimeFormat(m_projectManager->dateTimeFormat());
    m_projectContext = createThemeContext({m_engine.rootContext(), m_projectManager.get(), m_coordinator.get()}, version);
    if (!m_projectContext) {
        _gDebugPrint("Touch::AppEngine: Failed to create project context\n");
        m_projectManager->clear();
        return false;
    }
    if (!loadThemeContent(m_projectContext->getContext())) {
        m_projectManager->clear();
        return false;
    }
    // Comes after the window exists, so that the theme's bindings are in place when the schedule
    // data arrives.
    m_coordinator->refreshSchedule();
    // Asked last, when the models hold the new project's objects for the reported states to land
    // on. Without a link the project still loads.
    if (m_comms)
        m_comms->requestState();
    return true;
}

void AppEngine::clearProject()
{
    unload();
}

bool AppEngine::loadThemeContent(QQmlContext* context)
{
    if (!m_container) {
        _gDebugPrint("Touch::AppEngine: Container for theme content not set\n");
        return false;
    }
    // The theme root is a path inside the Qt resources; with a root of "/themes/a" the window
    // comes from "qrc:/themes/a/ProjectWindow.qml".
    const QUrl url(QStringLiteral("qrc:") + m_projectManager->themeManager().themeRoot() +
                   QStringLiteral("/ProjectWindow.qml"));
    // Resource files can be loaded at once, so the component is expected to be ready on return;
    // one still loading counts as a failure below.
    QQmlComponent component(&m_engine, url, QQmlComponent::PreferSynchronous);
    if (component.isError() || !component.isReady()) {
        logThemeFailure(component);
        return false;
    }
    QObject* created = component.create(context);
    if (!created) {
        logThemeFailure(component);
        return false;
    }
    auto* item = qobject_cast<QQuickItem*>(created);
    if (item) {
        m_themeContent = item;
        // The parent item makes the window visible in the container's scene, the QObject parent
        // makes the container delete it. Either one alone would not do both.
        item->setParentItem(m_container);
        item->setParent(m_container);
    } else {
        // Not an item: nothing to show, and nothing may be left behind.
        created->deleteLater();
    }
    // Also sent, with true returned, when the root object was not an item.
    emit m_projectManager->projectModel().windowLoaded();
    return true;
}

// Returns the orientation in force, which the caller should use in place of its own: the theme's
// override wins unless it is Unspecified. Without a project context the value comes back unchanged
// and the model is not touched.
Orientation AppEngine::setOrientation(Orientation orientation)
{
    if (!m_projectContext)
        return orientation;
    const Orientation forced = m_projectManager->themeManager().orientationOverride();
    if (forced != Orientation::Unspecified)
        orientation = forced;
    m_projectManager->projectModel().setOrientation(orientation);
    return orientation;
}

void AppEngine::setDeviceSettingsMode(int mode)
{
    // Like the setters below it needs no loaded project, since the manager and its model exist
    // from the constructor on.
    m_projectManager->projectModel().setDeviceSettingsMode(mode);
}

void AppEngine::setSystemClockVisible(bool visible)
{
    m_projectManager->dateTimeFormat().setSystemClockVisible(visible);
}

void AppEngine::setAccessCodeEnabled(bool enabled)
{
    m_projectManager->projectModel().setAccessCodeEnabled(enabled);
}

void AppEngine::setControllerReconnecting(bool reconnecting)
{
    m_projectManager->projectModel().setControllerReconnecting(reconnecting);
}

void AppEngine::setGraphicsQuality(GraphicsQuality quality)
{
    m_projectManager->projectModel().setGraphicsQuality(quality);
}

QQmlContext* AppEngine::projectContext() const
{
    // Owned by m_projectContext: the pointer is dead after the next unload(), so callers should
    // not keep it.
    return m_projectContext ? m_projectContext->getContext() : nullptr;
}

void AppEngine::refreshSchedule()
{
    // Without a context there is no schedule page to fill; setProjectData refreshes by itself once
    // the theme is loaded.
    if (m_projectContext)
        m_coordinator->refreshSchedule();
}

void AppEngine::scheduleEdited(const std::vector<ProjectData::ScheduleEvent>& events)
{
    if (!m_projectContext)
        return;
    // The events are replaced first, so that the coordinator meets the edited schedule when it is
    // told of the change.
    m_projectManager->reloadScheduleEvents(events);
    m_coordinator->scheduleEdited();
}

SceneObjectModel& AppEngine::sceneObjectModel()
{
    return m_projectManager->sceneModel();
}

void AppEngine::updateTagSets(const std::vector<ProjectData::TagSet>& tagSets, const Pellin::Bitvector& selection)
{
    // Has no check for a context, so the tag models are rebuilt even while no theme is loaded.
    m_projectManager->rebuildTagModels(tagSets, selection);
}

} // namespace Touch
