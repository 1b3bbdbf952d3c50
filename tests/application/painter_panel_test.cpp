// The painter panel of the running program with its scene library and
// remote-device library: the real engine and main window over an activated
// project, the panel's own cards and lists clicked, real commands on the
// project's undo stack, the file dialog answered through a scripted dialog
// service, and a picture of the panel grabbed from a virtual X display.

#include "appengine/services/gui_features_manager.h"
#include "appengine/services/modes/scene_painter_state.h"
#include "appengine/services/modes/space_painter_state.h"
#include "appengine/services/modes/station_painter_state.h"
#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/fixture_commands_project.h"
#include "application/picture_run.h"
#include "application/virtual_display.h"
#include "archive/typed_access.h"
#include "commands/operation_message_box.h"
#include "editors/scene_editor.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/gui_features.h"
#include "model/core/media_clip.h"
#include "model/core/remote_device.h"
#include "model/programming/scene.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_media/test_media.h"
#include "pellin_widgets/app/dialog_service.h"
#include "pellin_widgets/popover/popover.h"
#include "pellin_widgets/popover_widget_action.h"
#include "pellin_widgets/state_action.h"
#include "plan/scene_painter.h"
#include "plan/scene_type_mime_data.h"
#include "plan/station_painter.h"
#include "programming/timeline_builder.h"
#include "style/abstract_vesko_item_delegate.h"
#include "style/card_button.h"
#include "style/drag_runner.h"
#include "support/temp_dir.h"
#include "touch/station_library_model.h"
#include "touch/station_model_library.h"
#include "widgets/painter_widget.h"
#include "widgets/remote_device_library_widget.h"
#include "widgets/scene/scene_library_proxy_model.h"
#include "widgets/scene/scene_library_view.h"
#include "widgets/scene/scene_library_widget.h"
#include "widgets/vesko_plan_view.h"

#include <QApplication>
#include <QFile>
#include <QDrag>
#include <QGuiApplication>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace PainterPanelTestFile {

using Page = PainterWidget::Page;

// The open-files dialog of the media import, answered from the test.
struct ChosenFiles : DialogService
{
    // Stands in for the modal dialog: it notes the arguments and hands back whatever the test put
    // in answer, without blocking. The parent widget and the selected-filter pointer are ignored.
    QStringList getOpenFileNames(QWidget*, const QString& caption, const QString& start, const QString& filter,
                                 QString*) override
    {
        captions << caption;
        starts << start;
        filters << filter;
        return answer;
    }
    // Returned by the next call and kept until a test replaces it. It starts empty, which the
    // panel sees as a cancelled dialog, so a test that expects an import must fill it before the
    // click.
    QStringList answer;
    // One entry per call in each list, so the same position in all three describes the same dialog
    // and the size is the number of dialogs opened.
    QStringList captions, starts, filters;
};

// Counts by walking the archive, as next() has to be called before the first object is reached.
// The project may already hold objects of the type, so the tests compare with a count taken
// beforehand.
template <class T>
std::size_t countOf()
{
    std::size_t count = 0;
    auto it = Archive::ObjectIterator<T>::begin();
    while (it.next())
        ++count;
    return count;
}

// Shares one scripted dialog service and one list of message texts between the panel under test
// and the test body. SetUp puts both in place after the base fixture has made the engine, and
// TearDown undoes the hooks before the base takes the engine down.
class PainterPanel : public AppTest::FixtureCommandsProject
{
protected:
    // The tests send mouse events to widgets and check isVisible(), which is true only when the
    // widget's ancestors are shown as well.
    bool showsWindow() const override { return true; }
    void SetUp() override
    {
        // A fatal assertion in the base returns from the base function alone, so the failure is
        // asked for here; going on would let panel() dereference an engine that may not exist.
        FixtureCommandsProject::SetUp();
        if (HasFatalFailure())
            return;
        // The panel is given the address of a fixture member, so dialogs must outlive any click
        // that opens the dialog.
        panel().setDialogService(&dialogs);
        // The presenter can be replaced on the concrete message box class alone, hence the cast; a
        // null result ends SetUp here.
        boxes = dynamic_cast<OperationMessageBox*>(&engine->operationMessages());
        ASSERT_NE(boxes, nullptr);
        // Message boxes are recorded instead of shown, since a modal box would stop the test
        // waiting for an answer. The lambda captures this, which is why TearDown has to take it
        // away again.
        boxes->setPresenter([this](QMessageBox& box) { shownTexts << box.text(); });
        panel().show();
        // Clicks need a window that is mapped and laid out; show() alone just asks for one.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel()));
    }
    // GoogleTest runs this even after SetUp failed half way, so both pointers are tested before
    // use.
    void TearDown() override
    {
        // Cleared before the base TearDown, so that no message raised while the project closes
        // reaches the lambda and its captured fixture.
        if (boxes)
            boxes->setPresenter({});
        if (engine)
            panel().hide();
        FixtureCommandsProject::TearDown();
    }
    // Dereferences engine, so it may be called only after the base SetUp has succeeded.
    PainterWidget& panel() const { return *engine->gui().painterPanel(); }
    VeskoStateMachine& machine() const { return engine->services().stateMachine(); }
    // QStateMachine takes its transitions from queued events. Without this call a test would read
    // active() as it was before the click.
    void flush() { flushStateMachineEvents(&machine()); }
    // Finds the card through its action's object name and clicks it as a user would. The ASSERT
    // macros leave just this helper: the test is marked failed, but the caller carries on with its
    // next line.
    void clickCard(const char* action)
    {
        // A page just shown lays itself out in the next turns of the loop.
        QCoreApplication::processEvents();
        CardButton* card = panel().card(panel().action(action));
        ASSERT_NE(card, nullptr) << action;
        ASSERT_TRUE(card->isVisible()) << action;
        // The click goes to the centre of the widget, and a card not yet laid out has no area to
        // hit.
        ASSERT_FALSE(card->size().isEmpty()) << action;
        QTest::mouseClick(card, Qt::LeftButton);
        // State changes come first, then the loop runs once more for the page changes and repaints
        // that they and the click have queued.
        flush();
        QCoreApplication::processEvents();
    }
    // Changes one feature as a committed edit and then tells the manager. The order matters:
    // update() is handed the committed object, which carries the new state only once edit() has
    // finished.
    void setFeature(int feature, GuiFeatures::State state)
    {
        edit([&] { Archive::editObject<GuiFeatures>(2)->setState(feature, state); });
        engine->services().guiFeaturesManager().update(*Archive::findCommittedObject<GuiFeatures>(2));
        QCoreApplication::processEvents();
    }
    // The scene library's shown entries, top to bottom.
    QStringList sceneEntries() const
    {
        // Read through the view's own model, which is the filtering proxy, so an entry whose
        // feature hides it is missing here although the source model still has it.
        QStringList texts;
        const QAbstractItemModel* model = panel().sceneLibrary()->view()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, 0).data().toString();
        return texts;
    }
    // Gives the first row with this text, or an invalid index if the entry is hidden; clickRow
    // asserts on that. The index is a plain QModelIndex, so look it up again after the features
    // change rather than keeping it.
    QModelIndex sceneEntry(const QString& text) const
    {
        const QAbstractItemModel* model = panel().sceneLibrary()->view()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == text)
                return model->index(row, 0);
        return {};
    }
    void clickRow(QListView* view, const QModelIndex& index)
    {
        ASSERT_TRUE(index.isValid());
        // Item views take mouse events on their viewport, and visualRect() is in viewport
        // coordinates; sending the click to the view itself would miss the row.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
        flush();
    }
    // The type is the number that the remote-device library keeps under Qt::UserRole in its rows,
    // for instance 114 for its second row.
    std::size_t remoteDevicesOfType(std::uint8_t type) const
    {
        std::size_t count = 0;
        auto it = Archive::ObjectIterator<RemoteDevice>::begin();
        while (it.next())
            count += it.get()->getType() == type ? 1 : 0;
        return count;
    }

    ChosenFiles dialogs;
    // Null until SetUp has found the concrete class; TearDown uses that to tell how far SetUp got.
    OperationMessageBox* boxes = nullptr;
    // Texts of the message boxes in the order raised, never cleared, so a test that expects none
    // checks for an empty list before it provokes one.
    QStringList shownTexts;
};

// Each case starts on the scenes page, so landing on the buttons page can only come from the
// feature change. This holds for switching a feature on as well as off.
TEST_F(PainterPanel, FeatureChangesHideTheirCardsAndReturnToTheButtons)
{
    struct Case
    {
        int feature;
        GuiFeatures::State state;
        const char* action;
        bool visible;
    };
    // The order matters: each feature is disabled and then brought back, so the second case of a
    // pair starts from the hidden card that the first one left. Media comes back through Auto,
    // stations through Enabled.
    const std::vector<Case> cases{
        {GuiFeatureIds::Stations, GuiFeatures::Disabled, "devicesAction", false},
        {GuiFeatureIds::Stations, GuiFeatures::Enabled, "devicesAction", true},
        {GuiFeatureIds::Media, GuiFeatures::Disabled, "mediaAction", false},
        {GuiFeatureIds::Media, GuiFeatures::Auto, "mediaAction", true},
    };
    for (const Case& c : cases) {
        // Without this the second case would begin on the buttons page left by the first and pass
        // even if nothing reacted.
        panel().showPage(PainterWidget::ScenesPage);
        ASSERT_EQ(panel().currentPage(), PainterWidget::ScenesPage);
        setFeature(c.feature, c.state);
        EXPECT_EQ(panel().currentPage(), PainterWidget::ButtonsPage) << c.feature << " " << c.state;
        EXPECT_EQ(panel().action(c.action)->isVisible(), c.visible) << c.feature << " " << c.state;
        CardButton* card = panel().card(panel().action(c.action));
        ASSERT_NE(card, nullptr);
        // A card on a page that is not shown reports itself invisible, so this check has a meaning
        // only because the panel has returned to the buttons page.
        EXPECT_EQ(card->isVisible(), c.visible) << c.feature << " " << c.state;
    }
}

TEST_F(PainterPanel, TheContextKeepsItsOwnPageAndSendsOthersBackToTheButtons)
{
    struct Case
    {
        Page shown;
        VeskoContext context;
        Page expected;
    };
    // The fixtures page is tried with its own context and with two foreign ones. The devices page
    // is the one that goes with the joint context of devices and stations.
    const std::vector<Case> cases{
        {PainterWidget::FixturesPage, VeskoContext::Fixtures, PainterWidget::FixturesPage},
        {PainterWidget::FixturesPage, VeskoContext::Spaces, PainterWidget::ButtonsPage},
        {PainterWidget::FixturesPage, VeskoContext::MediaClips, PainterWidget::ButtonsPage},
        {PainterWidget::ScenesPage, VeskoContext::Scenes, PainterWidget::ScenesPage},
        {PainterWidget::DevicesPage, VeskoContext::DevicesAndStations, PainterWidget::DevicesPage},
        {PainterWidget::GroupsPage, VeskoContext::Groups, PainterWidget::GroupsPage},
        {PainterWidget::DevicesPage, VeskoContext::Groups, PainterWidget::ButtonsPage},
    };
    for (const Case& c : cases) {
        // The context is reset before the page is shown, so the reset cannot take the page away.
        // It also makes the next call a real change: the last two cases both use Groups, and the
        // second would otherwise set the value already in force.
        engine->services().contextManager().setContext(VeskoContext::None);
        panel().showPage(c.shown);
        engine->services().contextManager().setContext(c.context);
        EXPECT_EQ(panel().currentPage(), c.expected) << int(c.shown) << " " << int(c.context);
    }
}

TEST_F(PainterPanel, TheSpaceCardSetsTheSpacesContextBeforeThePainterStartsAndUncheckingEndsIt)
{
    // Starts in another context, so that the Spaces value recorded below must have been set by the
    // click.
    engine->services().contextManager().setContext(VeskoContext::Fixtures);
    SpacePainterState* spaces = machine().spacePainterState();
    // Holds the context as it was at the moment of entry. Reading it after the flush would not
    // show whether it was set before or after the state began.
    std::vector<VeskoContext> atEntry;
    QObject::connect(spaces, &QState::entered, &panel(),
                     [&] { atEntry.push_back(engine->services().contextManager().context()); });
    QToolButton* space = panel().spacePainterButton();
    ASSERT_TRUE(space->isVisible());
    EXPECT_EQ(space->text(), QStringLiteral("Space"));
    QTest::mouseClick(space, Qt::LeftButton);
    flush();
    ASSERT_TRUE(spaces->active());
    // Exactly one entry: a second would mean that the context change had restarted the painter.
    // Being an ASSERT, it also guards the index below.
    ASSERT_EQ(atEntry.size(), 1u);
    EXPECT_EQ(atEntry[0], VeskoContext::Spaces);
    EXPECT_TRUE(panel().spacePainterAction()->isChecked());
    // Triggering a checked action toggles it to unchecked, which is the way a user switches the
    // painter off.
    panel().spacePainterAction()->trigger();
    flush();
    EXPECT_FALSE(spaces->active());
    EXPECT_FALSE(panel().spacePainterAction()->isChecked());
}

TEST_F(PainterPanel, OpeningAPageEndsTheScenePainter)
{
    // Arms the painter directly instead of through the library; the state becomes active only when
    // the machine has handled its events.
    engine->scenePainter().setSceneType(Scene::Static);
    flush();
    ASSERT_TRUE(machine().scenePainterState()->active());
    clickCard("fixturesAction");
    EXPECT_EQ(panel().currentPage(), PainterWidget::FixturesPage);
    EXPECT_FALSE(machine().scenePainterState()->active());
    // Both halves have to be gone: the state must be left and the chosen type dropped, or the
    // painter would still count as armed.
    EXPECT_EQ(engine->scenePainter().sceneType(), ScenePainter::NoType);
    clickCard("backAction");
    EXPECT_EQ(panel().currentPage(), PainterWidget::ButtonsPage);
}

// Goes through three dialogs in a row, one cancelled, one with three pictures and one with an
// unusable file. All are measured against the same starting counts, so the expected numbers add up
// from step to step.
TEST_F(PainterPanel, ImportingFilesRemembersTheFirstAndPushesOneCommandForAll)
{
    TestSupport::TempDir files;
    QStringList paths;
    // Three pictures of different content: the command leaves out repeats.
    const std::vector<std::pair<const char*, unsigned>> pictures{
        {"red.png", 0xFF0000}, {"green.png", 0x00FF00}, {"blue.png", 0x0000FF}};
    for (const auto& [name, colour] : pictures) {
        paths << files.file(QString::fromLatin1(name));
        ASSERT_TRUE(TestMedia::writePicture(paths.back(), 32, 24, colour));
    }
    // The settings are one instance for the whole process, and a value left there by an earlier
    // import would spoil the check after the cancelled dialog.
    VersionedSettings::instance().remove(QLatin1String(PainterWidget::LastMediaKey));
    QUndoStack& stack = *engine->services().undoFramework().baseStack();
    const int steps = stack.count();
    const std::size_t clips = countOf<MediaClip>();

    // Cancelled: nothing remembered, nothing pushed.
    clickCard("mediaAction");
    EXPECT_FALSE(VersionedSettings::instance().value(QLatin1String(PainterWidget::LastMediaKey)).isValid());
    EXPECT_EQ(stack.count(), steps);
    // Also guards the reads of the first caption and filter.
    ASSERT_EQ(dialogs.captions.size(), 1);
    EXPECT_EQ(dialogs.captions[0], QStringLiteral("Import Media"));
    EXPECT_TRUE(dialogs.filters[0].startsWith(QStringLiteral("Media files (*.asf *.avi *.divx ")));
    EXPECT_TRUE(dialogs.filters[0].endsWith(QStringLiteral("*.wmv *.jpg *.jpeg)")));

    dialogs.answer = paths;
    clickCard("mediaAction");
    // The import goes on after the click returns. The builder has to be idle and its posted
    // results delivered before the stack and the clips are counted.
    TimelineBuilder::waitUntilIdle(nullptr);
    QCoreApplication::sendPostedEvents();
    // The files were listed as red, green, blue, so the remembered path is that of red.png.
    EXPECT_EQ(VersionedSettings::instance().value(QLatin1String(PainterWidget::LastMediaKey)).toString(), paths[0]);
    // Three files add three clips but one undo step, so a single undo takes the whole import back.
    EXPECT_EQ(stack.count(), steps + 1);
    EXPECT_EQ(stack.undoText(), QStringLiteral("Import Media"));
    EXPECT_EQ(countOf<MediaClip>(), clips + 3);
    EXPECT_TRUE(shownTexts.isEmpty());

    // The next dialog starts where the first file was; a file that is no
    // media is refused by the command with its message.
    const QString text = files.file(QStringLiteral("notes.mp4"));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a video");
    // Closing writes out QFile's buffer, so the content is on disk when the command reads it.
    notes.close();
    dialogs.answer = {text};
    clickCard("mediaAction");
    EXPECT_EQ(dialogs.starts.last(), paths[0]);
    // The same figures as after the successful import: the refused file adds neither an undo step
    // nor a clip.
    EXPECT_EQ(stack.count(), steps + 1);
    EXPECT_EQ(countOf<MediaClip>(), clips + 3);
    EXPECT_FALSE(shownTexts.isEmpty());
}

TEST_F(PainterPanel, TheRemoteDeviceLibraryEndsStationPlacementSelectsNothingAndStopsAtFour)
{
    // Follows one row of the list from a first click, made while a station is being placed, up to
    // the limit and one click beyond it.
    clickCard("devicesAction");
    ASSERT_EQ(panel().currentPage(), PainterWidget::DevicesPage);
    RemoteDeviceLibraryWidget* library = panel().remoteDeviceLibrary();
    QListView* list = library->view();
    ASSERT_TRUE(list->isVisible());
    const QAbstractItemModel* rows = list->model();
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->index(0, 0).data().toString(), QStringLiteral("QVN M4"));
    EXPECT_EQ(rows->index(1, 0).data().toString(), QStringLiteral("QVN W4"));
    // The row carries the device type as a number, the same one by which remoteDevicesOfType
    // counts below.
    EXPECT_EQ(rows->index(1, 0).data(Qt::UserRole).toUInt(), 114u);

    // A station being placed ends before the device is made.
    const QModelIndex model = engine->stationModelLibrary().listModel().index(0, 0);
    const QUuid key = model.data(Qt::UserRole + 1).toUuid();
    ASSERT_FALSE(key.isNull());
    engine->stationPainter().chooseStationModel(key);
    flush();
    ASSERT_TRUE(machine().stationPainterState()->active());
    // Taken while the station painter is active, so the difference after the click belongs to the
    // click alone.
    const std::size_t before = remoteDevicesOfType(114);
    clickRow(list, rows->index(1, 0));
    // One click must do two things: drop the chosen station model together with its painter state,
    // and create the device.
    EXPECT_TRUE(engine->stationPainter().stationModelKey().isNull());
    EXPECT_FALSE(machine().stationPainterState()->active());
    EXPECT_EQ(remoteDevicesOfType(114), before + 1);
    // The row acts as a button, so no selection may stay behind. The selection model is tested for
    // null before it is asked.
    EXPECT_FALSE(list->selectionModel() && list->selectionModel()->hasSelection());
    EXPECT_EQ(engine->services().undoFramework().baseStack()->undoText(), QStringLiteral("Create QVN W4"));

    // Fills up to the limit from whatever the project held. If before was 0, the click above made
    // the first device and this loop clicks three more times.
    while (remoteDevicesOfType(114) < 4)
        clickRow(list, rows->index(1, 0));
    // Checked at exactly four devices, so the single message expected below belongs to the fifth
    // click.
    ASSERT_TRUE(shownTexts.isEmpty());
    clickRow(list, rows->index(1, 0));
    EXPECT_EQ(remoteDevicesOfType(114), 4u);
    ASSERT_EQ(shownTexts.size(), 1);
    EXPECT_EQ(shownTexts[0], QStringLiteral("The maximum of 4 QVN W4s have been added to the project."));
}

TEST_F(PainterPanel, TheSceneLibraryFollowsTheFeaturesAndArmsThePainter)
{
    clickCard("scenesAction");
    ASSERT_EQ(panel().currentPage(), PainterWidget::ScenesPage);
    // With both optional kinds off, only the static entry is left, which gives a known start
    // whatever states the project came with.
    setFeature(GuiFeatureIds::DynamicScene, GuiFeatures::Disabled);
    setFeature(GuiFeatureIds::TimelineScene, GuiFeatures::Disabled);
    EXPECT_EQ(sceneEntries(), QStringList{QStringLiteral("Static Scene")});
    // The timeline feature keeps no Auto state: switched on, its entry shows
    // at once, below the static one while the dynamic one is hidden.
    setFeature(GuiFeatureIds::TimelineScene, GuiFeatures::Enabled);
    EXPECT_EQ(sceneEntries(), (QStringList{QStringLiteral("Static Scene"), QStringLiteral("Timeline")}));
    setFeature(GuiFeatureIds::DynamicScene, GuiFeatures::Enabled);
    // The dynamic entry was switched on last and yet appears in the middle: the list keeps its
    // fixed order, not the order of switching on.
    EXPECT_EQ(sceneEntries(),
              (QStringList{QStringLiteral("Static Scene"), QStringLiteral("Dynamic Scene"), QStringLiteral("Timeline")}));

    SceneLibraryView* view = panel().sceneLibrary()->view();
    ASSERT_TRUE(view->isVisible());
    ScenePainter& painter = engine->scenePainter();
    struct Click
    {
        // The entry to click and the scene type that the painter must hold afterwards.
        const char* entry;
        std::uint8_t armed;
    };
    // The order is the test, as each click starts from the type left by the one before. Clicking
    // the armed entry again disarms, while clicking another entry moves straight to its type, as
    // from Timeline to Static Scene.
    const std::vector<Click> clicks{{"Dynamic Scene", Scene::Dynamic},
                                    {"Dynamic Scene", ScenePainter::NoType},
                                    {"Timeline", Scene::Timeline},
                                    {"Static Scene", Scene::Static},
                                    {"Static Scene", ScenePainter::NoType}};
    for (const Click& click : clicks) {
        clickRow(view, sceneEntry(QString::fromLatin1(click.entry)));
        EXPECT_EQ(painter.sceneType(), click.armed) << click.entry;
        // The painter's state runs exactly while a type is armed, so the two are checked together.
        EXPECT_EQ(machine().scenePainterState()->active(), click.armed != ScenePainter::NoType) << click.entry;
        // Only the armed entry is drawn selected, and never with a focus frame.
        for (const char* entry : {"Static Scene", "Dynamic Scene", "Timeline"}) {
            QStyleOptionViewItem option;
            option.initFrom(view);
            // The focus flag is set on purpose: the check below then shows that the delegate
            // removes it, not that it happened to be absent.
            option.state |= QStyle::State_HasFocus;
            const QModelIndex index = sceneEntry(QString::fromLatin1(entry));
            const CardStyle card = static_cast<AbstractVeskoItemDelegate*>(view->itemDelegate())->cardForIndex(option, index);
            EXPECT_FALSE(card.state & QStyle::State_HasFocus) << entry;
            // The entry's kind and the armed type are the same number. After the click on Timeline
            // only that entry compares equal; after a disarming click none does, and all three
            // must be drawn unselected.
            EXPECT_EQ(bool(card.state & QStyle::State_Selected),
                      index.data(SceneLibraryProxyModel::KindRole).toUInt() == click.armed)
                << click.entry << " then " << entry;
        }
        // The highlight comes from the painter's type, not from the view, whose own selection must
        // stay empty.
        EXPECT_FALSE(view->selectionModel()->hasSelection());
    }
}

TEST_F(PainterPanel, ADragFromTheSceneLibraryCarriesTheKindAndOnlyASlowOneDisarms)
{
    clickCard("scenesAction");
    SceneLibraryView* view = panel().sceneLibrary()->view();
    // A hand-driven clock in microseconds. These variables are declared before the scope because
    // its lambdas hold references to them, and locals are destroyed in reverse order.
    std::int64_t now = 0;
    std::int64_t lasts = 0;
    std::vector<std::uint8_t> carried;
    DragRunner::Scope scope(
        [&](QDrag& drag, Qt::DropActions) {
            // The type travels in the drag object under its one format.
            const auto* data = qobject_cast<const SceneTypeMimeData*>(drag.mimeData());
            // An ASSERT cannot be used in a lambda that returns a value, so a failed cast is
            // reported here and the test for null below keeps it from being dereferenced.
            EXPECT_NE(data, nullptr);
            if (data) {
                EXPECT_TRUE(data->hasFormat(QStringLiteral("application/x-com-lumericontrols-morvath-scenetype")));
                EXPECT_FALSE(data->hasFormat(QStringLiteral("text/plain")));
                carried.push_back(data->sceneType());
            }
            // Time passes only inside the drag, so readings taken before and after it differ by
            // exactly lasts.
            now += lasts;
            // Reports that nothing took the drop, so what happens to the armed type depends on the
            // duration alone.
            return Qt::IgnoreAction;
        },
        [&] { return now; });
    ScenePainter& painter = engine->scenePainter();
    struct Case
    {
        std::int64_t microseconds;
        std::uint8_t armedAfter;
    };
    // A drag of 0.2 s leaves the timeline armed and one of 0.9 s disarms it. The limit lies
    // somewhere between; its exact value is not fixed by this test.
    for (const Case& c : {Case{200000, Scene::Timeline}, Case{900000, ScenePainter::NoType}}) {
        // Both cases start disarmed, so Timeline found after the short drag was armed by this
        // gesture.
        painter.setSceneType(ScenePainter::NoType);
        flush();
        lasts = c.microseconds;
        const QModelIndex timeline = sceneEntry(QStringLiteral("Timeline"));
        ASSERT_TRUE(timeline.isValid());
        const QPoint at = view->visualRect(timeline).center();
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // Two moves are needed: QAbstractItemView enters its dragging state on one and starts the
        // drag on a later one that is past the start distance. With a distance of 10 the pointer
        // goes 14 and then 28 pixels down.
        QTest::mouseMove(view->viewport(), at + QPoint(0, QApplication::startDragDistance() + 4));
        QTest::mouseMove(view->viewport(), at + QPoint(0, 2 * QApplication::startDragDistance() + 8));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                            at + QPoint(0, 2 * QApplication::startDragDistance() + 8));
        flush();
        // Comparing the whole vector also proves that one gesture starts exactly one drag.
        EXPECT_EQ(carried, std::vector<std::uint8_t>{Scene::Timeline}) << c.microseconds;
        EXPECT_EQ(painter.sceneType(), c.armedAfter) << c.microseconds;
        carried.clear();
    }
}

// Overwrites the texts with a placeholder and sends the language change, so a text that comes back
// must have been set anew by the handlers.
TEST_F(PainterPanel, TheLibrariesReTranslateTheirTexts)
{
    SceneLibraryWidget* library = panel().sceneLibrary();
    auto* model = qobject_cast<QSortFilterProxyModel*>(library->view()->model());
    ASSERT_NE(model, nullptr);
    // The items belong to the source model behind the proxy. Going there reaches all three rows
    // even if a feature hides one of them in the view.
    auto* source = qobject_cast<QStandardItemModel*>(model->sourceModel());
    ASSERT_NE(source, nullptr);
    for (int row = 0; row < 3; ++row)
        source->item(row)->setText(QStringLiteral("?"));
    panel().action("fixturesAction")->setText(QStringLiteral("?"));
    QEvent change(QEvent::LanguageChange);
    // sendEvent() delivers before it returns and does not take the event over, so one object on
    // the stack serves both calls and the texts can be read at once.
    QCoreApplication::sendEvent(library, &change);
    QCoreApplication::sendEvent(&panel(), &change);
    EXPECT_EQ(source->item(0)->text(), QStringLiteral("Static Scene"));
    EXPECT_EQ(source->item(1)->text(), QStringLiteral("Dynamic Scene"));
    EXPECT_EQ(source->item(2)->text(), QStringLiteral("Timeline"));
    // The kind must survive the new text. It equals the source row: 0 for static, 1 for dynamic, 2
    // for timeline.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(source->item(row)->data(SceneLibraryProxyModel::KindRole).toUInt(), unsigned(row));
    EXPECT_EQ(panel().action("fixturesAction")->text(), QStringLiteral("Fixtures"));
}

// The whole program: "Add..." on the workspace tool bar opens the painter
// pop-over, whose cards and lists place a static scene on the plan, import a
// media file and create a remote device.
class PainterInProgram : public PainterPanel
{
protected:
    void SetUp() override
    {
        PainterPanel::SetUp();
        if (HasFatalFailure())
            return;
        // The base fixture has shown the panel by itself. It is hidden again so that openAdd can
        // prove that the tool bar button brought it up.
        panel().hide();
        engine->gui().showWorkspace();
        QApplication::setActiveWindow(&engine->gui());
        view = engine->gui().planView();
        ASSERT_NE(view, nullptr);
        // Fixes the mapping from plan to pixels, so that clicks land on a known spot. At scale 0.8
        // around (500, 200), the target (300, 200) used below lies 200 units or 160 pixels left of
        // the centre, provided the scene's extent lets the view centre there.
        view->setTransform(QTransform::fromScale(0.8, 0.8));
        view->centerOn(QPointF(500, 200));
        QApplication::processEvents();
    }
    // Opens the pop-over from the tool bar; the panel shown in it.
    void openAdd()
    {
        // Clicked as the button on the tool bar rather than by triggering its action, so the path
        // from the button to the pop-over is covered too.
        QToolButton* add = workspaceButton(engine->gui().addItemsAction());
        ASSERT_NE(add, nullptr);
        QTest::mouseClick(add, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(panel().isVisible());
    }
    // From plan coordinates to those of the viewport, which is the widget that receives the
    // clicks.
    QPoint inView(const QPointF& plan) const { return view->mapFromScene(plan); }
    VeskoPlanView* view = nullptr;
};

// The three jobs share one engine and one undo stack, and each is measured against a count taken
// just before it.
TEST_F(PainterInProgram, ThePopoverPlacesASceneImportsMediaAndCreatesARemoteDevice)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    openAdd();
    // The panel may open on the page it was left on. The back card is clicked only then, since
    // clickCard fails on a card that is not visible.
    if (panel().currentPage() != PainterWidget::ButtonsPage)
        clickCard("backAction");
    clickCard("scenesAction");
    SceneLibraryView* library = panel().sceneLibrary()->view();
    ASSERT_TRUE(library->isVisible());
    clickRow(library, sceneEntry(QStringLiteral("Static Scene")));
    ASSERT_EQ(engine->scenePainter().sceneType(), Scene::Static);
    // The pop-over must be out of the way and the main window active before the plan is clicked.
    // The painter has to stay armed through the closing, or the click would place nothing.
    Popover::closeAll();
    QApplication::setActiveWindow(&engine->gui());
    QCoreApplication::processEvents();
    const std::size_t scenes = countOf<Scene>();
    const QPointF target(300, 200);
    QTest::mouseMove(view->viewport(), inView(target));
    QCoreApplication::processEvents();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, inView(target));
    flush();
    EXPECT_EQ(countOf<Scene>(), scenes + 1) << "a click on the plan places the scene";
    // A scene placed with a single click opens in the scene editor once the
    // timeline builder is idle; nothing was edited, so leaving asks nothing.
    SceneEditor& sceneEditor = *engine->sceneEditor();
    // Runs the event loop for up to 5 seconds until the editor reports a scene; an id below zero
    // means that none is open.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sceneEditor.currentSceneId() >= 0; }, 5000));
    flush();
    EXPECT_EQ(Archive::findObject<Scene>(Archive::ObjectId(sceneEditor.currentSceneId()))->getType(), std::uint8_t(Scene::Static));
    // Leaves the editor again, so that the rest of the test goes on from the plan.
    ASSERT_TRUE(sceneEditor.cancelEdit());
    flush();
    EXPECT_EQ(sceneEditor.currentSceneId(), -1);

    TestSupport::TempDir files;
    const QString picture = files.file(QStringLiteral("poster.png"));
    ASSERT_TRUE(TestMedia::writePicture(picture, 40, 30, 0xCC8844));
    dialogs.answer = {picture};
    const std::size_t clips = countOf<MediaClip>();
    openAdd();
    if (panel().currentPage() != PainterWidget::ButtonsPage)
        clickCard("backAction");
    clickCard("mediaAction");
    TimelineBuilder::waitUntilIdle(nullptr);
    QCoreApplication::sendPostedEvents();
    // One dialog in the whole test so far: opening the pop-over and placing the scene must not
    // have asked for files.
    EXPECT_EQ(dialogs.captions.size(), 1);
    // On failure the recorded messages are printed, as a refused import explains itself there.
    EXPECT_EQ(countOf<MediaClip>(), clips + 1) << shownTexts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(engine->services().undoFramework().baseStack()->undoText(), QStringLiteral("Import Media"));

    const std::size_t devices = countOf<RemoteDevice>();
    openAdd();
    if (panel().currentPage() != PainterWidget::ButtonsPage)
        clickCard("backAction");
    clickCard("devicesAction");
    QListView* remote = panel().remoteDeviceLibrary()->view();
    ASSERT_TRUE(remote->isVisible());
    clickRow(remote, remote->model()->index(0, 0));
    EXPECT_EQ(countOf<RemoteDevice>(), devices + 1);
    EXPECT_EQ(engine->services().undoFramework().baseStack()->undoText(), QStringLiteral("Create QVN M4"));
    Popover::closeAll();
}

// Started by the picture test below on a virtual display: the painter
// panel's buttons page and scenes page grabbed from the screen, and where
// the cards and entries are.
TEST_F(PainterPanel, PagesGrabbedFromTheScreen)
{
    // Doubles as switch and path prefix: the names of the two pictures and of the list of places
    // are appended to it as they stand.
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_PAINTER_PANEL_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by PainterPanelPicture.ThePagesAreDrawn";
    // A fixed size keeps the layout the same from run to run, and raising the panel keeps other
    // windows from covering what is grabbed from the screen.
    panel().resize(320, 480);
    panel().raise();
    panel().activateWindow();
    const auto grab = [&](const QString& name) {
        QTest::qWait(1200); // painting follows within a few turns of the loop
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(panel().winId()).toImage();
        // False if the grab gave nothing or the file could not be written, so the ASSERT around
        // each call catches both.
        return !picture.isNull() && picture.convertToFormat(QImage::Format_RGB32).save(prefix + name);
    };
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    // Writes one line of x, y, width and height for a widget, relative to the panel and therefore
    // in the coordinates of the grabbed picture.
    const auto place = [&](QWidget* widget) {
        const QRect area(widget->mapTo(&panel(), QPoint(0, 0)), widget->size());
        places.write(QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
    };
    ASSERT_TRUE(grab(QStringLiteral("buttons.png")));
    // The order of the lines is a contract with the reading test: two places on the buttons page,
    // then one on the scenes page.
    place(panel().card(panel().action("scenesAction")));
    place(panel().spacePainterButton());
    panel().showPage(PainterWidget::ScenesPage);
    ASSERT_TRUE(grab(QStringLiteral("scenes.png")));
    // Measured after the grab, whose wait has let the newly shown page lay itself out.
    place(panel().sceneLibrary()->view());
}

// Runs the grabbing test above on a display of its own and then judges the files it left. It is a
// plain TEST because this side needs neither engine nor project.
TEST(PainterPanelPicture, ThePagesAreDrawn)
{
    // The variable is set within the picture run; skipping there keeps this test from starting a
    // further run.
    if (!qEnvironmentVariable("KIVORRA_TEST_PAINTER_PANEL_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("panel-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_PAINTER_PANEL_PICTURE"), prefix,
                                            QStringLiteral("PainterPanel.PagesGrabbedFromTheScreen")));
    const QImage buttons(prefix + QStringLiteral("buttons.png"));
    const QImage scenes(prefix + QStringLiteral("scenes.png"));
    ASSERT_FALSE(buttons.isNull());
    ASSERT_FALSE(scenes.isNull());
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    // Exactly three, as the code below picks the picture by position and uses the last place by
    // its index.
    ASSERT_EQ(places.size(), 3u);
    for (std::size_t i = 0; i < places.size(); ++i) {
        // Positions 0 and 1 were measured on the buttons page, position 2 on the scenes page.
        const QImage& picture = i < 2 ? buttons : scenes;
        // A place reaching outside the picture would have its colours counted over pixels that do
        // not exist.
        ASSERT_TRUE(picture.rect().contains(places[i])) << i;
        ASSERT_GT(places[i].height(), 8) << i;
        // A card shows its icon and title over its background: not blank.
        EXPECT_GE(TestSupport::colourCount(picture, places[i]), 8) << i;
    }
    // The two pages differ where the scene library is.
    EXPECT_NE(buttons.copy(places[2]), scenes.copy(places[2]));
}

} // namespace PainterPanelTestFile
