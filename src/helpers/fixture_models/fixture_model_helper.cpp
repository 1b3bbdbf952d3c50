/*
 * Turns the choice made in the module's pages into one undoable change of the open project. The
 * project's present types are loaded into the selection at the start, and the selection then flags
 * what was added or removed against them. Finish reads those flags and pushes a command; Cancel
 * reads them to decide whether to ask first. Custom fixtures are written to the library at once,
 * outside the undo step, so Cancel has to remove them itself.
 */
#include "helpers/fixture_models/fixture_model_helper.h"

#include "appengine/services/undo_framework.h"
#include "archive/typed_access.h"
#include "commands/add_and_remove_fixture_models_command.h"
#include "model/core/gui_features.h"
#include "model/core/project_properties.h"
#include "models/fixture_model_helper_model.h"

#include <memory>
#include <vector>

namespace {

bool hasOpenProject()
{
    // The project's properties object serves as the sign that a project is open.
    return static_cast<bool>(Archive::findCommittedObject<ProjectProperties>(0));
}

std::vector<FixtureModelKey> plainKeys(const QList<GlobalFixtureModelKey>& keys)
{
    std::vector<FixtureModelKey> result;
    for (const GlobalFixtureModelKey& key : keys) {
        // Entries without a plain key are dropped, so a result shorter than its input tells
        // canFinish that some were there.
        if (key.isKey())
            result.push_back(key.key());
    }
    return result;
}

} // namespace

FixtureModelHelper::FixtureModelHelper(const Sources& sources, QWidget* parent)
    : HelperWidget(parent), m_undo(sources.undo), m_commands(sources.commands)
{
    setObjectName(QStringLiteral("fixtureModelHelper"));
    const bool open = hasOpenProject();
    // Without the project's features nothing optional (DALI) is offered.
    static const GuiFeatures noFeatures;
    const auto features = Archive::findCommittedObject<GuiFeatures>(2);
    m_module = new FixtureModelHelperModule(*this, sources.library, true, features ? *features : noFeatures);
    // Loaded before the selection page is shown, so that it opens with the project's own types.
    if (open)
        m_module->selection().loadFromProject();
    retranslate();
    m_module->showSelectionPage();
}

FixtureModelHelper::~FixtureModelHelper() = default;

void FixtureModelHelper::retranslate()
{
    setWindowTitle(tr("Configure the fixture library"));
    setTitle(tr("Configure the fixture library"));
    HelperWidget::retranslate();
}

bool FixtureModelHelper::start()
{
    return hasOpenProject();
}

bool FixtureModelHelper::canFinish()
{
    const FixtureModelHelperModel& selection = m_module->selection();
    const QList<GlobalFixtureModelKey> added = selection.keysWithFlags(FixtureModelHelperModel::Added);
    const std::vector<FixtureModelKey> add = plainKeys(added);
    const std::vector<FixtureModelKey> remove = plainKeys(selection.keysWithFlags(FixtureModelHelperModel::Removed));
    // Custom types named only by their UUID have no key the project could take.
    if (add.size() != std::size_t(added.size())) {
        showNotice(tr("Custom fixture types cannot be added here"),
                   tr("Custom fixture types are added to the project when they are placed. Deselect them to "
                      "finish."),
                   tr("OK"));
        return false;
    }
    // Comes after the check for UUID-only types: with only such a type added, both lists are empty
    // and the helper would close without a word.
    if (add.empty() && remove.empty())
        return true;
    auto command = std::make_unique<AddAndRemoveFixtureModelsCommand>(add, remove, m_module->library(), m_commands);
    // The result of the push decides whether the helper may finish.
    return m_undo.push(command);
}

bool FixtureModelHelper::canCancel()
{
    const FixtureModelHelperModel& selection = m_module->selection();
    // A custom fixture counts as an edit even when it was deselected again, because it is still in
    // the library.
    const bool edited = !selection.keysWithFlags(FixtureModelHelperModel::Added).isEmpty()
                        || !selection.keysWithFlags(FixtureModelHelperModel::Removed).isEmpty()
                        || !m_module->madeCustomFixtureNames().isEmpty();
    if (edited && !confirmDiscardChanges())
        return false;
    // Reached only when nothing was edited or the user agreed; in the first case there is nothing
    // to remove.
    m_module->discardMadeCustomFixtures();
    return true;
}

QString FixtureModelHelper::discardQuestionText() const
{
    const QStringList made = m_module->madeCustomFixtureNames();
    if (made.isEmpty())
        return HelperWidget::discardQuestionText();
    return tr("The custom fixtures made here are removed from your fixture library too: %1. This cannot be undone.")
        .arg(made.join(QStringLiteral(", ")));
}
