/*
 * Owns the five shared actions and changes them by kind, so that one change to an action shows on
 * every bar it was added to. Calls taking a kind go through action(), whose null for an unknown
 * kind turns them into no-ops. The constructor sets neither texts nor icons; these come from
 * retranslate and updateIcons, which can be called again at any later change.
 */
#include "appengine/simulation/simulator_actions.h"

#include "style/action_text.h"
#include "style/icons.h"

#include <QAction>
#include <QCoreApplication>
#include <QToolBar>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("SimulatorActions", text);
}

} // namespace

SimulatorActions::SimulatorActions()
{
    for (auto& action : m_actions) {
        action = std::make_unique<QAction>();
        action->setEnabled(false);
    }
    // Qt triggers neither of two active actions with the same shortcut but reports it as
    // ambiguous, so Pause starts hidden.
    const QKeySequence playOrPause(Qt::SHIFT | Qt::Key_Space);
    m_actions[Play]->setShortcut(playOrPause);
    m_actions[Pause]->setShortcut(playOrPause);
    m_actions[Pause]->setVisible(false);
}

SimulatorActions::~SimulatorActions() = default;

QAction* SimulatorActions::action(int kind) const
{
    return kind >= 0 && kind < KindCount ? m_actions[std::size_t(kind)].get() : nullptr;
}

void SimulatorActions::setVisible(int kind, bool visible)
{
    QAction* chosen = action(kind);
    if (!chosen)
        return;
    chosen->setVisible(visible);
    // Only showing affects the partner: hiding Play leaves Pause as it was, so both can be hidden
    // at once.
    if (visible && kind == Play)
        m_actions[Pause]->setVisible(false);
    else if (visible && kind == Pause)
        m_actions[Play]->setVisible(false);
}

void SimulatorActions::setEnabled(int kind, bool enabled)
{
    if (QAction* chosen = action(kind))
        chosen->setEnabled(enabled);
}

void SimulatorActions::disableAll()
{
    for (auto& action : m_actions)
        action->setEnabled(false);
}

void SimulatorActions::disconnectAll(QObject* receiver)
{
    // Cuts only what leads to this receiver; other listeners stay connected. A null receiver would
    // match them all.
    for (auto& action : m_actions)
        QObject::disconnect(action.get(), nullptr, receiver, nullptr);
}

void SimulatorActions::addActionTo(int kind, QWidget* widget) const
{
    if (QAction* chosen = action(kind); chosen && widget)
        widget->addAction(chosen);
}

QWidget* SimulatorActions::widgetForAction(int kind, QToolBar* toolBar) const
{
    QAction* chosen = action(kind);
    return chosen && toolBar ? toolBar->widgetForAction(chosen) : nullptr;
}

void SimulatorActions::retranslate()
{
    // The 10 seconds named in the two jump texts are the 10000 ms steps of the state machine's
    // jumpBackward and jumpForward, so they change together.
    setActionText(m_actions[Play].get(), tr("Play"), tr("Start simulation"));
    setActionText(m_actions[Pause].get(), tr("Pause"), tr("Pause simulation"));
    setActionText(m_actions[Backward].get(), tr("Backward"), tr("Jump back 10 seconds"));
    setActionText(m_actions[Forward].get(), tr("Forward"), tr("Jump forward 10 seconds"));
    setActionText(m_actions[Stop].get(), tr("Stop"), tr("Stop simulation"));
}

void SimulatorActions::updateIcons()
{
    const std::vector<Icons::Variant> withDisabled{{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}};
    m_actions[Play]->setIcon(Icons::loadIcon(QStringLiteral("media_play")));
    m_actions[Pause]->setIcon(Icons::loadIcon(QStringLiteral("media_pause")));
    m_actions[Backward]->setIcon(Icons::loadIcon(QStringLiteral("media_fast_backward"), withDisabled));
    m_actions[Forward]->setIcon(Icons::loadIcon(QStringLiteral("media_fast_forward"), withDisabled));
    m_actions[Stop]->setIcon(Icons::loadIcon(QStringLiteral("media_stop"), withDisabled));
}
