#pragma once

// The touch-panel runtime inside the desktop: given a QML engine, the theme
// library and the station's comms interfaces, it turns each project record
// into the runtime's models, creates the theme's QML context and loads the
// theme's "ProjectWindow.qml" into the container item its host provides.

// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "model/stations/touch_enumerations.h"
#endif
#include "touch/interface_version.h"
#include "touch/touch_ids.h"
// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "touch/touch_project_data.h"
#endif

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <memory>
#include <vector>

class QQmlContext;
class QQmlEngine;

namespace Touch {

class AbstractCommsInterface;
class ProjectManager;
class SceneObjectModel;
class ScheduleCommsInterface;
class ScheduleViewCoordinator;
class ThemeContextData;
class ThemeLibrary;
struct ProjectData;

class AppEngine : public QObject
{
    Q_OBJECT

public:
    // The engine and the library outlive the runtime.
    AppEngine(QQmlEngine& engine, const ThemeLibrary& themes, QObject* parent = nullptr);
    ~AppEngine() override;

    void setThemeContentContainer(QQuickItem* container);
    QQuickItem* themeContent() const;
    void setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms,
                           std::shared_ptr<ScheduleCommsInterface> scheduleComms);

    // True when the theme's window was loaded, or when the fingerprint (not
    // empty) shows the project unchanged. The record is taken over once its
    // version is supported; after a failed version check it stays the
    // caller's.
    bool setProjectData(std::unique_ptr<ProjectData>& data, const QByteArray& fingerprint);
    void clearProject();
    bool loadThemeContent(QQmlContext* context);

    Orientation setOrientation(Orientation orientation);
    void setDeviceSettingsMode(int mode);
    void setSystemClockVisible(bool visible);
    void setAccessCodeEnabled(bool enabled);
    void setControllerReconnecting(bool reconnecting);
    void setGraphicsQuality(GraphicsQuality quality);

    bool hasProjectContext() const { return m_projectContext != nullptr; }
    QQmlContext* projectContext() const;
    void refreshSchedule();
    // The project's schedule was edited (events added, moved, removed, or
    // what they act on changed): the schedule page reads it all anew, and
    // shows every occurrence once. Nothing before the theme has loaded.
    void scheduleEdited(const std::vector<ProjectData::ScheduleEvent>& events);
    SceneObjectModel& sceneObjectModel();
    void updateTagSets(const std::vector<ProjectData::TagSet>& tagSets, const Pellin::Bitvector& selection);

    ProjectManager& projectManager() { return *m_projectManager; }
    ScheduleViewCoordinator& coordinator() { return *m_coordinator; }
    const InterfaceVersionSet& interfaceVersions() const { return m_versions; }

signals:
    void showDeviceSettings();
    void backlightBlackout();
    void qmlComponentCacheCleared();

private:
    void unload();

    QQmlEngine& m_engine;
    QPointer<QQuickItem> m_container;
    QPointer<QQuickItem> m_themeContent;
    std::shared_ptr<AbstractCommsInterface> m_comms;
    std::unique_ptr<ProjectManager> m_projectManager;
    std::unique_ptr<ScheduleViewCoordinator> m_coordinator;
    InterfaceVersionSet m_versions;
    std::unique_ptr<ThemeContextData> m_projectContext;
    std::vector<QMetaObject::Connection> m_sceneConnections;
};

} // namespace Touch
