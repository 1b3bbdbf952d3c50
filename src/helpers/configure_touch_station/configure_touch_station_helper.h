#pragma once

// "Configure Device Interface": sets up the interface of touch stations step
// by step - the theme (a carousel of the installed themes), the skin or the
// skins linked to the tags of a tag set, the fixture and project pages, and
// the station settings (wake on proximity, access code, settings shortcut,
// how tag sets are shown). The checkpoints Theme, Skin, Pages, Project and
// Settings lead through it; selected stations open on the pages step.
//
// Started on selected stations, or for a new station of a station model
// placed on the plan, which the helper creates when it starts (the first
// installed theme with its first skin, or none) and which Cancel removes
// again, after "Discard all changes made?" saying that the device goes too.
// Everything is held by the theme coordinator, the page coordinator and the
// station property model until Finish on the settings step writes theme,
// then pages, then settings; the helper's undo manager makes all of it, the
// new station included, one undo step.

#include "commands/command_services.h"
#include "helpers/configure_touch_station/touch_station_helper_context.h"
#include "helpers/helper_widget.h"
#include "model/core/space_location.h"
#include "pellin_core/id_set.h"

#include <QUuid>

#include <cstdint>
#include <memory>

class AvailableSkinsWidget;
class DialogService;
class PageModelCoordinator;
class QLineEdit;
class SelectSkinForTagPage;
class SelectTagsetPage;
class SelectThemePage;
class SetDefaultSkinPage;
class SetSkinMainPage;
class StationSettingsPage;
class SwitchControl;
class TagSettingsPage;
class WelcomeOptionsPage;
class ThemeModelCoordinator;
class TouchStationPropertyModel;
class ConfigureFixturePagesPage;
class RenameProjectPagesPage;
class SelectProjectPagesPage;
class UndoFramework;
class VeskoSelectionManager;

class ConfigureTouchStationHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId
    {
        SelectThemePageId = 0,
        SetSkinMainPageId = 1,
        ConfigureFixturePagesPageId = 2,
        SelectProjectPagesPageId = 3,
        WelcomeOptionsPageId = 4,
        TagSettingsPageId = 5,
        RenameProjectPagesPageId = 6,
        StationSettingsPageId = 7,
        SelectTagsetPageId = 8,
        SetDefaultSkinPageId = 9,
        SelectSkinForTagPageId = 10,
    };

    // The undo framework that takes the helper's edits with what its
    // commands are handed, and the selection a new station is chosen in and
    // Cancel clears; all outlive the helper.
    struct Services
    {
        UndoFramework& undo;
        VeskoSelectionManager& selection;
        CommandServices commands;
    };

    // The selected stations.
    ConfigureTouchStationHelper(const Pellin::Bitvector& stations, const Services& services,
                                const TouchStationHelperContext& context, QWidget* parent = nullptr);
    // A new station of the model at the location.
    ConfigureTouchStationHelper(const QUuid& modelKey, const SpaceLocation& location, const Services& services,
                                const TouchStationHelperContext& context, QWidget* parent = nullptr);
    ~ConfigureTouchStationHelper() override;

    // Creates the new station, the models and the pages; false when the
    // station could not be created or there is no station to configure.
    bool start() override;
    void defaultNext(HelperPageId id) override;
    // Writes everything on the settings step; false keeps the helper open.
    bool canFinish() override;
    // Asks "Discard all changes made?" when something was edited (held by
    // the coordinators and the property model until Finish, or the station
    // placed for this run); Discard reverts everything, the new station
    // included.
    bool canCancel() override;
    bool hasEdits() const override;
    QString discardQuestionText() const override;
    void retranslate() override;

    bool isNewStationMode() const { return !m_modelKey.isNull(); }
    const Pellin::Bitvector& stations() const { return m_stations; }
    // The station start created; -1 for selected stations.
    std::int64_t createdStation() const { return m_created; }

    TouchStationPropertyModel* model() const { return m_model; }
    ThemeModelCoordinator* themeCoordinator() const { return m_themes; }
    PageModelCoordinator* pageCoordinator() const { return m_pages; }
    SelectThemePage* selectThemePage() const { return m_selectTheme; }
    ConfigureFixturePagesPage* configureFixturePagesPage() const { return m_fixturePages; }
    SelectProjectPagesPage* selectProjectPagesPage() const { return m_projectPages; }
    RenameProjectPagesPage* renameProjectPagesPage() const { return m_renamePages; }
    SetSkinMainPage* setSkinMainPage() const { return m_setSkin; }
    SelectTagsetPage* selectTagsetPage() const { return m_selectTagset; }
    SetDefaultSkinPage* setDefaultSkinPage() const { return m_setDefaultSkin; }
    SelectSkinForTagPage* selectSkinForTagPage() const { return m_skinForTag; }

    StationSettingsPage* stationSettingsPage() const { return m_settings; }
    WelcomeOptionsPage* welcomeOptionsPage() const { return m_welcome; }
    TagSettingsPage* tagSettingsPage() const { return m_tagSettings; }
    SwitchControl* wakeOnProximity() const;
    SwitchControl* accessCodeRequired() const;
    QLineEdit* accessCode() const;
    SwitchControl* settingsShortcut() const;

protected:
    // Backspace and Delete go to the focused field, never to the
    // application's shortcuts that delete the selected objects.
    bool event(QEvent* event) override;

private:
    std::int64_t createNewStation();
    void createPages();
    void initialiseCheckpoints();
    void createSelectThemePage();
    void createSetSkinMainPage();
    void createConfigureFixturePagesPage();
    void createSelectProjectPages();
    void createWelcomeOptionsPage();
    void createTagSettingsPage();
    void createRenameProjectPagesPage();
    void createStationSettingsPage();
    void createSelectTagsetPage();
    void createSetDefaultSkinPage();
    void createSelectSkinForTagPage();
    // A side page whose Finish and Cancel return to the project pages step.
    // Finish and Cancel of a side page lead back to the project pages.
    void addSidePage(HelperPageId id, HelperPage& page);
    void setPageButtons(HelperPage& page, HelperNavigationMask buttons, bool sidePage);
    bool finishSettings();

    Services m_services;
    TouchStationHelperContext m_context;
    QUuid m_modelKey;
    SpaceLocation m_location;
    Pellin::Bitvector m_stations;
    std::int64_t m_created = -1;
    TouchStationPropertyModel* m_model = nullptr;
    ThemeModelCoordinator* m_themes = nullptr;
    PageModelCoordinator* m_pages = nullptr;
    SelectThemePage* m_selectTheme = nullptr;
    ConfigureFixturePagesPage* m_fixturePages = nullptr;
    SelectProjectPagesPage* m_projectPages = nullptr;
    RenameProjectPagesPage* m_renamePages = nullptr;
    SetSkinMainPage* m_setSkin = nullptr;
    SelectTagsetPage* m_selectTagset = nullptr;
    SetDefaultSkinPage* m_setDefaultSkin = nullptr;
    SelectSkinForTagPage* m_skinForTag = nullptr;
    StationSettingsPage* m_settings = nullptr;
    WelcomeOptionsPage* m_welcome = nullptr;
    TagSettingsPage* m_tagSettings = nullptr;
    // The real file dialogs, when the context brings none.
    std::unique_ptr<DialogService> m_ownDialogs;
};
