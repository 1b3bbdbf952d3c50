#include "appengine/simulation/simulation_transport.h"

#include "appengine/simulation/simulation_controller.h"

#include <QLabel>
#include <QLocale>
#include <QToolBar>

namespace SimulationTransport {

namespace {

// A wall-clock reading: its time of day on the bar, kept short so that the
// tool bar does not widen the window; the date in the tool tip.
void showTime(QLabel& label, const QDateTime& time)
{
    label.setText(time.time().toString(QStringLiteral("HH:mm:ss")));
    label.setToolTip(QLocale().toString(time.date(), QLocale::LongFormat));
}

} // namespace

void nameButtons(QToolBar& bar, SimulationController& simulation)
{
    const SimulatorActions& actions = simulation.actions();
    const std::pair<int, const char*> placed[] = {{SimulatorActions::Play, "simulationPlayButton"},
                                                  {SimulatorActions::Pause, "simulationPauseButton"},
                                                  {SimulatorActions::Forward, "simulationForwardButton"},
                                                  {SimulatorActions::Stop, "simulationStopButton"}};
    for (const auto& [kind, name] : placed)
        if (QWidget* button = actions.widgetForAction(kind, &bar))
            button->setObjectName(QString::fromLatin1(name));
}

QLabel* makeTimeLabel(SimulationController& simulation)
{
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("simulatedTimeLabel"));
    SimulatedAbsoluteTime& clock = simulation.clock();
    showTime(*label, clock.currentDateTime());
    QObject::connect(&clock, &SimulatedAbsoluteTime::timeChanged, label,
                     [label](const QDateTime& time) { showTime(*label, time); });
    return label;
}

QLabel* addTo(QToolBar& bar, SimulationController& simulation)
{
    SimulatorActions& actions = simulation.actions();
    for (int kind : {SimulatorActions::Play, SimulatorActions::Pause, SimulatorActions::Forward, SimulatorActions::Stop})
        actions.addActionTo(kind, &bar);
    nameButtons(bar, simulation);
    QLabel* label = makeTimeLabel(simulation);
    bar.addWidget(label);
    return label;
}

} // namespace SimulationTransport
