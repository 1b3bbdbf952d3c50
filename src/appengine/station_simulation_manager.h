#pragma once

// The open station simulation windows, refreshed after edits that concern them
// and closed with the project.

#include <QObject>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Station;
class VeskoAppEngine;

class StationSimulationManager : public QObject
{
    Q_OBJECT

public:
    explicit StationSimulationManager(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~StationSimulationManager() override;

    // Follow the open project's edits.
    void onSceneArrayChanged();
    void markSpacesChanged();
    void markTagsChanged();
    void onStationArrayChanged(const Archive::ArrayChange<Station>& changes);

private:
    VeskoAppEngine& m_engine;
};
