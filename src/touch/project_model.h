#pragma once

// The project-wide state a touch theme reads: which pages exist and their
// titles, where the panel starts, what the welcome page shows, whether an
// access code is asked, orientation and graphics quality, and whether the
// schedule is suppressed (a remote value the controller confirms). Filled
// from a project record by `load`; the window-level members follow the host.

// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "model/stations/page_identifier.h"
#include "model/stations/page_template_entry.h"
#include "model/stations/touch_enumerations.h"
#include "model/stations/touch_station.h"
#endif
#include "touch/remote_value.h"
#include "touch/touch_ids.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Touch {

class AbstractCommsInterface;
struct ProjectData;

class ProjectModel : public QObject
{
    Q_OBJECT

public:
    explicit ProjectModel(QObject* parent = nullptr);
    ~ProjectModel() override;

    // Emits nothing: the theme binds after loading.
    void load(const ProjectData& data);
    // What `load` sets back to its initial values; emits nothing.
    void clear();
    void setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms);

    SpaceId rootSpaceId() const { return m_rootSpaceId; }
    QString tagsPageName() const;
    QString spacesPageName() const;
    QString schedulePageName() const;
    QString tagsEventFilterName() const;
    // Only with enabling on, the project's requirement and a code of decimal digits alone.
    bool accessCodeRequired() const;
    const QString& accessCode() const { return m_accessCode; }
    bool tagsAvailable() const { return hasPageTemplate(PageTemplateType::Tags); }
    bool scheduleAvailable() const { return hasPageTemplate(PageTemplateType::Schedule); }
    bool welcomeAvailable() const { return hasPageTemplate(PageTemplateType::Welcome); }
    bool hasPageTemplate(PageTemplateType type) const;
    PageTemplateType initialProjectPage() const;
    SpaceId initialSpaceId() const;
    PageTemplateType initialSpacePage() const;
    GroupId initialGroupId() const;
    PageTemplateType initialGroupPage() const;
    std::uint8_t welcomePageZoneAMode() const { return m_zoneAMode; }
    std::uint8_t welcomePageZoneBMode() const { return m_zoneBMode; }
    const QVariant& welcomePageZoneAData() const { return m_zoneAData; }
    const QVariant& welcomePageZoneBData() const { return m_zoneBData; }
    bool scheduleSuppressed() const { return m_scheduleSuppressed.value(); }
    bool deviceSettingsAvailable() const;
    bool developerMode() const { return false; }
    bool tagPopupEnabled() const { return m_tagSetDisplayMode == TagSetDisplayMode::Popover; }
    bool showIntensitySlider() const;
    Orientation orientation() const { return m_orientation; }
    GraphicsQuality graphicsQuality() const { return m_graphicsQuality; }
    bool controllerReconnecting() const { return m_controllerReconnecting; }
    bool settingsShortcutVisible() const { return m_settingsShortcutVisible; }

    void setOrientation(Orientation orientation);
    void setGraphicsQuality(GraphicsQuality quality);
    void setControllerReconnecting(bool reconnecting);
    void setAccessCodeEnabled(bool enabled);
    void setDeviceSettingsMode(std::int32_t mode) { m_deviceSettingsMode = mode; }
    // The user's change; goes to the controller and is held against its reports.
    void setScheduleSuppressed(bool suppressed);
    void showSettings();

    const RemoteValue<bool>& scheduleSuppressedValue() const { return m_scheduleSuppressed; }

signals:
    void orientationChanged(Touch::Orientation orientation);
    void graphicsQualityChanged(Touch::GraphicsQuality quality);
    void backlightBlackout();
    void showDeviceSettings();
    void scheduleSuppressedChanged(bool suppressed);
    void accessCodeRequiredChanged(bool required);
    void controllerReconnectingChanged(bool reconnecting);
    void windowLoaded();

private:
    bool namesSpace() const;
    bool namesGroup() const;

    SpaceId m_rootSpaceId = NoId;
    std::vector<PageTemplateEntry> m_projectPages;
    PageIdentifier m_initialPage;
    QString m_accessCode;
    bool m_projectRequiresAccessCode = false;
    bool m_settingsShortcutVisible = false;
    std::map<PageTemplateType, QString> m_pageNames;
    std::uint8_t m_zoneAMode = 0;
    QVariant m_zoneAData;
    std::uint8_t m_zoneBMode = 0;
    QVariant m_zoneBData;
    TagSetDisplayMode m_tagSetDisplayMode = TagSetDisplayMode::Popover;
    Orientation m_orientation = Orientation::Landscape;
    GraphicsQuality m_graphicsQuality = GraphicsQuality::High;
    std::int32_t m_deviceSettingsMode = 0;
    bool m_accessCodeEnabled = true;
    bool m_controllerReconnecting = false;
    RemoteValue<bool> m_scheduleSuppressed{false};
    std::shared_ptr<AbstractCommsInterface> m_comms;
    std::vector<QMetaObject::Connection> m_commsConnections;
};

} // namespace Touch
