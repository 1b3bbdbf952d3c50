/*
 * Builds and steers the steps that configure one or more touch stations. start() settles which
 * stations are meant, then creates the property model, the two coordinators and the pages, which
 * are handed references to them. Signals and handlers of the pages put each choice into a
 * coordinator and switch to another page, while defaultNext() does the same for steps without a
 * Next handler of their own. The chosen values stay in those shared objects until canFinish() lets
 * finishSettings() write them. Only the creation of a new station goes to the undo framework
 * earlier, during start().
 */
#include "helpers/configure_touch_station/configure_touch_station_helper.h"

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "archive/typed_access.h"
#include "commands/create_station_command.h"
#include "helpers/configure_touch_station/available_skins_widget.h"
#include "helpers/configure_touch_station/configure_fixture_pages_page.h"
#include "helpers/configure_touch_station/page_model_coordinator.h"
#include "helpers/configure_touch_station/rename_project_pages_page.h"
#include "helpers/configure_touch_station/select_project_pages_page.h"
#include "helpers/configure_touch_station/select_skin_for_tag_page.h"
#include "helpers/configure_touch_station/select_tagset_page.h"
#include "helpers/configure_touch_station/select_theme_page.h"
#include "helpers/configure_touch_station/set_default_skin_page.h"
#include "helpers/configure_touch_station/set_skin_main_page.h"
#include "helpers/configure_touch_station/station_settings_page.h"
#include "helpers/configure_touch_station/tag_settings_page.h"
#include "helpers/configure_touch_station/tagged_skins_model.h"
#include "helpers/configure_touch_station/theme_model_coordinator.h"
#include "helpers/configure_touch_station/touch_station_access_code_widget.h"
#include "helpers/configure_touch_station/welcome_options_page.h"
#include "helpers/helper_undo_manager.h"
#include "model/stations/touch_station.h"
#include "models/tag_model.h"
#include "pellin_widgets/app/dialog_service.h"
#include "pellin_widgets/selection/selection_manager.h"
#include "property_models/touch_station_property_model.h"
#include "style/switch_control.h"
#include "touch/theme_library_model.h"
#include "widgets/password_widget.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <memory>

namespace {

// A lower bound for the sets made by oneStation(), not a limit on station ids.
constexpr std::size_t StationSetSize = 100;

// The set is sized before the bit is set, because the bit's position must exist. Station 7 gives
// 100 bits, station 250 gives 251. The id is widened before 1 is added, so the sum is not computed
// in 32 bits.
Pellin::Bitvector oneStation(std::uint32_t stationId)
{
    Pellin::Bitvector set(std::max<std::size_t>(StationSetSize, std::size_t(stationId) + 1));
    set.set(stationId);
    return set;
}

} // namespace

// Only stores what it is given; models and pages do not exist until start(). The call to
// retranslate() runs this class's version, as virtual calls in a constructor do, and at this point
// sets just the titles and the undo text.
ConfigureTouchStationHelper::ConfigureTouchStationHelper(const Pellin::Bitvector& stations, const Services& services,
                                                         const TouchStationHelperContext& context, QWidget* parent)
    : HelperWidget(std::make_unique<HelperUndoManager>(services.undo), parent)
    , m_services(services)
    , m_context(context)
    , m_stations(stations)
{
    setObjectName(QStringLiteral("configureTouchStationHelper"));
    setContentFraction(0.6);
    retranslate();
}

// Delegates with an empty station set and stores the key afterwards. The non-null key is what
// switches isNewStationMode() on. With a null key the helper would count as started on selected
// stations, find none, and start() would return false.
ConfigureTouchStationHelper::ConfigureTouchStationHelper(const QUuid& modelKey, const SpaceLocation& location,
                                                         const Services& services,
                                                         const TouchStationHelperContext& context, QWidget* parent)
    : ConfigureTouchStationHelper(Pellin::Bitvector(), services, context, parent)
{
    m_modelKey = modelKey;
    m_location = location;
}

// Defined here and not in the header, because destroying the std::unique_ptr of DialogService
// needs the complete type, which the header only declares.
ConfigureTouchStationHelper::~ConfigureTouchStationHelper() = default;

void ConfigureTouchStationHelper::retranslate()
{
    HelperWidget::retranslate();
    // The title has to be set before the next lines read it back for the window and for the name
    // of the undo step.
    setTitle(tr("Configure Device Interface"));
    setWindowTitle(title());
    if (undoManager())
        undoManager()->text = title();
}

bool ConfigureTouchStationHelper::event(QEvent* event)
{
    // Qt sends ShortcutOverride before it matches a key against the shortcuts. Accepting it makes
    // the key arrive as an ordinary key press instead. Modifiers are not looked at, so
    // Ctrl+Backspace is claimed as well.
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
            event->accept();
            return true;
        }
    }
    return HelperWidget::event(event);
}

// ---- start ----

bool ConfigureTouchStationHelper::start()
{
    if (isNewStationMode()) {
        // Must come before the models are created, since they take m_stations and it is still
        // empty in this mode.
        const std::int64_t created = createNewStation();
        if (created < 0)
            return false;
        m_created = created;
        const auto id = std::uint32_t(created);
        m_stations = oneStation(id);
        m_services.selection.selectStation(id, SelectionManager::ClearAndSelect);
        // Undoing or redoing the whole helper selects the station again,
        // once it exists.
        undoManager()->afterHook = [&selection = m_services.selection, id](const Archive::EditUndoData&) {
            // The hook runs for undo as well as redo. After an undo the station is gone, and the
            // lookup keeps its id from being selected. The lambda captures the selection manager
            // and the id but not the helper, so it does not need the helper to be alive.
            if (Archive::findObject<TouchStation>(Archive::ObjectId(id)))
                selection.selectStation(id, SelectionManager::Select);
        };
    } else if (m_stations.none()) {
        return false;
    }
    // The order counts: the theme coordinator takes a reference to the property model, and the
    // pages take references to all three objects. Each has the helper as its QObject parent and is
    // deleted with it.
    m_model = new TouchStationPropertyModel(m_stations, m_services.undo, this);
    m_themes = new ThemeModelCoordinator(m_stations, *m_model, m_context, m_services.undo, this);
    m_pages = new PageModelCoordinator(m_stations, this);
    m_pages->setProjectModels(m_context.spaceModel, m_context.tags);
    createPages();
    // Needs the pages to exist, because every checkpoint looks its page up by id.
    initialiseCheckpoints();
    if (!isNewStationMode())
        goToCheckpoint(page(ConfigureFixturePagesPageId));
    return true;
}

// Returns 64 bits so that -1 stays distinct from each 32-bit station id. The value 0xFFFFFFFF
// stands for no station and is turned into -1 too.
std::int64_t ConfigureTouchStationHelper::createNewStation()
{
    // Recorded by the helper's undo manager like every other edit: Cancel
    // removes the station and its remote device again.
    auto command =
        std::make_unique<CreateStationCommand>(m_modelKey, m_location, m_services.commands, m_context.creation);
    // push() is handed the unique_ptr itself, so the new id is read through this plain pointer
    // afterwards.
    CreateStationCommand* creating = command.get();
    creating->setFailureText(tr("Error creating new device"));
    // The id is looked at only after a successful push; a failed push already ends the test.
    if (!m_services.undo.push(command) || creating->stationId() == 0xFFFFFFFFu)
        return -1;
    return creating->stationId();
}

// ---- pages ----

void ConfigureTouchStationHelper::setPageButtons(HelperPage& page, HelperNavigationMask buttons, bool sidePage)
{
    // The mask replaces the page's buttons, while the flag is added to those the page already has.
    // Passing false for sidePage leaves the flags as they are and does not clear the lock.
    page.setButtonMask(buttons);
    if (sidePage)
        page.flags |= HelperPageFlag::LockCheckpoints;
}

void ConfigureTouchStationHelper::createPages()
{
    // Two of these calls depend on earlier ones: the rename page reads the templates of the
    // project pages step, and the settings page reads the page model of the fixture pages step.
    // Creating either before its source would dereference a null pointer.
    createSelectThemePage();
    createSetSkinMainPage();
    createConfigureFixturePagesPage();
    createSelectProjectPages();
    createRenameProjectPagesPage();
    createWelcomeOptionsPage();
    createTagSettingsPage();
    createStationSettingsPage();
    createSelectTagsetPage();
    createSetDefaultSkinPage();
    createSelectSkinForTagPage();
}

void ConfigureTouchStationHelper::initialiseCheckpoints()
{
    // The texts are translated when the checkpoint asks for them, so they follow a change of
    // language. QT_TR_NOOP only marks them for extraction. The lambdas keep bare pointers, which
    // is fine for string literals but would not be for temporary text.
    const auto checkpoint = [this](HelperPageId id, const char* title, const char* description) {
        return HelperCheckpoint{page(id), [title] { return tr(title); }, [description] { return tr(description); }};
    };
    // Five of the eleven pages get a checkpoint. The other six are side pages, opened from the
    // Skin or the Project step.
    setCheckpoints({
        checkpoint(SelectThemePageId, QT_TR_NOOP("Theme"), QT_TR_NOOP("Select page layout")),
        checkpoint(SetSkinMainPageId, QT_TR_NOOP("Skin"), QT_TR_NOOP("Select appearance")),
        checkpoint(ConfigureFixturePagesPageId, QT_TR_NOOP("Pages"), QT_TR_NOOP("Enable fixture pages and controls")),
        checkpoint(SelectProjectPagesPageId, QT_TR_NOOP("Project"), QT_TR_NOOP("Enable additional pages")),
        checkpoint(StationSettingsPageId, QT_TR_NOOP("Settings"), QT_TR_NOOP("Configure interface")),
    });
}

void ConfigureTouchStationHelper::createSelectThemePage()
{
    m_selectTheme = new SelectThemePage(*this, *m_themes);
    addPage(SelectThemePageId, m_selectTheme);
    setPageButtons(*m_selectTheme, HelperNavigation::Next | HelperNavigation::Cancel, false);
}

void ConfigureTouchStationHelper::createSetSkinMainPage()
{
    m_setSkin = new SetSkinMainPage(*this, *m_themes);
    addPage(SetSkinMainPageId, m_setSkin);
    setPageButtons(*m_setSkin, HelperNavigation::Back | HelperNavigation::Next | HelperNavigation::Cancel, false);
    connect(m_setSkin, &SetSkinMainPage::tagPressed, this, [this](const QModelIndex& index) {
        // The tag is stored before the page opens, and the Finish handler of that page reads it
        // back through currentTag().
        m_themes->setCurrentTag(index.data(TagModel::ObjectIdRole).toUInt());
        goToPage(SelectSkinForTagPageId);
    });
    connect(m_setSkin, &SetSkinMainPage::stateChangeRequested, this, [this](SetSkinMainPage::PageState state) {
        // Going back to one skin clears the tag set with the id 0xFFFFFFFF and stays on this page.
        // Linking skins to tags changes nothing yet: the tag set is stored once one is pressed on
        // the next page, which then leads on to the default skin.
        if (state == SetSkinMainPage::OneSkin)
            m_themes->setSkinTagSet(0xFFFFFFFFu);
        else if (state == SetSkinMainPage::SkinsLinkedToTags)
            goToPage(SelectTagsetPageId);
    });
    connect(m_setSkin, &SetSkinMainPage::defaultSkinChangeRequested, this,
            [this] { goToPage(SetDefaultSkinPageId); });
}

void ConfigureTouchStationHelper::createConfigureFixturePagesPage()
{
    m_fixturePages =
        new ConfigureFixturePagesPage(*this, *m_pages, m_services.undo, m_context.spaces, m_context.spaceGroups);
    addPage(ConfigureFixturePagesPageId, m_fixturePages);
    setPageButtons(*m_fixturePages, HelperNavigation::Back | HelperNavigation::Next | HelperNavigation::Cancel, false);
}

void ConfigureTouchStationHelper::createSelectProjectPages()
{
    m_projectPages = new SelectProjectPagesPage(*this, *m_pages);
    addPage(SelectProjectPagesPageId, m_projectPages);
    setPageButtons(*m_projectPages, HelperNavigation::Back | HelperNavigation::Next | HelperNavigation::Cancel, false);
    // This step brings its own Next handler, which is why defaultNext() has no case for it.
    m_projectPages->setNextHandler([this] { goToPage(StationSettingsPageId); });
    connect(m_projectPages, &SelectProjectPagesPage::renamePagesRequested, this,
            [this] { goToPage(RenameProjectPagesPageId); });
    connect(m_projectPages, &SelectProjectPagesPage::pageSettingsRequested, this, [this](Touch::PageTemplateType type) {
        if (type == Touch::PageTemplateType::Welcome)
            goToPage(WelcomeOptionsPageId);
        else if (type == Touch::PageTemplateType::Tags)
            goToPage(TagSettingsPageId);
    });
}

void ConfigureTouchStationHelper::addSidePage(HelperPageId id, HelperPage& page)
{
    addPage(id, &page);
    setPageButtons(page, HelperNavigation::Finish | HelperNavigation::Cancel, true);
    // One handler serves both buttons. It only goes back and neither applies nor reverts anything
    // itself.
    const auto backToProjectPages = [this] {
        goBackToPage(SelectProjectPagesPageId);
        return false;
    };
    page.setFinishHandler(backToProjectPages);
    page.setCancelHandler(backToProjectPages);
}

void ConfigureTouchStationHelper::createWelcomeOptionsPage()
{
    DialogService* dialogs = m_context.dialogs;
    // The page takes a reference, so a null pointer from the context has to be replaced before the
    // page is built.
    if (!dialogs) {
        m_ownDialogs = std::make_unique<DialogService>();
        dialogs = m_ownDialogs.get();
    }
    m_welcome = new WelcomeOptionsPage(*this, *m_pages, *m_model, *dialogs);
    addSidePage(WelcomeOptionsPageId, *m_welcome);
}

void ConfigureTouchStationHelper::createTagSettingsPage()
{
    m_tagSettings = new TagSettingsPage(*this, *m_model, *m_pages->checkableTagSetModel());
    addSidePage(TagSettingsPageId, *m_tagSettings);
}

void ConfigureTouchStationHelper::createRenameProjectPagesPage()
{
    m_renamePages = new RenameProjectPagesPage(*this, m_projectPages->templates());
    addSidePage(RenameProjectPagesPageId, *m_renamePages);
}

void ConfigureTouchStationHelper::createStationSettingsPage()
{
    m_settings = new StationSettingsPage(*this, *m_model, *m_pages, m_fixturePages->pageModel());
    addPage(StationSettingsPageId, m_settings);
    // The last step has Finish in place of Next, and canFinish() accepts no other page.
    setPageButtons(*m_settings, HelperNavigation::Back | HelperNavigation::Finish | HelperNavigation::Cancel, false);
}

// Like the three accessors below, returns null until the settings page has been created.
SwitchControl* ConfigureTouchStationHelper::wakeOnProximity() const
{
    return m_settings ? m_settings->wakeSwitch() : nullptr;
}

SwitchControl* ConfigureTouchStationHelper::accessCodeRequired() const
{
    return m_settings ? m_settings->accessCode()->requiredSwitch() : nullptr;
}

QLineEdit* ConfigureTouchStationHelper::accessCode() const
{
    return m_settings ? m_settings->accessCode()->codeField()->lineEdit() : nullptr;
}

SwitchControl* ConfigureTouchStationHelper::settingsShortcut() const
{
    return m_settings ? m_settings->shortcutSwitch() : nullptr;
}

void ConfigureTouchStationHelper::createSelectTagsetPage()
{
    m_selectTagset = new SelectTagsetPage(*this, *m_themes);
    addPage(SelectTagsetPageId, m_selectTagset);
    // There is no Finish button because pressing a tag set is the choice itself and moves on at
    // once.
    setPageButtons(*m_selectTagset, HelperNavigation::Back | HelperNavigation::Cancel, true);
    connect(m_selectTagset, &SelectTagsetPage::tagSetPressed, this, [this](std::uint32_t tagSetId) {
        m_themes->setSkinTagSet(tagSetId);
        goToPage(SetDefaultSkinPageId);
    });
}

void ConfigureTouchStationHelper::createSetDefaultSkinPage()
{
    m_setDefaultSkin = new SetDefaultSkinPage(*this, *m_themes);
    addPage(SetDefaultSkinPageId, m_setDefaultSkin);
    setPageButtons(*m_setDefaultSkin, HelperNavigation::Back | HelperNavigation::Finish | HelperNavigation::Cancel,
                   true);
    // The page is reached after choosing a tag set and also straight from the Skin step; Finish
    // returns to the Skin step in both cases. The skin goes to the theme coordinator, not yet to
    // the stations.
    m_setDefaultSkin->setFinishHandler([this] {
        m_themes->setDefaultSkin(m_setDefaultSkin->skins()->currentSkinId());
        goBackToPage(SetSkinMainPageId);
        return false;
    });
}

void ConfigureTouchStationHelper::createSelectSkinForTagPage()
{
    m_skinForTag = new SelectSkinForTagPage(*this, *m_themes);
    addPage(SelectSkinForTagPageId, m_skinForTag);
    setPageButtons(*m_skinForTag, HelperNavigation::Back | HelperNavigation::Finish | HelperNavigation::Cancel, true);
    m_skinForTag->setFinishHandler([this] {
        const Touch::SkinId skin = m_skinForTag->skins()->currentSkinId();
        // Without a selected skin the tag keeps the link it had, and the helper still returns to
        // the Skin step.
        if (skin != Touch::NoSkin)
            m_themes->taggedSkins().setSkinForTag(m_themes->currentTag(), skin);
        goBackToPage(SetSkinMainPageId);
        return false;
    });
}

// ---- navigation ----

void ConfigureTouchStationHelper::defaultNext(HelperPageId id)
{
    switch (id) {
    case SelectThemePageId: {
        const QModelIndex theme = m_selectTheme->currentIndex();
        const QVariant key = theme.data(ThemeLibraryModel::ThemeKeyRole);
        // With no current theme, or a key that is not a QUuid, the theme set before is kept and
        // the step still moves on.
        if (theme.isValid() && key.canConvert<QUuid>())
            m_themes->setThemeId(key.toUuid());
        goToPage(SetSkinMainPageId);
        break;
    }
    case SetSkinMainPageId:
        // Only with a single skin is this page's selection the default skin. With skins linked to
        // tags the default comes from its own page and must not be overwritten here.
        if (m_setSkin->state() == SetSkinMainPage::OneSkin)
            m_themes->setDefaultSkin(m_setSkin->skins()->currentSkinId());
        // Runs on every Next from this step, also after returning from a later one, and before the
        // pages step is shown.
        m_pages->revertCurrentPages();
        goToPage(ConfigureFixturePagesPageId);
        break;
    case ConfigureFixturePagesPageId: goToPage(SelectProjectPagesPageId); break;
    default: break;
    }
}

bool ConfigureTouchStationHelper::canCancel()
{
    // The base class goes first: if it refuses, the selection must stay as it is because the run
    // continues.
    if (!HelperWidget::canCancel())
        return false;
    // The station placed for this run goes with the run: the panel must not
    // go on showing it (an empty name) once it is gone.
    if (isNewStationMode() && m_stations.any())
        m_services.selection.selectStation(std::uint32_t(m_stations.find_first()), SelectionManager::Deselect);
    return true;
}

bool ConfigureTouchStationHelper::hasEdits() const
{
    // The edits of existing stations are on no undo stack until Finish.
    return HelperWidget::hasEdits() || (m_themes && m_themes->isEdited()) || (m_pages && m_pages->isEdited())
           || (m_model && m_model->hasStagedValues());
}

QString ConfigureTouchStationHelper::discardQuestionText() const
{
    // The extra warning is given only if a station was really created, not merely because the
    // helper is in new-station mode.
    if (isNewStationMode() && m_created >= 0)
        return tr("The device just placed on the plan is removed with them. This cannot be undone.");
    return HelperWidget::discardQuestionText();
}

// ---- settings and finish ----

bool ConfigureTouchStationHelper::finishSettings()
{
    // A code still being typed is handed on first; an incomplete page (a
    // required code that is not 4 to 8 digits) writes nothing.
    m_settings->writePending();
    if (!m_settings->isComplete())
        return false;
    // A failure stops the writes that follow it. If the theme cannot be applied, the pages are not
    // written and the staged settings are not committed. The commit comes last, when nothing after
    // it can fail.
    if (!m_themes->apply())
        return false;
    // A failed page write is reported by the coordinator; the helper stays
    // open rather than committing a half-written configuration.
    if (!m_pages->applyToStations())
        return false;
    m_model->commit();
    return true;
}

bool ConfigureTouchStationHelper::canFinish()
{
    const HelperPage* current = getCurrentPage();
    // The comparison is between optionals, so a page without an id compares unequal instead of
    // passing for some step.
    if (!current || pageId(current) != std::optional<HelperPageId>(StationSettingsPageId))
        return false;
    return finishSettings();
}
