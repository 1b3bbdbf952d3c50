/*
 * Builds one QAction per row of a constant table and ties it to the launcher slot with the same
 * index. Triggering an action goes through launch(), which looks up the launcher stored at that
 * moment, so launchers can be set or replaced after the actions are already in menus. Texts,
 * descriptions and icons are read from the table by static functions; retranslate() and
 * updateIcons() push them into the actions again. Feature reports arrive in
 * onWatchedFeaturesChanged(), which changes visibility and nothing else. The row index is the key
 * shared by the table, the actions and the launchers.
 */
#include "helpers/helper_launch_actions.h"

#include "model/core/gui_feature_ids.h"
#include "style/action_text.h"
#include "style/icons.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>

namespace {

// One row of the table below. Rows are found by position, so their order has to match the Helper
// enumeration: a row moved without its enumerator would give an action another row's text, icon
// and object name.
struct LaunchRow
{
    // Null text, as in the ConfigureGuiFeatures row, comes out of translated() as an empty string.
    const char* text;
    const char* description;
    // Null means no icon: iconName() turns it into an empty name and icon() into a null QIcon.
    const char* icon;
    // Not translated; set once at construction, so the action can be found by the same name in any
    // language.
    const char* objectName;
    int taggingContext;
};

// Texts are marked here and translated in the context "HelperLaunchActions".
constexpr LaunchRow launchRows[HelperLaunchActions::HelperCount] = {
    {QT_TRANSLATE_NOOP("HelperLaunchActions", "Configure..."),
     QT_TRANSLATE_NOOP("HelperLaunchActions", "Modify canvas properties and settings"), "settings",
     "configureCanvasAction", HelperLaunchActions::NoTaggingContext},
    {QT_TRANSLATE_NOOP("HelperLaunchActions", "Configure fixture library..."),
     QT_TRANSLATE_NOOP("HelperLaunchActions", "Add or remove fixture types used in the project"),
     "configure_fixture_models", "configureFixtureModelsAction", HelperLaunchActions::NoTaggingContext},
    {nullptr, nullptr, nullptr, "configureGuiFeaturesAction", HelperLaunchActions::NoTaggingContext},
    {QT_TRANSLATE_NOOP("HelperLaunchActions", "Configure Interactions..."),
     QT_TRANSLATE_NOOP("HelperLaunchActions",
                       "Manage controller responses to inputs and messages with other hardware and systems"),
     "configure_interactions", "configureInteractionsAction", HelperLaunchActions::NoTaggingContext},
    {QT_TRANSLATE_NOOP("HelperLaunchActions", "Configure outputs"),
     QT_TRANSLATE_NOOP("HelperLaunchActions", "Select which lighting protocols to output"), "settings",
     "configureOutputsAction", HelperLaunchActions::NoTaggingContext},
    {QT_TRANSLATE_NOOP("HelperLaunchActions", "Configure Tags..."),
     QT_TRANSLATE_NOOP("HelperLaunchActions", "Add and modify tags to initiate lighting changes"), "configure_tags",
     "configureTagsAction", HelperLaunchActions::NoTaggingContext},
    {QT_TRANSLATE_NOOP("HelperLaunchActions", "Edit Project Properties..."), nullptr, nullptr,
     "editProjectPropertiesAction", HelperLaunchActions::NoTaggingContext},
    {QT_TRANSLATE_NOOP("HelperLaunchActions", "Configure Schedule..."),
     QT_TRANSLATE_NOOP("HelperLaunchActions", "Set the project schedule in a calendar view"), "configure_schedule",
     "configureScheduleAction", HelperLaunchActions::NoTaggingContext},
    {QT_TRANSLATE_NOOP("HelperLaunchActions", "Set Location..."),
     QT_TRANSLATE_NOOP("HelperLaunchActions",
                       "Set the installation location used to calculate local time, sunrise and sunset"),
     "set_location", "setLocationAction", HelperLaunchActions::NoTaggingContext},
    {QT_TRANSLATE_NOOP("HelperLaunchActions", "Tag Scenes..."),
     QT_TRANSLATE_NOOP("HelperLaunchActions", "Apply tags to scenes"), "tag", "tagScenesOfSceneAction", 48},
    {QT_TRANSLATE_NOOP("HelperLaunchActions", "Tag Scenes..."),
     QT_TRANSLATE_NOOP("HelperLaunchActions", "Apply tags to scenes"), "tag", "tagScenesOfSpaceAction", 45},
    {QT_TRANSLATE_NOOP("HelperLaunchActions", "Tag Scenes..."),
     QT_TRANSLATE_NOOP("HelperLaunchActions", "Apply tags to scenes"), "tag", "tagScenesAction", -1},
    {QT_TRANSLATE_NOOP("HelperLaunchActions", "Configure Integration..."), nullptr, nullptr,
     "configureIntegrationsAction", HelperLaunchActions::NoTaggingContext},
};

// The bounds check the public functions rely on. With 13 rows, 0 to 12 give a row, while -1 and 13
// give null.
const LaunchRow* row(int index)
{
    return index >= 0 && index < HelperLaunchActions::HelperCount ? &launchRows[index] : nullptr;
}

// The lookup happens at call time, so the result follows the translators installed then. The
// context must equal the one in the QT_TRANSLATE_NOOP marks, or the lookup misses and returns the
// source text.
QString translated(const char* text)
{
    return text ? QCoreApplication::translate("HelperLaunchActions", text) : QString();
}

} // namespace

// The connections capture this but have the application as context, so destroying this object does
// not by itself cut them; they end when the actions, their senders, are destroyed.
HelperLaunchActions::HelperLaunchActions(GuiFeaturesManager& features) : GuiFeatureListener(features)
{
    for (int index = 0; index < HelperCount; ++index) {
        auto action = std::make_unique<QAction>();
        action->setObjectName(QString::fromLatin1(launchRows[index].objectName));
        // The application object is the context: the dialog runs on the GUI
        // thread, whoever holds the action.
        QObject::connect(action.get(), &QAction::triggered, QCoreApplication::instance(),
                         [this, index] { launch(index); });
        m_actions[std::size_t(index)] = std::move(action);
    }
    // Shown by the main window while a project is open; nothing here shows them.
    m_actions[EditProjectProperties]->setVisible(false);
    m_actions[ConfigureIntegrations]->setVisible(false);
    // The same three features that onWatchedFeaturesChanged() asks about, so the two lists belong
    // together. Watching starts after the loop because that function dereferences the actions
    // without a check.
    for (int feature : {GuiFeatureIds::Tags, GuiFeatureIds::Scheduling, GuiFeatureIds::Interactions})
        watchFeature(feature, true);
    // Both calls run over the whole table and need all actions to exist.
    retranslate();
    updateIcons();
}

HelperLaunchActions::~HelperLaunchActions()
{
    // Members are destroyed in reverse order of declaration, which would take m_launchers before
    // m_actions. Resetting the actions here, from 12 down to 0, removes them while the launchers
    // still exist.
    for (int index = HelperCount - 1; index >= 0; --index)
        m_actions[std::size_t(index)].reset();
}

// The action stays owned by this object; callers may place it in menus but must not delete it.
QAction* HelperLaunchActions::action(int index) const
{
    return row(index) ? m_actions[std::size_t(index)].get() : nullptr;
}

// Replaces the launcher the row had before. For an index outside the table the launcher is
// dropped.
void HelperLaunchActions::setLauncher(int index, Launcher launcher)
{
    if (row(index))
        m_launchers[std::size_t(index)] = std::move(launcher);
}

bool HelperLaunchActions::hasLauncher(int index) const
{
    // row() is tested first so that the array is not read with an index outside it.
    return row(index) && bool(m_launchers[std::size_t(index)]);
}

// Does not check the index: it is called from the connections made in the constructor, whose
// indexes run from 0 to 12. A row without a launcher does nothing.
void HelperLaunchActions::launch(int index) const
{
    // A copy: the dialog may replace the launchers while it runs.
    if (const Launcher launcher = m_launchers[std::size_t(index)])
        launcher();
}

// To be called again after a language change, since the actions hold the strings they were last
// given.
void HelperLaunchActions::retranslate()
{
    for (int index = 0; index < HelperCount; ++index)
        setActionText(action(index), text(index), description(index));
}

void HelperLaunchActions::updateIcons()
{
    // A row without an icon name is given a null icon, which also clears one set earlier.
    for (int index = 0; index < HelperCount; ++index)
        action(index)->setIcon(icon(index));
}

QString HelperLaunchActions::text(int index)
{
    const LaunchRow* found = row(index);
    return found ? translated(found->text) : QString();
}

QString HelperLaunchActions::description(int index)
{
    const LaunchRow* found = row(index);
    return found ? translated(found->description) : QString();
}

QString HelperLaunchActions::iconName(int index)
{
    const LaunchRow* found = row(index);
    return found && found->icon ? QString::fromLatin1(found->icon) : QString();
}

QIcon HelperLaunchActions::icon(int index)
{
    const QString name = iconName(index);
    // Covers both an index outside the table and a row without an icon.
    if (name.isEmpty())
        return QIcon();
    // This row asks for the Normal and Disabled modes explicitly. ConfigureOutputs has the same
    // icon name, "settings", but takes the plain overload below.
    if (index == ConfigureCanvas)
        return Icons::loadIcon(name, {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}});
    return Icons::loadIcon(name);
}

// Index 9 gives 48, 10 gives 45, 11 gives -1, and 0 or 13 gives -2. As -1 is a real context,
// compare with NoTaggingContext instead of testing for a negative value.
int HelperLaunchActions::sceneTaggingContext(int index)
{
    const LaunchRow* found = row(index);
    return found ? found->taggingContext : NoTaggingContext;
}

// Works out all three features on any report, so it does not matter which one changed.
void HelperLaunchActions::onWatchedFeaturesChanged()
{
    const bool tags = !isFeatureDisabled(GuiFeatureIds::Tags);
    action(ConfigureTags)->setVisible(tags);
    action(TagScenes)->setVisible(tags);
    // Shown again only by the scene and space properties, from their selection.
    if (!tags) {
        action(TagScenesOfScene)->setVisible(false);
        action(TagScenesOfSpace)->setVisible(false);
    }
    const bool scheduling = !isFeatureDisabled(GuiFeatureIds::Scheduling);
    action(ConfigureSchedule)->setVisible(scheduling);
    action(SetLocation)->setVisible(scheduling);
    action(ConfigureInteractions)->setVisible(!isFeatureDisabled(GuiFeatureIds::Interactions));
}
