#include "appengine/simulation/simulation_transport.h"

#include "appengine/simulation/simulation_controller.h"

#include <QLabel>
#include <QLocale>
#include <QToolBar>

namespace SimulationTransport {

namespace {

QString timeText(const QDateTime& time)
{
    // A wall-clock reading: its date and time of day, without a zone.
    return QLocale().toString(time.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           time.time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

QLabel* addTo(QToolBar& bar, SimulationController& simulation)
{
    SimulatorActions& actions = simulation.actions();
    const std::pair<int, const char*> placed[] = {{SimulatorActions::Play, "simulationPlayButton"},
                                                  {SimulatorActions::Pause, "simulationPauseButton"},
                                                  {SimulatorActions::Forward, "simulationForwardButton"},
                                                  {SimulatorActions::Stop, "simulationStopButton"}};
    for (const auto& [kind, name] : placed) {
        actions.addActionTo(kind, &bar);
        if (QWidget* button = actions.widgetForAction(kind, &bar))
            button->setObjectName(QString::fromLatin1(name));
    }
    auto* label = new QLabel(&bar);
    label->setObjectName(QStringLiteral("simulatedTimeLabel"));
    SimulatedAbsoluteTime& clock = simulation.clock();
    label->setText(timeText(clock.currentDateTime()));
    QObject::connect(&clock, &SimulatedAbsoluteTime::timeChanged, label,
                     [label](const QDateTime& time) { label->setText(timeText(time)); });
    bar.addWidget(label);
    return label;
}

} // namespace SimulationTransport
