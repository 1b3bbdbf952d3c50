#pragma once

// The desktop window in which one touch station's interface runs as on the
// wall: the touch runtime on the device view's QML engine, linked to the
// project through the station's simulated comms, shown on the station's own
// panel or a phone or tablet preset chosen in the tool bar. The window owns
// itself and goes when closed; it is shown by whoever opens it, once placed,
// and loads the station's project data at the next turn of the event loop.

#include "appengine/simulation/station_simulation_window.h"
// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "model/stations/touch_enumerations.h"
#endif
#include "models/device_screen_properties.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class DeviceSimulationView;
class QAbstractItemModel;
class SimulatedAbsoluteTime;
class SimulatedStationCommsInterface;
class StationSimulationDeviceTypeWidget;
class TouchStation;

namespace Touch {
class AppEngine;
class SceneObjectModel;
class ThemeCheck;
class ThemeLibrary;
} // namespace Touch

class StationSimulationWidget : public StationSimulationWindow
{
    Q_OBJECT

public:
    // The station loads once the window has shown its loading text, on the
    // next turn of the event loop.
    static constexpr int LoadDelayMs = 0;
    static constexpr const char* SceneSource = "qrc:/SimulationWindow.qml";
    // The orientation the station's real panel reports, when it is on the
    // network; empty otherwise.
    using PanelOrientation = std::function<std::optional<Touch::Orientation>(std::uint32_t stationId)>;

    // `stationId` must name a touch station (callers check).
    StationSimulationWidget(std::uint32_t stationId, std::shared_ptr<SimulatedStationCommsInterface> comms,
                            QAbstractItemModel* presets, const Touch::ThemeLibrary& themes,
                            const PanelOrientation& panelOrientation, QWidget* parent = nullptr);
    ~StationSimulationWidget() override;

    std::uint32_t stationId() const { return m_stationId; }
    // False (and the reason shown in the window) when the runtime refuses
    // the station's data.
    bool loadProject();
    void reloadProject() override;
    void setScenes(const QList<SceneEntry>& scenes) override;
    void refreshTagData() override;
    void refreshSchedule() override;
    Touch::AbstractCommsInterface& comms() override;
    void takeSceneState(std::uint32_t spaceId, std::int32_t sceneId, std::uint8_t state) override;
    bool followOrientation(Touch::Orientation orientation) override;
    std::optional<int> chosenPreset() const override;
    void choosePreset(int row) override;
    QSize outerSizeWithin(const QSize& room) const override;
    void keepWithin(const std::optional<QRect>& room) override;
    QString shownPage() const override;
    void showPageOnLoad(const QString& page) override;
    std::optional<QRect> fittedInto() const override { return m_openingRoom; }

    // While `simulating` answers true the panel's clock and date read the
    // simulation's site time (its rate and every jump); while it answers
    // false (the simulation stopped) the site's wall clock now, as a panel
    // on the wall shows it, never a simulated time left standing or running.
    void followClock(SimulatedAbsoluteTime& clock, std::function<bool()> simulating);
    // The simulation started or stopped: the panel's clock reads its new
    // source at once, not at its next check.
    void clockSourceChanged();
    // A panel's clock reading of the simulated wall time: the site's fields
    // kept as UTC, as the schedule keeps its times. This computer's local
    // time cannot carry them on a day its own clocks skip an hour the
    // site's do not.
    static QDateTime panelTime(const QDateTime& wallTime);

    Touch::SceneObjectModel& sceneObjectModel();
    Touch::AppEngine& runtime() const { return *m_runtime; }
    StationSimulationDeviceTypeWidget* toolBar() const { return m_toolBar; }
    DeviceSimulationView* view() const { return m_view; }

signals:
    void projectLoaded();
    void projectUnloaded();
    // The user turned the device with Rotate: the station's orientation is
    // to become this one (the window has turned already).
    void orientationChosen(Touch::Orientation orientation);

protected:
    // The window manager's frame is known once the window is placed: the
    // device is fitted again within what the frame leaves of the screen.
    void moveEvent(QMoveEvent* event) override;

private:
    void loadShell(const Touch::ThemeLibrary& themes);
    void applyStation(const TouchStation& station, const PanelOrientation& panelOrientation);
    void onDeviceTypeChanged(const DeviceScreenProperties& screen);
    void onRotated();
    // A device grown larger or turned moves the window back onto its screen
    // as far as it fits, so none of the device is cut off.
    void keepOnScreen();
    void forgetOpeningRoom();
    // What of the screen the window around the device takes.
    void reserveWindowSpace();
    void showLoadError();
    void showStationName();
    // Why the station's theme cannot draw it, in words; empty when it can.
    QString themeProblem();
    // A line over the station's screen saying why it keeps its last look;
    // empty hides it.
    void showProblem(const QString& text);
    // What the panel was asked and cannot do now (the simulation stopped, a
    // space gone), shown under a problem of the theme; empty takes it away.
    void showNotice(const QString& text);
    void showBanner();
    // What the station's pages reach and the project no longer has (its
    // space, a group, a tag set, a scene it offered), in words; empty when
    // nothing is missing. Notes the names of what is there, to name it once
    // it is gone.
    QString missingText();
    QString missingSpaceText() const;

    std::uint32_t m_stationId = 0;
    std::optional<Touch::Orientation> m_physicalOrientation;
    // What Rotate last asked of the station, until the station follows.
    std::optional<Touch::Orientation> m_chosenOrientation;
    // The part of the screen the window opened in, kept to until the user
    // chooses another device or turns it.
    std::optional<QRect> m_openingRoom;
    // The window manager's frame as last measured on the screen.
    QSize m_measuredFrame;
    // The theme's page in use across a reload (empty when it names none).
    QVariant m_pageInUse;
    std::shared_ptr<SimulatedStationCommsInterface> m_comms;
    StationSimulationDeviceTypeWidget* m_toolBar = nullptr;
    DeviceSimulationView* m_view = nullptr;
    std::unique_ptr<Touch::ThemeCheck> m_themeCheck;
    std::unique_ptr<Touch::AppEngine> m_runtime;
    QString m_problem;
    QString m_notice;
    // The names last seen of the groups and tag sets the station's pages
    // reach, and of the scenes it offered; the scenes deleted since.
    std::map<std::uint32_t, QString> m_groupNames;
    std::map<std::uint32_t, QString> m_tagSetNames;
    std::map<std::uint32_t, QString> m_sceneNames;
    QStringList m_deletedScenes;
};
