#pragma once

// A desktop preview window of one touch station, as the station simulation
// manager keeps it current: the window owns itself and goes when closed.

// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "model/stations/touch_enumerations.h"
#endif

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace Touch {
class AbstractCommsInterface;
} // namespace Touch

class StationSimulationWindow : public QWidget
{
    Q_OBJECT

public:
    // A scene the simulated station offers.
    struct SceneEntry
    {
        std::uint32_t sceneId = 0;
        std::uint32_t number = 0;
        QString name;
        std::uint32_t spaceId = 0xFFFFFFFFu;
        bool operator==(const SceneEntry&) const = default;
    };

    using QWidget::QWidget;

    // Loads the station's project data afresh (tags included).
    virtual void reloadProject() = 0;
    // Replaces the scenes the station offers.
    virtual void setScenes(const QList<SceneEntry>& scenes) = 0;
    // The project's tags changed: the station's tag data is read again.
    virtual void refreshTagData() = 0;
    // The project's schedule changed (or the scenes its events act on): the
    // station's schedule is read again, its page showing the edit at once.
    virtual void refreshSchedule() {}
    // The link through which the simulated station hears of the project.
    virtual Touch::AbstractCommsInterface& comms() = 0;
    // A scene's state in a space changed (0 released, 1 active, 2
    // overridden, 3 held by an enclosing space).
    virtual void takeSceneState(std::uint32_t spaceId, std::int32_t sceneId, std::uint8_t state) = 0;
    // The station's orientation was set: the open device turns to it at
    // once. True when the window's own Rotate asked for it, so the window
    // shows all of the edit already and need not load the station again.
    virtual bool followOrientation(Touch::Orientation) { return false; }
    // The phone or tablet preset the user chose to show the station on (its
    // row among the presets); none while the station's own panel shows.
    virtual std::optional<int> chosenPreset() const { return std::nullopt; }
    // Shows the station on the preset again, as it was chosen before.
    virtual void choosePreset(int) {}
    // The key of the page the station shows (as its theme names its pages);
    // empty until it has loaded or when the theme names none.
    virtual QString shownPage() const { return {}; }
    // The station is to open at that page when it loads.
    virtual void showPageOnLoad(const QString&) {}
    // The part of the screen the device is fitted into while the window
    // keeps to the room it opened in; none once it takes its own size.
    virtual std::optional<QRect> fittedInto() const { return std::nullopt; }
    // The window's outer size (its frame included) were its device fitted
    // into a part of the screen of that size.
    virtual QSize outerSizeWithin(const QSize&) const { return frameGeometry().size(); }
    // The window and its device keep within that part of the screen while it
    // opens, until the user chooses another device or turns it (none: the
    // screen's free area).
    virtual void keepWithin(const std::optional<QRect>&) {}

signals:
    // What the window shows changed (another device, page or fit).
    void shownChanged();
};
