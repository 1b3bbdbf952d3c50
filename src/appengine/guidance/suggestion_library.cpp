/*
 * Presents the suggestions as a flat list model, one row for each card, with the user's ignored
 * and done marks cached beside the suggestion. Activating a project copies its onboarding state,
 * starts watching the features and builds the rows; a feature change builds them anew, and
 * deactivation empties the model. Marks kept in the project are changed through undoable commands
 * and reach the rows by onOnboardingStateChanged, whereas ignoring in all projects is written
 * straight to the settings. Completion and walkthrough changes arrive as signals and refresh
 * single rows.
 */
#include "appengine/guidance/suggestion_library.h"

#include "appengine/guidance/patch_fixture_suggestion.h"
#include "appengine/guidance/program_suggestions.h"
#include "appengine/guidance/suggestion.h"
#include "appengine/services/gui_feature_listener.h"
#include "appengine/services/undo_framework.h"
#include "appengine/walkthrough/walkthrough_library.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/mark_suggestion_as_done_command.h"
#include "commands/set_suggestion_ignored_command.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/onboarding_state.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_core/software_version.h"
#include "style/icons.h"

namespace {

// Tells the library when one of the watched features changes.
class FeatureWatcher : public GuiFeatureListener
{
public:
    // The watch lasts as long as the object: what the constructor switches on the destructor
    // switches off, so resetting the library's pointer ends it.
    FeatureWatcher(GuiFeaturesManager& manager, SuggestionLibrary& library)
        : GuiFeatureListener(manager)
        , m_library(library)
    {
        watchFeature(GuiFeatureIds::Tags, true);
        watchFeature(GuiFeatureIds::Scheduling, true);
    }
    ~FeatureWatcher() override
    {
        watchFeature(GuiFeatureIds::Tags, false);
        watchFeature(GuiFeatureIds::Scheduling, false);
    }
    void onWatchedFeaturesChanged() override { m_library.featuresChanged(); }

private:
    SuggestionLibrary& m_library;
};

} // namespace

SuggestionLibrary::SuggestionLibrary(const Services& services, WalkthroughLibrary& walkthroughs, PatchCache& patchCache,
                                     VersionedSettings& settings, QString productName)
    : m_services(services)
    , m_walkthroughs(walkthroughs)
    , m_patchCache(patchCache)
    , m_productName(std::move(productName))
    , m_settings(settings)
{
    // Registers the enum under its name, which Qt needs to carry it in queued signals or look it
    // up by name.
    qRegisterMetaType<SuggestionState>("SuggestionState");
    connect(&walkthroughs, &QAbstractItemModel::dataChanged, this, &SuggestionLibrary::onWalkthroughsChanged);
}

SuggestionLibrary::~SuggestionLibrary() = default;

// Gives a key of the form Suggestion/{uuid}/Ignored. Stored choices are found by this exact text,
// braces included, so another format would lose them.
QString SuggestionLibrary::ignoredSettingsKey(const QUuid& uuid)
{
    return QStringLiteral("Suggestion/") + uuid.toString(QUuid::WithBraces) + QStringLiteral("/Ignored");
}

int SuggestionLibrary::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SuggestionLibrary::data(const QModelIndex& index, int role) const
{
    // checkIndex also rejects rows out of range and indexes of another model, which is what makes
    // the unchecked access to m_rows below valid.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || index.column() != 0)
        return {};
    const int row = index.row();
    const Entry& entry = m_rows[std::size_t(row)];
    switch (role) {
    case Qt::DisplayRole:
        return entry.suggestion->title();
    case Qt::DecorationRole:
        // Open cards get the check icon as well; only the ignored marks choose the other one.
        return entry.ignoredInAllProjects || entry.ignoredInProject ? m_ignoredIcon : m_checkIcon;
    case UuidRole:
        return entry.suggestion->uuid();
    case DescriptionRole:
        return entry.suggestion->description();
    case StateRole:
        return int(state(row));
    case IgnoredInAllProjectsRole:
        return entry.ignoredInAllProjects;
    case IgnoredInProjectRole:
        return entry.ignoredInProject;
    case MarkedAsDoneRole:
        return entry.markedAsDone;
    case WalkthroughRole:
        return walkthroughId(row);
    default:
        return {};
    }
}

void SuggestionLibrary::reloadIcons()
{
    m_checkIcon =
        Icons::loadIcon(QStringLiteral("checkmark"), {{QIcon::Normal, QIcon::Off}, {QIcon::Normal, QIcon::On}});
    m_ignoredIcon = Icons::loadIcon(QStringLiteral("suggestion_ignored"), {{QIcon::Normal, QIcon::Off}});
    // An empty model has no first or last index to report.
    if (!m_rows.empty())
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::DecorationRole});
}

QIcon SuggestionLibrary::stateIcon(int state) const
{
    if (state == int(SuggestionState::Open) || state == int(SuggestionState::Done))
        return m_checkIcon;
    if (state == 2 || state == int(SuggestionState::Ignored))
        return m_ignoredIcon;
    return {};
}

// Callers must wrap this in a model reset, because it replaces the rows without telling the views.
// The order of the calls is the order of the cards. Without a watcher both features count as
// enabled. Clearing the rows destroys the old suggestions and with them their connections.
void SuggestionLibrary::rebuild()
{
    m_rows.clear();
    const bool tags = !(m_watcher && m_watcher->isFeatureDisabled(GuiFeatureIds::Tags));
    const bool scheduling = !(m_watcher && m_watcher->isFeatureDisabled(GuiFeatureIds::Scheduling));
    addSuggestion(ProgramSuggestions::makeAddFixture());
    addSuggestion(std::make_unique<PatchFixtureSuggestion>(m_patchCache, m_productName));
    addSuggestion(ProgramSuggestions::makeAddSpace());
    if (tags)
        addSuggestion(ProgramSuggestions::makeAddTag());
    addSuggestion(ProgramSuggestions::makeAddScene());
    if (tags)
        addSuggestion(ProgramSuggestions::makeTagScene());
    if (scheduling)
        addSuggestion(ProgramSuggestions::makeScheduleEvent(tags));
}

void SuggestionLibrary::addSuggestion(std::unique_ptr<Suggestion> suggestion)
{
    Entry entry;
    entry.ignoredInAllProjects = m_settings.value(ignoredSettingsKey(suggestion->uuid()), false, true).toBool();
    // Without a copied onboarding state both project marks read as false.
    entry.ignoredInProject = m_state && m_state->isSuggestionIgnored(suggestion->uuid());
    entry.markedAsDone = m_state && m_state->isSuggestionMarkedAsDone(suggestion->uuid());
    const int row = int(m_rows.size());
    // The row number is captured by value and stays right because rows are only appended or
    // cleared together; inserting or erasing a single row would make later cards report the wrong
    // one. Moving the pointer afterwards does not move the suggestion, so the connection holds.
    connect(suggestion.get(), &Suggestion::completeChanged, this, [this, row] { notifyRowChanged(row, StateRole); });
    entry.suggestion = std::move(suggestion);
    m_rows.push_back(std::move(entry));
}

void SuggestionLibrary::onProjectActivated()
{
    // Order matters: addSuggestion reads the marks from m_state, and rebuild asks the watcher
    // which features are disabled, so both must be in place before the rows are made.
    readState();
    m_watcher = std::make_unique<FeatureWatcher>(m_services.features, *this);
    beginResetModel();
    rebuild();
    endResetModel();
}

void SuggestionLibrary::featuresChanged()
{
    // The watcher exists only while a project is active, so it doubles as the sign of that here
    // and in onOnboardingStateChanged.
    if (!m_watcher)
        return;
    beginResetModel();
    rebuild();
    endResetModel();
}

void SuggestionLibrary::onProjectDeactivated()
{
    // Dropped first, so that a late feature change finds no watcher and cannot fill the rows
    // again.
    m_watcher.reset();
    beginResetModel();
    m_rows.clear();
    endResetModel();
    m_state.reset();
}

// Works on the cards now in the list: a uuid without a row changes neither the rows nor the
// settings.
void SuggestionLibrary::setIgnoredInAllProjects(const QUuid& uuid, bool ignored)
{
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].suggestion->uuid() != uuid)
            continue;
        m_rows[row].ignoredInAllProjects = ignored;
        m_settings.setValue(ignoredSettingsKey(uuid), ignored);
        notifyRowChanged(int(row), StateRole);
        return;
    }
}

// Leaves the row alone. The cached mark is read afresh from the project in
// onOnboardingStateChanged, so undo and redo can take the same way as the first change.
void SuggestionLibrary::setIgnoredInProject(const QUuid& uuid, bool ignored)
{
    setSuggestionIgnored(m_services.undo(), m_services.commands(), uuid, ignored);
}

void SuggestionLibrary::setMarkedAsDone(const QUuid& uuid, bool done)
{
    markSuggestionAsDone(m_services.undo(), m_services.commands(), uuid, done);
}

bool SuggestionLibrary::markSuggestionAsDone(UndoFramework& undo, const CommandServices& commands,
                                             const QUuid& suggestion, bool done)
{
    auto command = std::make_unique<MarkSuggestionAsDoneCommand>(commands, suggestion, done);
    return undo.push(command);
}

bool SuggestionLibrary::setSuggestionIgnored(UndoFramework& undo, const CommandServices& commands,
                                             const QUuid& suggestion, bool ignored)
{
    auto command = std::make_unique<SetSuggestionIgnoredCommand>(commands, suggestion, ignored);
    return undo.push(command);
}

void SuggestionLibrary::onOnboardingStateChanged()
{
    if (!m_watcher)
        return;
    // The copy in m_state is a snapshot and has to be renewed before the marks are compared with
    // it. The rows are then updated in place, without a model reset, so views keep their selection
    // and scroll position.
    readState();
    for (Entry& entry : m_rows) {
        entry.ignoredInProject = m_state && m_state->isSuggestionIgnored(entry.suggestion->uuid());
        entry.markedAsDone = m_state && m_state->isSuggestionMarkedAsDone(entry.suggestion->uuid());
    }
    if (!m_rows.empty())
        emit dataChanged(index(0), index(rowCount() - 1),
                         {Qt::DecorationRole, StateRole, IgnoredInProjectRole, MarkedAsDoneRole});
}

void SuggestionLibrary::onWalkthroughsChanged(const QModelIndex& first, const QModelIndex& last)
{
    // Only the cards of the walkthroughs told: a project's opening changes
    // several, and each of them drew every card again.
    for (int walkthroughRow = first.row(); walkthroughRow <= last.row(); ++walkthroughRow) {
        // A null id must not match: suggestions without a walkthrough return null too, and would
        // all be redrawn.
        const QUuid changed = m_walkthroughs.index(walkthroughRow).data(WalkthroughLibrary::UuidRole).toUuid();
        for (std::size_t row = 0; row < m_rows.size(); ++row)
            if (!changed.isNull() && m_rows[row].suggestion->walkthroughId() == changed)
                notifyRowChanged(int(row), WalkthroughRole);
    }
}

void SuggestionLibrary::notifyRowChanged(int row, int role)
{
    const QModelIndex at = index(row);
    emit dataChanged(at, at, {role});
}

// The row is not checked and must lie between 0 and rowCount() - 1, as for the row accessors
// below. The suggestion stays owned by the library and is destroyed by the next rebuild or
// deactivation, so the pointer should not be kept.
Suggestion* SuggestionLibrary::suggestionAt(int row) const
{
    return m_rows[std::size_t(row)].suggestion.get();
}

bool SuggestionLibrary::isIgnoredInAllProjects(int row) const
{
    return m_rows[std::size_t(row)].ignoredInAllProjects;
}

bool SuggestionLibrary::isIgnoredInProject(int row) const
{
    return m_rows[std::size_t(row)].ignoredInProject;
}

bool SuggestionLibrary::isMarkedAsDone(int row) const
{
    return m_rows[std::size_t(row)].markedAsDone;
}

// Ignored wins over done: a card that is complete and ignored reports Ignored. Done needs either
// the project data or the user's mark, so a marked card stays done even when its objects are
// deleted.
SuggestionState SuggestionLibrary::state(int row) const
{
    const Entry& entry = m_rows[std::size_t(row)];
    if (entry.ignoredInAllProjects || entry.ignoredInProject)
        return SuggestionState::Ignored;
    if (entry.suggestion->isComplete() || entry.markedAsDone)
        return SuggestionState::Done;
    return SuggestionState::Open;
}

// Gives a null id when the library does not have the walkthrough available, so a view sees the
// same as for a suggestion without one.
QUuid SuggestionLibrary::walkthroughId(int row) const
{
    const QUuid id = m_rows[std::size_t(row)].suggestion->walkthroughId();
    return m_walkthroughs.isAvailable(id) ? id : QUuid();
}

void SuggestionLibrary::readState()
{
    // A copy: the suggestions read it while the project edits its own.
    const auto state = Archive::findObject<OnboardingState>(OnboardingState::SingletonId, 0);
    // The clone gives up its ownership to m_state, which frees the previous copy. A project
    // without the object leaves m_state empty, which the readers of the marks test for.
    m_state.reset(state ? static_cast<OnboardingState*>(state->clone().release()) : nullptr);
}
