#include "helpers/helper_launch_actions.h"

#include "style/action_text.h"
#include "style/icons.h"

#include <QAction>
#include <QCoreApplication>

namespace {

QString launchText(const char* text)
{
    return QCoreApplication::translate("HelperLaunchActions", text);
}

} // namespace

HelperLaunchActions::HelperLaunchActions()
{
    // 3, 8 and 11 are the control page's cards; they stay disabled until
    // their helpers are connected (3 and 11 by the main window).
    for (int index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
        auto action = std::make_unique<QAction>();
        action->setEnabled(false);
        m_actions.emplace(index, std::move(action));
    }
    // The schedule helper is offered: it opens on the open project.
    action(7)->setObjectName(QStringLiteral("configureScheduleAction"));
    action(7)->setVisible(false);
    // The tag helper works on the open project's tag sets.
    action(5)->setObjectName(QStringLiteral("configureTagsAction"));
    action(5)->setVisible(false);
    // The interactions helper: the Control tab's "Interactions" card.
    action(3)->setObjectName(QStringLiteral("configureInteractionsAction"));
    // The outputs helper works on the open project's universes.
    action(4)->setObjectName(QStringLiteral("configureOutputsAction"));
    action(4)->setVisible(false);
    // The fixture-type helper: the painter panel's tool button and the main menu.
    action(1)->setObjectName(QStringLiteral("configureFixtureModelsAction"));
    action(1)->setVisible(false);
    // The location helper: the Control tab's "Set Location..." card.
    action(8)->setObjectName(QStringLiteral("setLocationAction"));
    // The project-properties helper: the main menu, while a project is open.
    action(6)->setObjectName(QStringLiteral("editProjectPropertiesAction"));
    action(6)->setVisible(false);
    retranslate();
}

HelperLaunchActions::~HelperLaunchActions() = default;

QAction* HelperLaunchActions::action(int index) const
{
    const auto found = m_actions.find(index);
    return found == m_actions.end() ? nullptr : found->second.get();
}

void HelperLaunchActions::setProjectActionsVisible(bool visible)
{
    for (int index : {1, 4, 5, 6, 7, 12})
        action(index)->setVisible(visible);
    action(4)->setEnabled(visible);
    action(7)->setEnabled(visible);
    action(1)->setEnabled(visible);
    action(8)->setEnabled(visible);
    action(6)->setEnabled(visible);
}

void HelperLaunchActions::retranslate()
{
    setActionText(action(0), launchText("Configure..."), launchText("Modify canvas properties and settings"));
    setActionText(action(4), launchText("Configure outputs"), launchText("Select which lighting protocols to output"));
    setActionText(action(6), launchText("Edit Project Properties..."), QString());
    setActionText(action(7), launchText("Configure Schedule..."), QString());
    setActionText(action(12), launchText("Configure Integration..."), QString());
    setActionText(action(3), launchText("Configure Interactions..."), QString());
    setActionText(action(5), launchText("Configure Tags..."), QString());
    setActionText(action(1), launchText("Configure fixture library..."),
                  launchText("Add or remove fixture types used in the project"));
    setActionText(action(8), launchText("Set Location..."),
                  launchText("Set the installation location used to calculate local time, sunrise and sunset"));
    setActionText(action(11), launchText("Tag Scenes..."), launchText("Apply tags to scenes"));
    // Both tag the selected scenes; the scene properties decide when they are shown.
    for (int index : {9, 10})
        setActionText(action(index), launchText("Tag Scenes..."), launchText("Apply tags to scenes"));
}

void HelperLaunchActions::updateIcons()
{
    action(0)->setIcon(Icons::loadIcon(QStringLiteral("configure")));
    action(4)->setIcon(Icons::loadIcon(QStringLiteral("settings")));
    action(1)->setIcon(Icons::loadIcon(QStringLiteral("configure_fixture_models")));
    action(8)->setIcon(Icons::loadIcon(QStringLiteral("set_location")));
}
