#pragma once

// The open station simulation windows, refreshed after edits that concern them
// and closed with the project.

#include <QObject>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Station;
class QEvent;
class VeskoAppEngine;

class StationSimulationManager : public QObject
{
    Q_OBJECT

public:
    explicit StationSimulationManager(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~StationSimulationManager() override;

    // Follow the open project's edits.
    void onSceneArrayChanged();
    // The running engine's news (scene states, overrides, active tags,
    // masters, schedule suppression) for the open simulation windows.
    void takePlaybackEvent(const QEvent& event);
    void markSpacesChanged();
    void markTagsChanged();
    void onStationArrayChanged(const Archive::ArrayChange<Station>& changes);

private:
    VeskoAppEngine& m_engine;
};
