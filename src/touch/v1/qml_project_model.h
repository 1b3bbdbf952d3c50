#pragma once

// The loaded station's project-wide facts as a theme reads them ("project"):
// theme root and skin, orientation and graphics quality, which project pages
// exist and their titles, the page to open first, the welcome page's zones,
// the access code (which the theme checks itself) and the live states of
// schedule suppression and controller reconnection. Every runtime value is
// converted to the QML enumerations; the facts of a loaded project are
// constant, since each new project gets a new wrapper.

#include "touch/v1/qml_enums.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace Touch {
class ActiveSkin;
class ProjectModel;
class ThemeManager;
} // namespace Touch

namespace Touch::V1 {

class QmlProjectModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString themeRoot READ themeRoot CONSTANT)
    Q_PROPERTY(quint8 skinId READ skinId NOTIFY skinIdChanged)
    Q_PROPERTY(uint rootSpaceId READ rootSpaceId CONSTANT)
    Q_PROPERTY(QString tagsPageName READ tagsPageName CONSTANT)
    Q_PROPERTY(QString spacesPageName READ spacesPageName CONSTANT)
    Q_PROPERTY(QString schedulePageName READ schedulePageName CONSTANT)
    Q_PROPERTY(QString tagsEventFilterName READ tagsEventFilterName CONSTANT)
    Q_PROPERTY(Touch::V1::Orientation orientation READ orientation NOTIFY orientationChanged)
    Q_PROPERTY(Touch::V1::GraphicsQuality graphicsQuality READ graphicsQuality NOTIFY graphicsQualityChanged)
    Q_PROPERTY(bool accessCodeRequired READ accessCodeRequired NOTIFY accessCodeRequiredChanged)
    Q_PROPERTY(QString accessCode READ accessCode CONSTANT)
    Q_PROPERTY(bool tagsAvailable READ tagsAvailable CONSTANT)
    Q_PROPERTY(bool scheduleAvailable READ scheduleAvailable CONSTANT)
    Q_PROPERTY(bool welcomeAvailable READ welcomeAvailable CONSTANT)
    Q_PROPERTY(bool spacesAvailable READ spacesAvailable CONSTANT)
    Q_PROPERTY(bool groupsAvailable READ groupsAvailable CONSTANT)
    Q_PROPERTY(Touch::V1::PageTemplateType initialProjectPage READ initialProjectPage CONSTANT)
    Q_PROPERTY(uint initialSpaceId READ initialSpaceId CONSTANT)
    Q_PROPERTY(Touch::V1::PageTemplateType initialSpacePage READ initialSpacePage CONSTANT)
    Q_PROPERTY(uint initialGroupId READ initialGroupId CONSTANT)
    Q_PROPERTY(Touch::V1::PageTemplateType initialGroupPage READ initialGroupPage CONSTANT)
    Q_PROPERTY(Touch::V1::WelcomePageZoneMode welcomePageZoneAMode READ welcomePageZoneAMode CONSTANT)
    Q_PROPERTY(Touch::V1::WelcomePageZoneMode welcomePageZoneBMode READ welcomePageZoneBMode CONSTANT)
    Q_PROPERTY(QVariant welcomePageZoneAData READ welcomePageZoneAData CONSTANT)
    Q_PROPERTY(QVariant welcomePageZoneBData READ welcomePageZoneBData CONSTANT)
    Q_PROPERTY(bool scheduleSuppressed READ scheduleSuppressed WRITE setScheduleSuppressed NOTIFY
                   scheduleSuppressedChanged)
    Q_PROPERTY(bool deviceSettingsAvailable READ deviceSettingsAvailable CONSTANT)
    Q_PROPERTY(bool developerMode READ developerMode CONSTANT)
    Q_PROPERTY(bool controllerReconnecting READ controllerReconnecting NOTIFY controllerReconnectingChanged)
    Q_PROPERTY(bool tagPopupEnabled READ tagPopupEnabled CONSTANT)
    Q_PROPERTY(bool showIntensitySlider READ showIntensitySlider CONSTANT)

public:
    // The sources belong to the engine and outlive the wrapper; a missing
    // one reads as an empty project.
    QmlProjectModel(ProjectModel* project, ActiveSkin* skin, ThemeManager* theme, QObject* parent = nullptr);
    ~QmlProjectModel() override;

    QString themeRoot() const;
    quint8 skinId() const;
    uint rootSpaceId() const;
    QString tagsPageName() const;
    QString spacesPageName() const;
    QString schedulePageName() const;
    QString tagsEventFilterName() const;
    Orientation orientation() const;
    GraphicsQuality graphicsQuality() const;
    bool accessCodeRequired() const;
    QString accessCode() const;
    bool tagsAvailable() const;
    bool scheduleAvailable() const;
    bool welcomeAvailable() const;
    bool spacesAvailable() const;
    bool groupsAvailable() const;
    PageTemplateType initialProjectPage() const;
    uint initialSpaceId() const;
    PageTemplateType initialSpacePage() const;
    uint initialGroupId() const;
    PageTemplateType initialGroupPage() const;
    WelcomePageZoneMode welcomePageZoneAMode() const;
    WelcomePageZoneMode welcomePageZoneBMode() const;
    QVariant welcomePageZoneAData() const;
    QVariant welcomePageZoneBData() const;
    bool scheduleSuppressed() const;
    void setScheduleSuppressed(bool suppressed);
    bool deviceSettingsAvailable() const;
    bool developerMode() const { return false; }
    bool controllerReconnecting() const;
    bool tagPopupEnabled() const;
    bool showIntensitySlider() const;

    // Asks the host, through the engine, to open the device settings.
    Q_INVOKABLE void showSettings();

signals:
    void skinIdChanged();
    void orientationChanged();
    void graphicsQualityChanged();
    void scheduleSuppressedChanged(bool suppressed);
    void accessCodeRequiredChanged(bool required);
    void backlightBlackout();
    void controllerReconnectingChanged(bool reconnecting);
    void windowLoaded();

private:
    QPointer<ActiveSkin> m_skin;
    QPointer<ProjectModel> m_project;
    QPointer<ThemeManager> m_theme;
};

} // namespace Touch::V1
