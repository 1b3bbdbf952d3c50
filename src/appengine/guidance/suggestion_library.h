#pragma once

// The suggestions of the landing page (next steps for a new project), with
// their done and ignored flags taken from the project's onboarding state.
// Bound to the open project: activation takes the project's onboarding state
// and watches the tags and scheduling features the suggestions depend on;
// deactivation lets go of both.

#include <QAbstractListModel>
#include <QUuid>

#include <memory>

class GuiFeatureListener;
class GuiFeaturesManager;
class OnboardingState;
class VeskoServices;

class SuggestionLibrary : public QAbstractListModel
{
    Q_OBJECT

public:
    // The features the suggestions follow: tags and scheduling.
    static constexpr int TagsFeature = 42;
    static constexpr int SchedulingFeature = 43;

    explicit SuggestionLibrary(QObject* parent = nullptr);
    ~SuggestionLibrary() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void updateIcons();

    // Takes the current database's onboarding state (array 35, object 13),
    // rebuilds the suggestions and watches the two features.
    void activateProject(GuiFeaturesManager& features);
    // Stops watching, deletes the suggestions and drops the state.
    void deactivateProject();
    // The open project's onboarding state; null without a project (or when
    // the project has none).
    const OnboardingState* onboardingState() const { return m_state.get(); }
    bool isWatchingFeatures() const { return m_watcher != nullptr; }

    // The user marks a suggestion as done (or not done) or ignores it (or
    // restores it): one step of the project's undo history each. False when
    // the suggestion already has that mark, so that nothing was pushed.
    static bool markSuggestionAsDone(VeskoServices& services, const QUuid& suggestion, bool done);
    static bool setSuggestionIgnored(VeskoServices& services, const QUuid& suggestion, bool ignored);

    // Follow the open project's edits.
    void onOnboardingStateChanged();

private:
    void readState();
    std::unique_ptr<OnboardingState> m_state;
    std::unique_ptr<GuiFeatureListener> m_watcher;
};
