#pragma once

// The painter panel, shown in the add action's popover: the first page is a
// column of cards (scenes, media, fixtures, space, groups, devices); most
// open a page of their own with a Back card at its top (the fixture
// library, the devices with the station models and the remote-device
// library, the scene library, the group actions), "Space" switches the plan
// into space drawing, and "Media" imports files chosen in a file dialog as
// one undo step. Every page change ends any painter mode of the plan. The
// panel follows the editing context (a context whose page is not shown
// returns it to the cards) and the GUI features (hidden cards; any change
// returns it to the cards). From the keyboard the focus starts on a page's
// first entry, Up and Down move it between the entries (and through a
// list's rows), Return chooses, and Escape on a page goes back to the cards.
// A row chosen with a click or a key closes the popover: the plan then takes
// the keys that place it, and the next click on the plan lands on the plan,
// never on a card the popover held there.

#include "appengine/services/gui_feature_listener.h"
#include "commands/command_services.h"
#include "pellin_widgets/translatable_widget.h"

#include <QStringList>
#include <QUuid>
#include <QWidget>

#include <cstdint>
#include <functional>

class CardButton;
class DialogService;
class FixtureLibraryWidget;
class FixturePainter;
class QAbstractItemModel;
class QAbstractState;
class QAction;
class QKeyEvent;
class QListView;
class QShowEvent;
class QStackedWidget;
class QToolButton;
class RemoteDeviceLibraryWidget;
class SceneLibraryWidget;
class ScenePainter;
class StateAction;
class StationLibraryWidget;
class StationPainter;
class UndoFramework;
class VersionedSettings;
class VeskoContextManager;
class VeskoStateMachine;
enum class VeskoContext : std::uint8_t;

class PainterWidget : public TranslatableWidget<QWidget, Ui::NoForm>, public GuiFeatureListener
{
    Q_OBJECT

public:
    enum Page : int { ButtonsPage = 0, FixturesPage = 1, DevicesPage = 2, ScenesPage = 3, GroupsPage = 4 };
    // Where the media import dialog starts.
    static constexpr const char* LastMediaKey = "File/LastMedia";

    // What the pages use beyond the services; each may be null or empty.
    struct Parts
    {
        ScenePainter* scenePainter = nullptr;
        // The fixture library page: the painter its cards arm and the
        // project's fixture models they list.
        FixturePainter* fixturePainter = nullptr;
        QAbstractItemModel* fixtureModels = nullptr;
        DialogService* dialogs = nullptr;
        // Where the media import remembers its folder; null: nowhere.
        VersionedSettings* settings = nullptr;
        // "Configure fixture library..." beside the fixtures page's Back card.
        QAction* configureFixtureLibrary = nullptr;
        // The groups page's cards.
        QAction* createEmptyGroup = nullptr;
        QAction* createGroupFromSelection = nullptr;
        // Leaves the station painter.
        std::function<void()> endStationPlacement;
        // The devices page's station library: the painter its cards arm
        // and the station models they list (key under Qt::UserRole + 1).
        StationPainter* stationPainter = nullptr;
        QAbstractItemModel* stationModels = nullptr;
    };

    // The undo framework that takes the imported media clips with what its
    // commands are handed, the modes the painters leave by, the context the
    // pages follow and the features that show them; all outlive the panel.
    struct Services
    {
        UndoFramework& undo;
        CommandServices commands;
        VeskoStateMachine& modes;
        VeskoContextManager& contexts;
        GuiFeaturesManager& features;
    };

    PainterWidget(const Services& services, const Parts& parts, QWidget* parent = nullptr);
    ~PainterWidget() override;

    void retranslate() override;
    void onWatchedFeaturesChanged() override;

    // A project is shown: the lists start at their tops.
    void onProjectShown();

    // The space-painting card: checking it enters the machine's space
    // painter (with the spaces context set first), unchecking it leaves;
    // it follows the state either way.
    void setSpacePainterState(QAbstractState* spacePainter);
    StateAction* spacePainterAction() const { return m_spacePainterAction; }
    // The "Space" card of the buttons page.
    QToolButton* spacePainterButton() const;

    // The station library of the devices page; null without a station painter.
    StationLibraryWidget* stationLibrary() const { return m_stationLibrary; }
    QListView* stationModelList() const;

    // The file dialogs of the media import (tests answer through their own).
    void setDialogService(DialogService* dialogs) { m_dialogs = dialogs; }
    // The file patterns of the media import, in the dialog's order.
    static const QStringList& mediaPatterns();

    QStackedWidget* pages() const { return m_pages; }
    int currentPage() const;
    void showPage(Page page);
    // Escape's first meaning: a page goes back to the cards. False on the
    // cards, where Escape closes the popover.
    bool goBack();
    // The card of the buttons page or Back card of a page that triggers the
    // action; null for others.
    CardButton* card(const QAction* action) const;
    QAction* action(const char* name) const;
    SceneLibraryWidget* sceneLibrary() const { return m_sceneLibrary; }
    // Null when no fixture painter was given.
    FixtureLibraryWidget* fixtureLibrary() const { return m_fixtureLibrary; }
    RemoteDeviceLibraryWidget* remoteDeviceLibrary() const { return m_remoteDevices; }

    // The media action: chooses files and pushes their import.
    void importMedia();

signals:
    // A fixture, device or scene type was chosen: the pop-over has closed
    // and the placing goes on on the plan.
    void chosenForThePlan();

protected:
    // Every opening starts at the cards: a page left open the last time
    // would take a click meant for one of them.
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* makeAction(const char* name);
    CardButton* addCard(QWidget* page, QAction* action, bool opensPage);
    QWidget* makePage(Page page);
    QWidget* makeButtonsPage();
    QWidget* makeFixturesPage(const Parts& parts);
    QWidget* makeDevicesPage(const Parts& parts);
    QWidget* makeScenesPage(const Parts& parts);
    QWidget* makeGroupsPage(const Parts& parts);
    void addBackCard(QWidget* page, QLayout* layout);
    void loadIcons();
    void onContextChanged(VeskoContext context);
    // The current page's widgets that take the focus, in focus order.
    QList<QWidget*> entries() const;
    void focusFirstEntry();
    // Up or Down from the focused entry; stays at the ends.
    void moveFocus(bool down);
    void watchKeys(QWidget* entry);

    Services m_services;
    DialogService* m_dialogs = nullptr;
    VersionedSettings* m_settings = nullptr;
    QAction* m_fixtures = nullptr;
    QAction* m_groups = nullptr;
    QAction* m_devices = nullptr;
    QAction* m_scenes = nullptr;
    QAction* m_media = nullptr;
    QAction* m_back = nullptr;
    StateAction* m_spacePainterAction = nullptr;
    CardButton* m_spaceCard = nullptr;
    QStackedWidget* m_pages = nullptr;
    StationLibraryWidget* m_stationLibrary = nullptr;
    SceneLibraryWidget* m_sceneLibrary = nullptr;
    FixtureLibraryWidget* m_fixtureLibrary = nullptr;
    RemoteDeviceLibraryWidget* m_remoteDevices = nullptr;
};
