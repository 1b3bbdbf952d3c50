#pragma once

// The suggestions of the home page (next steps for the open project) as a
// list: one row per suggestion the project's features allow, each with its
// state (open, done, ignored), merged from what the project data shows,
// the project's own marks (its onboarding state, changed through undoable
// commands) and the all-projects ignore flag kept in the settings store.
// Bound to the open project: activation takes the onboarding state, builds
// the rows and watches the tags and scheduling features they depend on;
// deactivation lets go of all of it.

#include "appengine/services/late_services.h"

#include <QAbstractListModel>
#include <QIcon>
#include <QMetaType>
#include <QUuid>

#include <memory>
#include <vector>

class GuiFeatureListener;
class GuiFeaturesManager;
class OnboardingState;
class PatchCache;
class Suggestion;
class VersionedSettings;
class GuiFeaturesManager;
class UndoFramework;
class WalkthroughLibrary;

enum class SuggestionState : int { Open = 0, Done = 1, Ignored = 3 };
Q_DECLARE_METATYPE(SuggestionState)

class SuggestionLibrary : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role : int {
        UuidRole = 257,
        DescriptionRole = 258,
        StateRole = 259,
        IgnoredInAllProjectsRole = 260,
        IgnoredInProjectRole = 261,
        MarkedAsDoneRole = 262,
        WalkthroughRole = 263
    };

    // The features a suggestion waits for, and the undo framework that takes
    // the project's marks with what its commands are handed; the library is
    // built before both of the last two, so it asks for them when it marks.
    struct Services
    {
        GuiFeaturesManager& features;
        LateService<UndoFramework> undo;
        CommandServicesSource commands;
    };

    // productName: the program's name, which one description speaks of;
    // `settings` keeps the suggestions ignored in every project.
    SuggestionLibrary(const Services& services, WalkthroughLibrary& walkthroughs, PatchCache& patchCache,
                      VersionedSettings& settings, QString productName);
    ~SuggestionLibrary() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The check mark and the ignored icon, again after a theme change.
    void reloadIcons();
    QIcon stateIcon(int state) const;

    void onProjectActivated();
    void onProjectDeactivated();
    // The open project's onboarding state; null without a project (or when
    // the project has none).
    const OnboardingState* onboardingState() const { return m_state.get(); }
    bool isWatchingFeatures() const { return m_watcher != nullptr; }
    // Follow the open project's edits.
    void onOnboardingStateChanged();
    // The watched features changed: the rows are built again.
    void featuresChanged();

    // At once, in the settings store; nothing for an unknown suggestion.
    void setIgnoredInAllProjects(const QUuid& uuid, bool ignored);
    // One step of the project's undo history each (none when the project
    // already has that mark); the rows follow once it is committed.
    void setIgnoredInProject(const QUuid& uuid, bool ignored);
    void setMarkedAsDone(const QUuid& uuid, bool done);
    // The same, for callers without the library; false when nothing was
    // pushed.
    static bool markSuggestionAsDone(UndoFramework& undo, const CommandServices& commands, const QUuid& suggestion,
                                     bool done);
    static bool setSuggestionIgnored(UndoFramework& undo, const CommandServices& commands, const QUuid& suggestion,
                                     bool ignored);

    // Row accessors; the row must be valid.
    Suggestion* suggestionAt(int row) const;
    bool isIgnoredInAllProjects(int row) const;
    bool isIgnoredInProject(int row) const;
    bool isMarkedAsDone(int row) const;
    SuggestionState state(int row) const;
    QUuid walkthroughId(int row) const;

    static QString ignoredSettingsKey(const QUuid& uuid);

private:
    struct Entry
    {
        std::unique_ptr<Suggestion> suggestion;
        bool ignoredInAllProjects = false;
        bool ignoredInProject = false;
        bool markedAsDone = false;
    };

    void rebuild();
    void addSuggestion(std::unique_ptr<Suggestion> suggestion);
    void readState();
    void notifyRowChanged(int row, int role);
    void onWalkthroughsChanged(const QModelIndex& first, const QModelIndex& last);

    Services m_services;
    WalkthroughLibrary& m_walkthroughs;
    PatchCache& m_patchCache;
    QString m_productName;
    std::unique_ptr<OnboardingState> m_state;
    std::vector<Entry> m_rows;
    VersionedSettings& m_settings;
    std::unique_ptr<GuiFeatureListener> m_watcher;
    QIcon m_checkIcon;
    QIcon m_ignoredIcon;
};
