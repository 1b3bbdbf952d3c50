#pragma once

// The one table of actions that open the project's step-by-step dialogs from
// the menus, tool bars and panels, by launch index (`Helper`): each row's
// text, one-line description (the tool tip's second line) and icon, and the
// dialog it opens. The application hands every row a launcher that builds
// its dialog, runs it modally and destroys it; the dialogs live above this
// framework, so it only runs what it is given.
//
// The actions of features the project switched off are hidden: Tags hides
// "Configure Tags..." and every "Tag Scenes..." row, Scheduling hides
// "Configure Schedule..." and "Set Location...", Interactions hides
// "Configure Interactions...". When Tags comes back only 5 and 11 are shown
// again; 9 and 10 are the scene and space properties' to show. Visibility is
// not worked out at construction: the first feature report does it.

#include "appengine/services/gui_feature_listener.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class GuiFeaturesManager;
class QAction;
class QIcon;

class HelperLaunchActions : public GuiFeatureListener
{
public:
    enum Helper {
        ConfigureCanvas = 0,
        ConfigureFixtureModels = 1,
        ConfigureGuiFeatures = 2,
        ConfigureInteractions = 3,
        ConfigureOutputs = 4,
        ConfigureTags = 5,
        EditProjectProperties = 6,
        ConfigureSchedule = 7,
        SetLocation = 8,
        TagScenesOfScene = 9,
        TagScenesOfSpace = 10,
        TagScenes = 11,
        ConfigureIntegrations = 12,
        HelperCount = 13,
    };
    // What the scene-tagging rows open from: the array of scenes (48), of
    // spaces (45) or whichever the selection holds (-1).
    static constexpr int NoTaggingContext = -2;

    using Launcher = std::function<void()>;

    explicit HelperLaunchActions(GuiFeaturesManager& features);
    ~HelperLaunchActions() override;

    // Null for an index outside the table.
    QAction* action(int index) const;
    // Runs when the row's action is triggered; an empty launcher clears it.
    void setLauncher(int index, Launcher launcher);
    bool hasLauncher(int index) const;

    void retranslate();
    void updateIcons();

    // The table's columns; outside the table an empty text, a null icon and
    // no context.
    static QString text(int index);
    static QString description(int index);
    static QString iconName(int index);
    static QIcon icon(int index);
    static int sceneTaggingContext(int index);

    void onWatchedFeaturesChanged() override;

private:
    void launch(int index) const;

    std::array<std::unique_ptr<QAction>, HelperCount> m_actions;
    std::array<Launcher, HelperCount> m_launchers;
};
