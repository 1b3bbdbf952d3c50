#pragma once

// Simulated time for the engine while the project is simulated: its rate (1 by
// default) and the simulation strategy.

#include <QObject>

class VeskoAppEngine;

class SimulationController : public QObject
{
    Q_OBJECT

public:
    explicit SimulationController(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~SimulationController() override;

    // Icons and colours follow the theme in use.
    void updateIcons();
    // Texts follow the language in use.
    void retranslate();
    double rate() const { return 1.0; }

signals:
    void rateChanged(double rate);

private:
    VeskoAppEngine& m_engine;
};
