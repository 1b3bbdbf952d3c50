#include "appengine/guidance/suggestion_library.h"

#include "appengine/services/gui_feature_listener.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_services.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/mark_suggestion_as_done_command.h"
#include "commands/set_suggestion_ignored_command.h"
#include "model/core/onboarding_state.h"

namespace {

// Tells the library when one of the watched features changes.
class FeatureWatcher : public GuiFeatureListener
{
public:
    FeatureWatcher(GuiFeaturesManager& manager, SuggestionLibrary& library) : GuiFeatureListener(manager), m_library(library)
    {
        watchFeature(SuggestionLibrary::TagsFeature, true);
        watchFeature(SuggestionLibrary::SchedulingFeature, true);
    }
    ~FeatureWatcher() override
    {
        watchFeature(SuggestionLibrary::TagsFeature, false);
        watchFeature(SuggestionLibrary::SchedulingFeature, false);
    }
    void onWatchedFeaturesChanged() override
    {
        const int rows = m_library.rowCount();
        if (rows > 0)
            emit m_library.dataChanged(m_library.index(0), m_library.index(rows - 1));
    }

private:
    SuggestionLibrary& m_library;
};

} // namespace

SuggestionLibrary::SuggestionLibrary(QObject* parent)
    : QAbstractListModel(parent)
{
}

SuggestionLibrary::~SuggestionLibrary() = default;

int SuggestionLibrary::rowCount(const QModelIndex& parent) const
{
    // Rows come with the open project; none without one.
    (void)parent;
    return 0;
}

QVariant SuggestionLibrary::data(const QModelIndex&, int) const
{
    return {};
}

void SuggestionLibrary::updateIcons()
{
}

void SuggestionLibrary::activateProject(GuiFeaturesManager& features)
{
    beginResetModel();
    readState();
    endResetModel();
    m_watcher = std::make_unique<FeatureWatcher>(features, *this);
}

void SuggestionLibrary::deactivateProject()
{
    m_watcher.reset();
    beginResetModel();
    m_state.reset();
    endResetModel();
}

bool SuggestionLibrary::markSuggestionAsDone(VeskoServices& services, const QUuid& suggestion, bool done)
{
    auto command = std::make_unique<MarkSuggestionAsDoneCommand>(services.commandServices(), suggestion, done);
    return services.undoFramework().push(command);
}

bool SuggestionLibrary::setSuggestionIgnored(VeskoServices& services, const QUuid& suggestion, bool ignored)
{
    auto command = std::make_unique<SetSuggestionIgnoredCommand>(services.commandServices(), suggestion, ignored);
    return services.undoFramework().push(command);
}

void SuggestionLibrary::onOnboardingStateChanged()
{
    if (!m_watcher)
        return;
    readState();
    const int rows = rowCount();
    if (rows > 0)
        emit dataChanged(index(0), index(rows - 1), {1, 259, 261, 262});
}

void SuggestionLibrary::readState()
{
    // A copy: the suggestions read it while the project edits its own.
    const auto state = Archive::findObject<OnboardingState>(OnboardingState::SingletonId, 0);
    m_state.reset(state ? static_cast<OnboardingState*>(state->clone().release()) : nullptr);
}
