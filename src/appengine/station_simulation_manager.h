#pragma once

// The open station simulation windows, refreshed after edits that concern them
// and closed with the project.

#include <QObject>

class VeskoAppEngine;

class StationSimulationManager : public QObject
{
    Q_OBJECT

public:
    explicit StationSimulationManager(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~StationSimulationManager() override;

private:
    VeskoAppEngine& m_engine;
};
