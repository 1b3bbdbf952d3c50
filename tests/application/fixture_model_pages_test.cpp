// The fixture-type pages over a real fixture library loaded from definition
// files in a temporary folder, the online library's real SQLite index and a
// fake online service on 127.0.0.1, hosted by a plain helper shown offscreen:
// the selection model and its settings group, the Selected, Generic and
// Search views, the online page with its download and the library-errors
// page. Files are opened through a recording desktop opener.

#include "application/recording_desktop_opener.h"
#include "fixture_library/fake_fixture_service.h"
#include "fixture_library/fixture_index_builder.h"
#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_model.h"
#include "fixture_library/fixture_library_roles.h"
#include "fixture_library/library_folder_builder.h"
#include "fixture_library/online_fixture_library.h"
#include "fixture_library/online_fixture_library_model.h"
#include "fixture_library/user_fixture_folder_watcher.h"
#include "helpers/abstract_helper_progress_page.h"
#include "helpers/custom_fixture_page.h"
#include "helpers/fixture_library_error_item_delegate.h"
#include "helpers/fixture_library_errors_page.h"
#include "helpers/fixture_model_helper_module.h"
#include "helpers/generic_fixture_models_view.h"
#include "helpers/helper_widget.h"
#include "helpers/online_fixture_models_page.h"
#include "helpers/online_library_button.h"
#include "helpers/search_fixture_models_widget.h"
#include "helpers/select_fixture_models_page.h"
#include "helpers/selected_fixture_model_delegate.h"
#include "helpers/selected_fixture_models_view.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/gui_features.h"
#include "models/checkable_fixture_model_proxy_model.h"
#include "models/fixture_library_errors_model.h"
#include "models/fixture_model_helper_model.h"
#include "models/vesko_fixture_library_proxy_model.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_widgets/input/search_field.h"
#include "style/card_button.h"
#include "style/desktop_opener.h"
#include "style/vesko_header_label.h"
#include "style/vesko_message_overlay_dialog.h"
#include "style/vesko_segmented_control.h"
#include "style/vesko_subtitle_label.h"
#include "style/vesko_title_label.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace FixtureModelPagesTestFile {

using namespace FixtureLibraryTestSupport;

// The message overlays shown now, wherever their window put them.
QList<VeskoMessageOverlayDialog*> visibleMessages()
{
    // The search runs over all widgets and not only the top-level ones, because an overlay may be
    // a child of the window it covers. The order is the one Qt gives, so a test that takes the
    // first entry counts on a single message being shown.
    QList<VeskoMessageOverlayDialog*> shown;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* dialog = qobject_cast<VeskoMessageOverlayDialog*>(widget); dialog && dialog->isVisible())
            shown.append(dialog);
    return shown;
}

// The start of the paths the tests give the fake service. A definition file is answered under it
// as "/fixtures/acme/beam.txt", the library's index as "/fixtures/fixture_index.sqlite".
const QByteArray Prefix = "/fixture_library/v4";

// Runs the event loop in slices of at most 20 ms, so timers, replies and file notices go on
// arriving while a test waits. The condition is asked once more after the loop, so one that came
// true in the last slice still counts. It is called many times and must change nothing itself. The
// result says whether it was met, so callers wrap the wait in ASSERT_TRUE or EXPECT_TRUE.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

using RecordingOpener = AppTest::RecordingDesktopOpener;

// The texts of the message overlays shown now: titles and texts.
QStringList shownNoticeTexts()
{
    // Each label's text is an entry of its own, so contains() on this list asks for one whole
    // title or one whole text, not for a part of it.
    QStringList texts;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* message = qobject_cast<VeskoMessageOverlayDialog*>(widget); message && message->isVisible())
            for (const QLabel* label : message->findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    texts << label->text();
    return texts;
}

// Presses every button of each message shown, then lets the work posted by those clicks run.
// Without this, the texts of an old message would still be in shownNoticeTexts() when the next one
// is checked.
void closeNotices()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* message = qobject_cast<VeskoMessageOverlayDialog*>(widget); message && message->isVisible())
            for (QAbstractButton* button : message->buttonBox()->buttons())
                button->click();
    QCoreApplication::processEvents();
}

// The row of a model whose display text is the name, searched through the tree.
QModelIndex findRow(const QAbstractItemModel& model, const QString& name, const QModelIndex& parent = {})
{
    // Depth first and in column 0 only: a row is compared before its children, and the first match
    // wins. A maker called "Acme" is therefore found before any type under it. With no match the
    // index returned is invalid, which tests use to show that a row is not offered. A view with a
    // root index of its own passes it as the parent, so that only the rows below it are searched.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        // The whole text has to be equal, case included: "Spot" does not stop at "Spotlight".
        if (index.data().toString() == name)
            return index;
        if (const QModelIndex inner = findRow(model, name, index); inner.isValid())
            return inner;
    }
    return {};
}

// A left click on a card's action, found by scanning the row for it.
bool clickCardAction(QAbstractItemView& view, AbstractVeskoItemDelegate& delegate, const QModelIndex& index)
{
    QStyleOptionViewItem option;
    // initFrom() sets the rectangle to the whole viewport, so the row's own rectangle has to be
    // put in after it.
    option.initFrom(view.viewport());
    option.rect = view.visualRect(index);
    const CardStyle card = delegate.cardForIndex(option, index);
    // From the right edge leftwards along the row's middle line, so the rightmost action is the
    // one pressed. A row that is not laid out has an empty rectangle: the loop does not run and
    // the function returns false, which callers assert on.
    for (int x = option.rect.right(); x > option.rect.left(); --x) {
        const QPoint point(x, option.rect.center().y());
        if (cardActionAt(card, point).id >= 0) {
            QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, point);
            return true;
        }
    }
    return false;
}

// The surroundings the tests share. SetUp() writes the definitions, loads the library and makes
// the online library over the same folders, but no helper. A test calls build() first when it
// needs one; page(), selection(), showSegment() and the online functions go through module, which
// is null until then. Tests of the selection model alone, or of what happens before a helper is
// open, work without build() or call it late.
class FixtureModelPages : public ::testing::Test
{
protected:
    // The order matters: tables and definitions must be on disk before loadLibrary() reads them,
    // so a test that adds system definitions later has to load the library again.
    void SetUp() override
    {
        // A store of its own in the test program's settings folder, emptied first.
        settings = std::make_unique<VersionedSettings>(QStringLiteral("KivorraTests"), QStringLiteral("FixtureTypes"),
                                                       SoftwareVersion(2, 1, 1));
        // The store outlives a test, so what one test saved would be loaded by the next. An empty
        // group is also what makes a selection model fall back on its default types, which two
        // tests depend on.
        settings->removeGroup(QStringLiteral("NewProject"), true);
        settings->removeGroup(QStringLiteral("Elsewhere"), true);
        folders.writeTables();
        // The three numbers after each name are the parts of its key: Dimmer is 0/5/0, Par 0/13/0
        // and Spot 5/1/0, the same as the key constants at the end of this class. Change both
        // together. Ballast has no constant; tests find it by name, as the type that is offered
        // only with DALI.
        folders.write(QStringLiteral("system/fixtures/standard/dimmer.txt"),
                      definitionText("Dimmer", 0, 5, 0, "conventional"));
        folders.write(QStringLiteral("system/fixtures/standard/par.txt"), definitionText("Par", 0, 13, 0, "led"));
        folders.write(QStringLiteral("system/fixtures/standard/ballast.txt"),
                      definitionText("Ballast", 0, 200, 0, "dali"));
        folders.write(QStringLiteral("system/fixtures/acme/spot.txt"), definitionText("Spot", 5, 1, 0, "spot"));
        // The types offered online, which the library has no definitions of. The last number of a
        // row is its class: Gear has 9, the class allowedClasses() holds only while DALI is not
        // disabled. Beam, Broken and Missing differ only in what a test lets the service answer
        // for their files.
        folders.write(QStringLiteral("downloads/fixtures/fixture_index.sqlite"),
                      indexFile(folders.file(QStringLiteral("service/index.sqlite")),
                                {{5, 20, 0, "Beam", "beam.txt", 1, 1, "", "", 5},
                                 {5, 21, 0, "Gear", "gear.txt", 1, 1, "", "", 9},
                                 {5, 22, 0, "Broken", "broken.txt", 1, 1, "", "", 6},
                                 {5, 23, 0, "Missing", "missing.txt", 1, 1, "", "", 6}}));
        library = std::make_unique<FixtureLibrary>(folders.root("system"), folders.root("user"),
                                                   folders.root("downloads"));
        library->loadLibrary(nullptr);
        // A fatal failure here keeps the test's body from running, so no test goes on with a
        // library that read nothing. TearDown() still runs, and resetting the empty online pointer
        // does nothing.
        ASSERT_TRUE(library->findDefinition(dimmer));
        online = std::make_unique<OnlineFixtureLibrary>(service.baseUrl(), folders.root("system"),
                                                        folders.root("user"), folders.root("downloads"),
                                                        settings.get());
    }
    void TearDown() override
    {
        // The helper's module was given references to both libraries, so the helper goes before
        // them. The online library holds a plain pointer to the settings, which live on until the
        // fixture itself is destroyed.
        host.reset();
        online.reset();
        library.reset();
    }

    // Makes a new helper with its module, opens the selection page and shows the window;
    // visibility checks and clicks need it shown. It may be called again in the same test: the new
    // helper takes the former one's place, and pages or views fetched before must not be used any
    // more. DALI is disabled unless a test asks for it.
    FixtureModelHelperModule& build(GuiFeatures::State dali = GuiFeatures::Disabled)
    {
        GuiFeatures features;
        features.setState(GuiFeatureIds::Dali, dali);
        host = std::make_unique<HelperWidget>();
        host->resize(900, 700);
        module = new FixtureModelHelperModule(*host, {*library, *online, errors, *settings}, true, features);
        module->showSelectionPage();
        host->show();
        return *module;
    }
    // Dereferences module without a check, so build() has to come first. The same holds for the
    // functions below.
    SelectFixtureModelsPage& page() const { return *module->selectionPage(); }
    FixtureModelHelperModel& selection() const { return module->selection(); }
    // Switches the view as the segmented control does and lets the posted work run, so that
    // visibility and row rectangles are up to date when the test reads them.
    void showSegment(int index) const
    {
        page().segments()->setCurrentIndex(index);
        QCoreApplication::processEvents();
    }
    // Looks through the online page's proxy and so finds only what the user is offered. A type the
    // proxy filters out gives an invalid index even though the model behind it has a row for it.
    QModelIndex onlineRow(const QString& name) const
    {
        return findRow(*module->onlinePage()->proxy(), name);
    }
    // Sets the check state through the proxy, as the page's own check box would. The ASSERT leaves
    // this function only: the test is marked as failed but goes on with its next line.
    void checkOnline(const QString& name, Qt::CheckState state) const
    {
        const QModelIndex row = onlineRow(name);
        ASSERT_TRUE(row.isValid()) << name.toStdString();
        module->onlinePage()->proxy()->setData(row, int(state), Qt::CheckStateRole);
    }

    // Declared first and so destroyed last, after the libraries, the helper and everything else
    // that works on files in these folders.
    LibraryFolders folders;
    std::unique_ptr<VersionedSettings> settings;
    FakeFixtureService service;
    std::unique_ptr<FixtureLibrary> library;
    std::unique_ptr<OnlineFixtureLibrary> online;
    FixtureLibraryErrorsModel errors;
    std::unique_ptr<HelperWidget> host;
    // Borrowed: nothing in this class deletes it. After host.reset() it must not be used, and the
    // test that goes on after closing the helper sets it to null.
    FixtureModelHelperModule* module = nullptr;
    const FixtureModelKey dimmer{0, 5, 0};
    const FixtureModelKey par{0, 13, 0};
    const FixtureModelKey spot{5, 1, 0};
};

// ---- the selection and its settings ----

TEST(GlobalFixtureModelKeyOrder, EveryKeySortsBeforeEveryUuid)
{
    // A UUID just above the null one, set against a key with large numbers in every part. If the
    // order compared contents before kinds, this pair would be the likeliest to come out the wrong
    // way round.
    const QUuid low(QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    const QUuid high(QStringLiteral("{ffffffff-0000-0000-0000-000000000000}"));
    const GlobalFixtureModelKey highestKey(FixtureModelKey(0x7FFF, 1022, 126));
    EXPECT_TRUE(highestKey < GlobalFixtureModelKey(low));
    // Asked in both directions, since sorting needs a strict order: when one is less than the
    // other, the reverse has to be false.
    EXPECT_FALSE(GlobalFixtureModelKey(low) < highestKey);
    EXPECT_TRUE(GlobalFixtureModelKey(FixtureModelKey(0, 5, 0)) < GlobalFixtureModelKey(FixtureModelKey(0, 5, 1)));
    EXPECT_TRUE(GlobalFixtureModelKey(low) < GlobalFixtureModelKey(high));
    EXPECT_FALSE(GlobalFixtureModelKey(FixtureModelKey(0, 5, 0)) == GlobalFixtureModelKey(low));
    // A variant may hold either the global key or a plain fixture key; keyFromVariant() has to
    // understand both and give the same global key back.
    EXPECT_EQ(keyFromVariant(QVariant::fromValue(GlobalFixtureModelKey(low))), GlobalFixtureModelKey(low));
    EXPECT_EQ(keyFromVariant(QVariant::fromValue(FixtureModelKey(0, 5, 0))).key(), FixtureModelKey(0, 5, 0));
}

TEST_F(FixtureModelPages, AnEmptyGroupGivesTheDefaultsTheLibraryDefinesAndSavingReplacesTheGroup)
{
    // The model works on the library and the settings alone, so this test needs no helper.
    FixtureModelHelperModel model(*library, *settings);
    const QString group = QStringLiteral("NewProject/Fixtures/");
    model.loadFromSettings(group);
    // Of the nine default types, the library defines the dimmer and the par.
    EXPECT_EQ(model.keysWithFlags(FixtureModelHelperModel::Added),
              (QList<GlobalFixtureModelKey>{GlobalFixtureModelKey(dimmer), GlobalFixtureModelKey(par)}));

    // The first save stores three types, dimmer, par and spot, the second only two. As entries are
    // numbered from 0, writing two over three would leave the old entry 2 behind, and a type would
    // come back at the next load. The group has to be replaced as a whole.
    model.setSelected(spot, true);
    model.saveToSettings(group);
    model.setSelected(par, false);
    model.saveToSettings(group);
    // Emptied before loading, so that whatever is there afterwards can only have come from the
    // settings.
    model.clear();
    model.loadFromSettings(group);
    // The spot was selected last and still comes first, so the list does not follow the order of
    // selection.
    EXPECT_EQ(model.keysWithFlags(FixtureModelHelperModel::Added),
              (QList<GlobalFixtureModelKey>{GlobalFixtureModelKey(spot), GlobalFixtureModelKey(dimmer)}))
        << "a type deselected since the last save is not stored (in key order)";

    // An empty selection is kept as "None": it loads as nothing, not as the defaults.
    model.clear();
    // An empty choice needs an entry of its own. With nothing written, the group would look like
    // one that was never saved, and the next load would bring the default types back.
    model.saveToSettings(group);
    // Without inheritance, so that only keys stored in this very group are counted: exactly one,
    // numbered 0.
    EXPECT_EQ(settings->childKeys(QStringLiteral("NewProject/Fixtures"), VersionedSettings::NoInheritance),
              QStringList{QStringLiteral("NewProject/Fixtures/0")});
    model.loadFromSettings(group);
    EXPECT_EQ(model.rowCount(), 0);

    // Keys the library does not define, and texts that are no keys, are skipped.
    settings->removeGroup(QStringLiteral("NewProject/Fixtures"));
    // Three entries, one usable: a well-formed key with no definition, a text that is neither key
    // nor UUID, and the spot. The bad ones stand first, so a load that stopped at the first
    // failure would give an empty selection.
    settings->setValue(QStringLiteral("NewProject/Fixtures/0"), QStringLiteral("fmk:9/9/9"));
    settings->setValue(QStringLiteral("NewProject/Fixtures/1"), QStringLiteral("{not-a-uuid}"));
    settings->setValue(QStringLiteral("NewProject/Fixtures/2"), spot.toString());
    model.loadFromSettings(group);
    // All flag bits are asked for, so that a skipped entry kept under some other flag than Added
    // would show up here too.
    EXPECT_EQ(model.keysWithFlags(~0), (QList<GlobalFixtureModelKey>{GlobalFixtureModelKey(spot)}));
}

TEST_F(FixtureModelPages, ALibraryWithoutTheDefaultTypesGivesAnEmptySelection)
{
    // Nothing is written into these folders and the library is not loaded, so it defines none of
    // the default types.
    FixtureLibrary bare(folders.root("nothing"), folders.root("nobody"), folders.root("none"));
    FixtureModelHelperModel model(bare, *settings);
    // The group is empty, which takes the same way as a first start: the defaults are tried and
    // each one the library does not define is left out, here all of them.
    model.loadFromSettings(QStringLiteral("Elsewhere/Fixtures"));
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(FixtureModelPages, DeselectingATypeAddedNowForgetsIt)
{
    FixtureModelHelperModel model(*library, *settings);
    model.setSelected(spot, true);
    EXPECT_TRUE(model.isSelected(spot));
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.index(0).data().toString(), QStringLiteral("Spot"));
    model.setSelected(spot, false);
    EXPECT_FALSE(model.isSelected(spot));
    // Asking for Added alone would not be enough: an entry kept with another flag would be missed.
    // No bit may be left.
    EXPECT_TRUE(model.keysWithFlags(~0).isEmpty()) << "removed entirely, not hidden";
    // Deselecting what is not there changes nothing.
    model.setSelected(par, false);
    EXPECT_TRUE(model.keysWithFlags(~0).isEmpty());
}

TEST_F(FixtureModelPages, DaliTypesAreOfferedOnlyWhileTheDaliFeatureIsNotDisabled)
{
    const struct
    {
        GuiFeatures::State state;
        bool offered;
    } cases[] = {{GuiFeatures::Disabled, false}, {GuiFeatures::Auto, true}, {GuiFeatures::Enabled, true}};
    // A new helper for each state, because the feature set is handed to the module when it is
    // made. Ballast, of class "dali", is the type that comes and goes, while Dimmer has to stay in
    // all three rounds and shows that the list is not simply empty.
    for (const auto& c : cases) {
        build(c.state);
        EXPECT_EQ(module->allowedClasses().contains(9), c.offered) << int(c.state);
        showSegment(SelectFixtureModelsPage::GenericSegment);
        QListView* list = page().genericView()->list();
        // The search starts at the list's root index, because that is where the rows the user sees
        // hang. Starting at the top of the model could find types the view does not show.
        EXPECT_EQ(findRow(*list->model(), QStringLiteral("Ballast"), list->rootIndex()).isValid(), c.offered);
        EXPECT_TRUE(findRow(*list->model(), QStringLiteral("Dimmer"), list->rootIndex()).isValid());
        EXPECT_FALSE(findRow(*list->model(), QStringLiteral("Spot"), list->rootIndex()).isValid())
            << "Generic lists the generic manufacturer's types only";
    }
}

// ---- the views ----

TEST_F(FixtureModelPages, OnlyTypesWithAModeHaveACheckBox)
{
    build();
    showSegment(SelectFixtureModelsPage::SearchSegment);
    QTreeView* tree = page().searchView()->tree();
    QAbstractItemModel& model = *tree->model();
    const QModelIndex acme = findRow(model, QStringLiteral("Acme"));
    ASSERT_TRUE(acme.isValid());
    // A missing value and Unchecked both read as 0 here, so this line alone does not prove that
    // there is no check box. The missing ItemIsUserCheckable flag in the next check does.
    EXPECT_EQ(acme.data(Qt::CheckStateRole).toInt(), 0);
    EXPECT_FALSE(model.flags(acme) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(CheckableFixtureModelProxyModel::keyForIndex(acme).has_value());
    // Fails only if the model takes the check and something is selected by it. A model that
    // accepts the call without effect passes, as does one that refuses it.
    EXPECT_FALSE(model.setData(acme, int(Qt::Checked), Qt::CheckStateRole) && selection().rowCount() > 0);

    const QModelIndex spotRow = findRow(model, QStringLiteral("Spot"));
    ASSERT_TRUE(spotRow.isValid());
    EXPECT_TRUE(model.flags(spotRow) & Qt::ItemIsUserCheckable);
    // The user's click checks it.
    page().searchView()->searchField()->setText(QStringLiteral("Spot"));
    // Looked up again, since filtering changes the rows and an index from before the search may no
    // longer fit. The search also opens the maker, which gives the row a rectangle to click on.
    const QModelIndex shown = findRow(model, QStringLiteral("Spot"));
    ASSERT_TRUE(shown.isValid());
    tree->scrollTo(shown);
    // The middle of the row is clicked, not the box itself: a press anywhere on the row is meant
    // to check the type.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(shown).center());
    EXPECT_TRUE(selection().isSelected(spot));
    EXPECT_EQ(findRow(model, QStringLiteral("Spot")).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

// A definition another program writes into the user's fixture folder while
// the Search view is open shows in the tree at once, found by its name and
// checkable, and the view says what was read; a definition deleted goes, and
// the view says so.
TEST_F(FixtureModelPages, AFileWrittenIntoTheUserFolderShowsInTheSearchAtOnceAndIsTold)
{
    // Made before the helper and alive to the end of the test. It watches the library's user
    // folder and is what makes a new file reach the library without loadLibrary() being called
    // here.
    UserFixtureFolderWatcher watcher(*library);
    build();
    showSegment(SelectFixtureModelsPage::SearchSegment);
    SearchFixtureModelsWidget* search = page().searchView();
    EXPECT_FALSE(search->folderNews()->isVisible()) << "nothing read yet";
    ASSERT_TRUE(folders.write(QStringLiteral("user/Fixtures/acme/tune.txt"), definitionText("Tune", 5, 9, 0, "led")));
    // The notice of a changed folder arrives through the event loop some time after the write, so
    // the row is waited for. The text checks further down come after such a wait for the same
    // reason.
    ASSERT_TRUE(waitUntil([&] { return findRow(*search->tree()->model(), QStringLiteral("Tune")).isValid(); }))
        << "not seen without a restart";
    const QModelIndex tune = findRow(*search->tree()->model(), QStringLiteral("Tune"));
    EXPECT_EQ(tune.parent().data().toString(), QStringLiteral("Acme")) << "under its maker";
    EXPECT_TRUE(search->tree()->model()->flags(tune) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(search->folderNews()->isVisible());
    EXPECT_EQ(search->folderNews()->text(),
              QStringLiteral("Your fixture folder changed on disk and was read again. Added: Tune."));
    // Searched for while it came: found, the tree still open.
    QTest::keyClicks(search->searchField(), QStringLiteral("Spo"));
    ASSERT_TRUE(folders.write(QStringLiteral("user/Fixtures/acme/spotlight.txt"),
                              definitionText("Spotlight", 5, 10, 0, "spot")));
    ASSERT_TRUE(waitUntil([&] { return findRow(*search->tree()->model(), QStringLiteral("Spotlight")).isValid(); }));
    const QModelIndex spotlight = findRow(*search->tree()->model(), QStringLiteral("Spotlight"));
    // Reading the folder again changes the tree's rows while "Spo" is still typed. A maker opened
    // by the search has to be open afterwards, or the type just found would be hidden.
    EXPECT_TRUE(search->tree()->isExpanded(spotlight.parent())) << "the search's tree closed";
    // The field is emptied before the file is removed. With "Spo" still typed, Tune would be
    // filtered out anyway, and the wait for it to go would succeed without the removal having been
    // noticed.
    search->searchField()->clear();

    ASSERT_TRUE(QFile::remove(folders.file(QStringLiteral("user/Fixtures/acme/tune.txt"))));
    ASSERT_TRUE(waitUntil([&] { return !findRow(*search->tree()->model(), QStringLiteral("Tune")).isValid(); }));
    // The line tells of the last reading only: the Spotlight added in between is no longer in it.
    EXPECT_EQ(search->folderNews()->text(),
              QStringLiteral("Your fixture folder changed on disk and was read again. Removed: Tune."));
}

// The rows the tree shows from the top, as the user sees them: a maker
// flush, each type of an open maker indented under it.
QStringList shownRows(const QTreeView& tree)
{
    // indexBelow() steps through rows that are laid out, so the types of a closed maker do not
    // appear. That is how this list tells an open maker from a closed one, which the model alone
    // cannot. An empty tree gives an empty list.
    QStringList rows;
    for (QModelIndex row = tree.model()->index(0, 0, tree.rootIndex()); row.isValid(); row = tree.indexBelow(row))
        rows << (row.parent().isValid() ? QStringLiteral("  ") : QString()) + row.data().toString();
    return rows;
}

// Typed one key at a time, taken back with Backspace and typed on: each
// text shows every type it finds under its maker, every maker open, and an
// emptied field the closed makers again, whatever was typed before.
TEST_F(FixtureModelPages, EachTypedSearchShowsWhatItFindsUnderOpenMakers)
{
    for (const auto& [file, text] : {std::pair{"acme/wash.txt", definitionText("Wash One", 5, 2, 0, "led")},
                                     std::pair{"acme/wash2.txt", definitionText("Wash Two", 5, 3, 0, "led")},
                                     std::pair{"zeta/spotlight.txt", definitionText("Spotlight", 6, 1, 0, "spot")},
                                     std::pair{"zeta/washlight.txt", definitionText("Washlight", 6, 2, 0, "led")},
                                     std::pair{"beta/strip.txt", definitionText("Strip", 8, 1, 0, "led")}})
        ASSERT_TRUE(folders.write(QStringLiteral("system/fixtures/") + QString::fromLatin1(file), text));
    // SetUp() has already loaded the library, so the five definitions written above are unknown
    // until it is loaded again. The helper is built after that.
    library->loadLibrary(nullptr);
    build();
    showSegment(SelectFixtureModelsPage::SearchSegment);
    SearchFixtureModelsWidget* search = page().searchView();
    QTreeView& tree = *search->tree();
    SearchField* field = search->searchField();
    const QStringList closed = shownRows(tree);
    // Makers only, all closed: Standard comes first and the others by name. The table below uses
    // this list again for the emptied field.
    ASSERT_EQ(closed, (QStringList{"Standard", "Acme", "Beta", "Zeta"}));
    struct Typed
    {
        const char* keys; // '\b' is Backspace
        QString text;
        QStringList rows;
    };
    // The entries build on one another: keys are typed onto the text the entry before left, and
    // text is what the field then holds. From "was", the keys "h " give "wash ", which drops
    // Washlight as it has no blank after "Wash". Moving or removing an entry changes the meaning
    // of those after it.
    const Typed searches[] = {
        {"w", "w", {"Acme", "  Wash One", "  Wash Two", "Zeta", "  Washlight"}},
        {"as", "was", {"Acme", "  Wash One", "  Wash Two", "Zeta", "  Washlight"}},
        {"h ", "wash ", {"Acme", "  Wash One", "  Wash Two"}},
        {"t", "wash t", {"Acme", "  Wash Two"}},
        {"\b\b\b", "was", {"Acme", "  Wash One", "  Wash Two", "Zeta", "  Washlight"}},
        {"\b\b", "w", {"Acme", "  Wash One", "  Wash Two", "Zeta", "  Washlight"}},
        {"\b", "", closed},
        {"spot", "spot", {"Acme", "  Spot", "Zeta", "  Spotlight"}},
        // The maker's name finds all its types.
        {"\b\b\b\bst", "st", {"Standard", "  Dimmer", "  Par", "Beta", "  Strip"}},
        {"\b\bzeta", "zeta", {"Zeta", "  Spotlight", "  Washlight"}},
    };
    for (const Typed& typed : searches) {
        for (const char* key = typed.keys; *key; ++key) {
            if (*key == '\b')
                QTest::keyClick(field, Qt::Key_Backspace);
            else
                QTest::keyClick(field, *key);
        }
        QCoreApplication::processEvents();
        // Fatal, because each later entry starts from this text; one key lost here would make all
        // following rows wrong for a reason that has nothing to do with the search.
        ASSERT_EQ(field->text(), typed.text);
        EXPECT_EQ(shownRows(tree), typed.rows) << "after \"" << typed.text.toStdString() << "\"";
    }
}

TEST_F(FixtureModelPages, ASearchThatFindsNothingHighlightsSearchOnlineUntilCleared)
{
    build();
    OnlineLibraryButton* button = page().onlineButton();
    EXPECT_FALSE(button->isVisible()) << "hidden on Selected";
    showSegment(SelectFixtureModelsPage::SearchSegment);
    EXPECT_TRUE(button->isVisible());
    SearchField* field = page().searchView()->searchField();
    QTest::keyClicks(field, QStringLiteral("zzz"));
    EXPECT_TRUE(page().searchView()->hasNoResults());
    EXPECT_TRUE(button->isHighlighted());
    field->clear();
    EXPECT_FALSE(button->isHighlighted());
    // Typed a second time so that the highlight is on when the view is switched. Otherwise the
    // check after the switch would pass on a button that was already plain.
    QTest::keyClicks(field, QStringLiteral("zzz"));
    EXPECT_TRUE(button->isHighlighted());
    showSegment(SelectFixtureModelsPage::GenericSegment);
    EXPECT_FALSE(button->isHighlighted()) << "switching views clears the search";
    EXPECT_TRUE(page().searchView()->text().isEmpty());
}

// A search typed that finds nothing says so in a line under the field, with
// the text searched for; a letter taken back that finds a type again, or an
// empty field, takes the line away.
TEST_F(FixtureModelPages, ASearchThatFindsNothingSaysSoInWords)
{
    build();
    showSegment(SelectFixtureModelsPage::SearchSegment);
    SearchFixtureModelsWidget* search = page().searchView();
    SearchField* field = search->searchField();
    // Found by its object name, since the view has other labels as well. Renaming the label in the
    // view breaks this test and the next one.
    auto* line = search->findChild<QLabel*>(QStringLiteral("fixtureTypeNoMatch"));
    ASSERT_NE(line, nullptr) << "the view has a line for a search that finds nothing";
    EXPECT_FALSE(line->isVisible()) << "nothing typed";
    QTest::keyClicks(field, QStringLiteral("Pa"));
    EXPECT_TRUE(findRow(*search->tree()->model(), QStringLiteral("Par")).isValid());
    EXPECT_FALSE(line->isVisible()) << "Par found";
    QTest::keyClicks(field, QStringLiteral("x"));
    // No rows at the top means that no maker is left either: a maker without a match does not stay
    // behind as an empty heading.
    ASSERT_EQ(search->tree()->model()->rowCount(), 0);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), QStringLiteral("No fixture type matches \"Pax\"."));
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_FALSE(line->isVisible()) << "Par found again";
    field->clear();
    QTest::keyClicks(field, QStringLiteral("wash"));
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), QStringLiteral("No fixture type matches \"wash\"."));
    // Emptied by select-all and Delete this time, where the step before used clear(), so both ways
    // of emptying the field are seen to take the line away.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_FALSE(line->isVisible()) << "an empty field searches for nothing";
}

// A type written into the user's folder while the search finds nothing is
// found at once, and the line goes; the view keeps its one line.
TEST_F(FixtureModelPages, ATypeReadWhileASearchFindsNothingTakesTheLineAway)
{
    UserFixtureFolderWatcher watcher(*library);
    build();
    showSegment(SelectFixtureModelsPage::SearchSegment);
    SearchFixtureModelsWidget* search = page().searchView();
    QTest::keyClicks(search->searchField(), QStringLiteral("wash"));
    auto* line = search->findChild<QLabel*>(QStringLiteral("fixtureTypeNoMatch"));
    ASSERT_NE(line, nullptr);
    // The line has to be up before the file is written, or its absence afterwards would prove
    // nothing. None of the library's types matches "wash" at this point.
    ASSERT_TRUE(line->isVisible());
    ASSERT_TRUE(folders.write(QStringLiteral("user/Fixtures/acme/wash.txt"), definitionText("Wash", 5, 11, 0, "led")));
    ASSERT_TRUE(waitUntil([&] { return findRow(*search->tree()->model(), QStringLiteral("Wash")).isValid(); }));
    EXPECT_FALSE(line->isVisible()) << "Wash is found";
    // Counts the labels of that name: reading the folder again may hide the line but must not put
    // a second one into the view.
    EXPECT_EQ(search->findChildren<QLabel*>(QStringLiteral("fixtureTypeNoMatch")).size(), 1);
    EXPECT_TRUE(search->folderNews()->isVisible());
}

// Every fixture row a model holds, in its order, as "Maker: Name", with the
// words a search finds the row by (its name, its maker's, its search terms).
struct FoundRow
{
    // A row as the user would name it, together with the texts it can be found by. The second part
    // lets the test work out for itself which rows a search should give.
    QString text;
    QStringList searched;
};
// Expects a tree of two levels, makers with their types. A maker without types adds nothing. The
// texts are copied, so a list taken before a search stays whole when the model is filtered later.
QList<FoundRow> fixtureRows(const QAbstractItemModel& model)
{
    QList<FoundRow> rows;
    for (int maker = 0; maker < model.rowCount(); ++maker) {
        const QModelIndex parent = model.index(maker, 0);
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            rows.append({parent.data().toString() + QStringLiteral(": ") + index.data().toString(),
                         {index.data().toString(), parent.data().toString(),
                          index.data(FixtureLibraryRoles::SearchTerms).toString()}});
        }
    }
    return rows;
}

// A text typed into the search finds the rows the choosers always found: those
// whose name, maker or search terms hold it in any case, as an expression
// escaped from the typed text finds them; signs an expression would read
// are found as signs, and letters whose cases fold alike are found alike.
TEST_F(FixtureModelPages, ATypedSearchFindsTheRowsTheTextIsFoundInWhateverItsCase)
{
    UserFixtureFolderWatcher watcher(*library);
    // Chosen for two difficulties. Some hold signs with a meaning in expressions, such as the dot,
    // brackets, backslash and "$1". Others have letters whose cases are not a simple pair: U+212A
    // is the Kelvin sign, which folds to "k", U+017F is the long s, which folds to "s", and the
    // Greek sigma has a form of its own at the end of a word.
    const QStringList names{QStringLiteral("Wash 12"), QStringLiteral("WASH 120"), QStringLiteral("Spot.Beam"),
                            QStringLiteral("Par (64)"), QStringLiteral("a+b*c"), QString::fromUtf8("Straße"),
                            QStringLiteral("STRASSE"), QString::fromUtf8("Kelvin \u212A"),
                            QString::fromUtf8("\u017Figma"), QString::fromUtf8("ΟΔΟΣ"),
                            QString::fromUtf8("Ünïcode"), QStringLiteral("back\\slash"),
                            QStringLiteral("Dollar $1"), QStringLiteral("x|y^z"), QStringLiteral("[set]"),
                            QString::fromUtf8("İstanbul"), QStringLiteral("istanbul")};
    build();
    showSegment(SelectFixtureModelsPage::SearchSegment);
    SearchFixtureModelsWidget* search = page().searchView();
    const QAbstractItemModel& shown = *search->tree()->model();
    // The file name is made from the number, since several of these names hold signs that not
    // every file system takes. Model numbers run from 40 to 56 and so meet no other type. Every
    // third type gets extra parameters and the classes alternate, so that the search terms differ
    // from type to type and not just the names. Each type is waited for before the next is
    // written.
    for (qsizetype n = 0; n < names.size(); ++n) {
        const QByteArray extra = n % 3 == 0 ? cmyParameters() : QByteArray();
        ASSERT_TRUE(folders.write(QStringLiteral("user/Fixtures/acme/typed%1.txt").arg(n),
                                  definitionText(names[n].toUtf8(), 5, int(40 + n), 0, n % 2 ? "led" : "spot", extra)));
        ASSERT_TRUE(waitUntil([&] { return findRow(shown, names[n]).isValid(); })) << names[n].toStdString();
    }
    // Taken while the field is still empty, so it holds every type the view offers. shown refers
    // to the live model, which from here on is filtered by each text typed.
    const QList<FoundRow> all = fixtureRows(shown);
    const QStringList typed{QStringLiteral("w"), QStringLiteral("wa"), QStringLiteral("wash 1"),
                            QStringLiteral("WASH 12"), QStringLiteral("12"), QStringLiteral("spot."),
                            QStringLiteral("t.b"), QStringLiteral("(64)"), QStringLiteral("+b*"),
                            QStringLiteral("."), QStringLiteral("*"), QStringLiteral(" "),
                            QString::fromUtf8("straße"), QStringLiteral("SS"), QStringLiteral("k"),
                            QString::fromUtf8("\u212A"), QStringLiteral("SIGMA"), QString::fromUtf8("ς"),
                            QString::fromUtf8("οδοσ"), QString::fromUtf8("ü"), QString::fromUtf8("ÜNÏ"),
                            QStringLiteral("\\"), QStringLiteral("\\s"), QStringLiteral("$1"), QStringLiteral("^"),
                            QStringLiteral("|"), QStringLiteral("[s"), QStringLiteral("i"),
                            QString::fromUtf8("İ"), QStringLiteral("acme"), QStringLiteral("ACME"),
                            QStringLiteral("colour"), QStringLiteral("Dimmer"), QStringLiteral("spot"),
                            QStringLiteral("zzz")};
    SearchField* field = search->searchField();
    qsizetype finding = 0;
    for (const QString& text : typed) {
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        // Each letter as a keyboard of its script sends it: the key's text.
        for (const QChar letter : text)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(letter), Qt::NoModifier);
        ASSERT_EQ(field->text(), text);
        // The yardstick: the typed text escaped, so that each sign stands for itself, and matched
        // without regard to case. For "t.b" that finds "Spot.Beam" through its dot and would not
        // find a name with another letter in that place.
        const QRegularExpression expression(QRegularExpression::escape(text),
                                            QRegularExpression::CaseInsensitiveOption);
        QStringList expected;
        // One of a row's texts is enough: "acme" finds every type of that maker although no name
        // holds it.
        for (const FoundRow& row : all)
            if (std::any_of(row.searched.begin(), row.searched.end(),
                            [&](const QString& words) { return words.contains(expression); }))
                expected << row.text;
        QStringList found;
        for (const FoundRow& row : fixtureRows(shown))
            found << row.text;
        // Compared as one joined text, so that the order of the rows counts too and a failure
        // prints both lists in full.
        EXPECT_EQ(found.join(QStringLiteral(" | ")).toStdString(), expected.join(QStringLiteral(" | ")).toStdString())
            << text.toStdString();
        finding += expected.isEmpty() ? 0 : 1;
    }
    // Two empty lists are equal as well, so a search that found nothing at all could pass the
    // comparisons where nothing is expected. Of the 35 texts at least 33 must find something,
    // which keeps the comparison meaningful.
    EXPECT_GE(finding, typed.size() - 2) << "only a few find nothing";
}

TEST_F(FixtureModelPages, ReturnInTheSearchFieldNeitherClosesNorAdvances)
{
    build();
    showSegment(SelectFixtureModelsPage::SearchSegment);
    SearchField* field = page().searchView()->searchField();
    // The helper has a button for the next step, and Return in an input field often presses such a
    // button. Both the main Return and the keypad's Enter are tried; the helper has to stay open,
    // on the same page, with the text kept.
    QTest::keyClicks(field, QStringLiteral("Par"));
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Enter);
    EXPECT_TRUE(host->isVisible());
    EXPECT_EQ(host->getCurrentPage(), &page());
    EXPECT_EQ(field->text(), QStringLiteral("Par"));
}

TEST_F(FixtureModelPages, RemovingTheLastSelectedTypeShowsTheEmptyText)
{
    build();
    SelectedFixtureModelsView* view = page().selectedView();
    // Page 0 of the stack is the text for an empty selection, page 1 the list of cards.
    EXPECT_EQ(view->stack()->currentIndex(), 0);
    EXPECT_EQ(view->emptyLabel()->text(), QStringLiteral("There are no fixture types selected."));
    selection().setSelected(spot, true);
    QCoreApplication::processEvents();
    ASSERT_EQ(view->stack()->currentIndex(), 1);
    const QModelIndex row = view->list()->model()->index(0, 0);
    ASSERT_TRUE(clickCardAction(*view->list(), *view->delegate(), row));
    EXPECT_FALSE(selection().isSelected(spot));
    // Checked without running the event loop first: the view has to go back to the empty text as
    // part of the removal.
    EXPECT_EQ(view->stack()->currentIndex(), 0);
}

// The chosen types' bins by keys: Tab reaches the list of chosen types, and
// Delete, Backspace, Return, keypad Enter or Space on the focused card press
// its bin as a click does; the list keeps the focus while it lists a type.
// A held key (only its repeats) empties nothing.
TEST_F(FixtureModelPages, TheFocusedChosenTypesBinIsPressedByKeys)
{
    build();
    SelectedFixtureModelsView* view = page().selectedView();
    QListView* list = view->list();
    // Starts at the segmented control and sends Tab to whichever widget has the focus, six times
    // at most. The limit ends the search if the list cannot be reached by Tab at all, and the
    // result then says so.
    const auto tabToTheList = [&] {
        page().segments()->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 6 && QApplication::focusWidget() != list; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget() == list;
    };
    struct Case
    {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Case& c :
         {Case{"Delete", Qt::Key_Delete, Qt::NoModifier}, Case{"Backspace", Qt::Key_Backspace, Qt::NoModifier},
          Case{"Return", Qt::Key_Return, Qt::NoModifier}, Case{"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
          Case{"Space", Qt::Key_Space, Qt::NoModifier}}) {
        SCOPED_TRACE(c.name);
        // Two types, so that one is left after the bin is pressed. With a single one the list
        // would give way to the empty text and could not keep the focus, which is checked below.
        selection().setSelected(spot, true);
        selection().setSelected(par, true);
        QCoreApplication::processEvents();
        ASSERT_EQ(view->stack()->currentIndex(), 1);
        ASSERT_TRUE(tabToTheList());
        // Home makes the first card the current one. Its key is read before the press, as the row
        // is gone afterwards.
        QTest::keyClick(list, Qt::Key_Home);
        const GlobalFixtureModelKey first = keyFromVariant(list->currentIndex().data(FixtureModelHelperModel::KeyRole));
        // The last argument marks the event as an automatic repeat. It is sent without a first
        // press, as happens when a key held down elsewhere is still down when the list gets the
        // focus.
        QKeyEvent held(QEvent::KeyPress, c.key, c.modifiers, QString(), true);
        QApplication::sendEvent(list, &held);
        QCoreApplication::processEvents();
        EXPECT_TRUE(selection().isSelected(spot) && selection().isSelected(par)) << "a repeat alone removed a type";
        QTest::keyClick(list, c.key, c.modifiers);
        QCoreApplication::processEvents();
        EXPECT_FALSE(selection().isSelected(first));
        // The sum of the two flags has to be 1: the first type went and the other stayed. A press
        // that emptied the list would give 0, one that did nothing 2.
        EXPECT_EQ(int(selection().isSelected(spot)) + int(selection().isSelected(par)), 1);
        EXPECT_EQ(QApplication::focusWidget(), list);
        // Both are deselected for the next key, whichever was removed; deselecting one that is
        // already gone changes nothing.
        selection().setSelected(spot, false);
        selection().setSelected(par, false);
        QCoreApplication::processEvents();
    }
}

// ---- custom fixtures ----

// A press on a widget's middle, as the pointer gives it.
void clickOn(QWidget* widget)
{
    // Suits buttons that react over their whole area. For a radio button the middle may lie beside
    // its circle and words, which is why the tests below ask the style for the clickable part
    // instead.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    QCoreApplication::processEvents();
}

// The user's custom fixture files, by name.
QStringList customFiles(const LibraryFolders& folders)
{
    // A folder that does not exist yet gives an empty list, so this also serves to show that
    // nothing was created.
    return QDir(folders.file(QStringLiteral("user/Fixtures/Custom"))).entryList(QDir::Files, QDir::Name);
}

TEST_F(FixtureModelPages, ACopyOfALibraryTypeMadeHereIsChosenForTheProjectAndKeptInTheUserFolder)
{
    build();
    CardButton* card = page().customButton();
    ASSERT_TRUE(card->isVisible());
    EXPECT_EQ(card->text(), QStringLiteral("Make a custom fixture"));
    clickOn(card);
    CustomFixturePage* custom = module->customPage();
    ASSERT_EQ(host->getCurrentPage(), custom);
    EXPECT_EQ(host->nextButton()->text(), QStringLiteral("Create"));
    // The library's own types, by maker and name; the DALI one is not offered here.
    QStringList offered;
    for (int i = 0; i < custom->baseBox()->count(); ++i)
        offered << custom->baseBox()->itemText(i);
    // Ballast is in the library too but of the DALI class, and build() was called with DALI
    // disabled.
    EXPECT_EQ(offered, (QStringList{"Acme - Spot", "Standard - Dimmer", "Standard - Par"}));
    EXPECT_FALSE(host->nextButton()->isEnabled()) << "no name yet";

    custom->baseBox()->setFocus(Qt::TabFocusReason);
    // One step down from "Acme - Spot", the first entry, to the dimmer.
    QTest::keyClick(custom->baseBox(), Qt::Key_Down);
    EXPECT_EQ(custom->baseBox()->currentText(), QStringLiteral("Standard - Dimmer"));
    QTest::keyClicks(custom->nameField(), QStringLiteral("Lobby Dimmer"));
    ASSERT_TRUE(host->nextButton()->isEnabled());
    clickOn(host->nextButton());

    // Back on the choice, the new type chosen for the project.
    ASSERT_EQ(host->getCurrentPage(), &page());
    EXPECT_EQ(page().segments()->currentIndex(), int(SelectFixtureModelsPage::SelectedSegment));
    const QList<GlobalFixtureModelKey> added = selection().keysWithFlags(FixtureModelHelperModel::Added);
    // Exactly one: neither the type copied from nor a default type is selected along with the new
    // one.
    ASSERT_EQ(added.size(), 1);
    ASSERT_TRUE(added.front().isKey());
    const FixtureModelKey made = added.front().key();
    EXPECT_EQ(made.getManufacturerId(), FixtureModelKey::CustomManufacturerId);
    const FixtureModel* model = library->findDefinition(made);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getSpec().name, QStringLiteral("Lobby Dimmer"));
    // The file is named after the fixture, in small letters and with an underscore for the blank:
    // "Lobby Dimmer" becomes "lobby_dimmer.txt".
    EXPECT_EQ(customFiles(folders), QStringList{"lobby_dimmer.txt"});

    // The next start reads it from the user folder under the same identity.
    const QUuid uuid = model->getSpec().uuid;
    // The helper is closed before a second library reads the same folders, as at a real end of the
    // program. The UUID was copied beforehand and is what the type is looked up by.
    host.reset();
    module = nullptr;
    FixtureLibrary again(folders.root("system"), folders.root("user"), folders.root("downloads"));
    again.loadLibrary(nullptr);
    ASSERT_NE(again.getFixtureModel(uuid), nullptr);
    EXPECT_EQ(again.getFixtureModel(uuid)->getSpec().name, QStringLiteral("Lobby Dimmer"));
}

TEST_F(FixtureModelPages, ADefinitionFileThatCannotBeAFixtureIsRefusedOnThePageAndAGoodOneIsTaken)
{
    // One element with a single 8-bit parameter, repeated 600 times, makes 600 channels. That is
    // above the 512 of a universe, while everything else about the file is well formed, so the
    // refusal can only come from its size.
    QByteArray wide = "fixture = Wide\nmanuid = 5\nmodelid = 60\nmodeid = 0\nclass = led\npatchgroup = fixture\n"
                      "element = Cell\nparameter = Intensity\ntype = htp8bit\nrange = 0, 255, %\nelementcount = 600\n";
    // The site folder lies beside the library's own folders, so neither file is known to the
    // library until it is given on the page.
    folders.write(QStringLiteral("site/wide.txt"), wide);
    folders.write(QStringLiteral("site/good.txt"), definitionText("Site Wash", 5, 61, 0, "led"));
    build();
    clickOn(page().customButton());
    CustomFixturePage* custom = module->customPage();
    ASSERT_EQ(host->getCurrentPage(), custom);
    // On its circle and words, where a click takes it.
    QStyleOptionButton option;
    option.initFrom(custom->fileButton());
    option.text = custom->fileButton()->text();
    // The style says which part of the radio button takes a click, and it needs the text in the
    // option to work out how wide the words are.
    const QRect clickable =
        custom->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, custom->fileButton());
    QTest::mouseClick(custom->fileButton(), Qt::LeftButton, Qt::NoModifier, clickable.center());
    ASSERT_TRUE(custom->fileButton()->isChecked());
    EXPECT_FALSE(custom->baseBox()->isEnabled());
    QTest::keyClicks(custom->fileField(), folders.file(QStringLiteral("site/wide.txt")));
    QTest::keyClicks(custom->nameField(), QStringLiteral("Site"));
    clickOn(host->nextButton());

    // A refusal stops the step: the page stays, its label gives the reason, and neither the
    // selection nor the user's folder has changed.
    EXPECT_EQ(host->getCurrentPage(), custom);
    EXPECT_TRUE(custom->refusalLabel()->isVisible());
    EXPECT_EQ(custom->refusalLabel()->text(),
              QStringLiteral("wide.txt defines a fixture of 600 channels: a fixture can have at most 512 channels, "
                             "those of one universe."));
    EXPECT_TRUE(selection().keysWithFlags(FixtureModelHelperModel::Added).isEmpty());
    EXPECT_TRUE(customFiles(folders).isEmpty());

    // The file's name typed again: the refusal goes as the choice changes.
    QLineEdit* field = custom->fileField();
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field, Qt::Key_End);
    // Eight characters are the name alone, so the path in front of it stays and only "good.txt"
    // has to be typed.
    for (int i = 0; i < 8; ++i) // "wide.txt"
        QTest::keyClick(field, Qt::Key_Backspace);
    // Gone with the change of the text, before Create is pressed again.
    EXPECT_FALSE(custom->refusalLabel()->isVisible());
    QTest::keyClicks(field, QStringLiteral("good.txt"));
    clickOn(host->nextButton());
    ASSERT_EQ(host->getCurrentPage(), &page());
    const QList<GlobalFixtureModelKey> added = selection().keysWithFlags(FixtureModelHelperModel::Added);
    ASSERT_EQ(added.size(), 1);
    // The name typed on the page wins over "Site Wash", the one in the file, and the new file is
    // named after it as well.
    EXPECT_EQ(library->findDefinition(added.front().key())->getSpec().name, QStringLiteral("Site"));
    EXPECT_EQ(customFiles(folders), QStringList{"site.txt"});
}

// A second custom fixture starts from empty fields: the page opened again
// after one was made offers neither the name nor the file of that one (a
// Create at once would be refused as a file of that name exists), but keeps
// the way chosen.
TEST_F(FixtureModelPages, TheNextCustomFixtureStartsWithoutTheNameAndFileOfTheOneMade)
{
    folders.write(QStringLiteral("site/good.txt"), definitionText("Site Wash", 5, 61, 0, "led"));
    build();
    clickOn(page().customButton());
    CustomFixturePage* custom = module->customPage();
    ASSERT_EQ(host->getCurrentPage(), custom);
    custom->fileButton()->setFocus(Qt::TabFocusReason);
    // Chosen by the space bar here, where the test before used the mouse.
    QTest::keyClick(custom->fileButton(), Qt::Key_Space);
    ASSERT_TRUE(custom->fileButton()->isChecked());
    QTest::keyClicks(custom->fileField(), folders.file(QStringLiteral("site/good.txt")));
    QTest::keyClicks(custom->nameField(), QStringLiteral("Lobby Wash"));
    clickOn(host->nextButton());
    ASSERT_EQ(host->getCurrentPage(), &page());
    ASSERT_EQ(customFiles(folders), QStringList{"lobby_wash.txt"});

    clickOn(page().customButton());
    ASSERT_EQ(host->getCurrentPage(), custom);
    // The same page object is shown again. The way chosen stays, while the fields and any refusal
    // are reset.
    EXPECT_TRUE(custom->fileButton()->isChecked());
    EXPECT_EQ(custom->fileField()->text(), QString());
    EXPECT_EQ(custom->nameField()->text(), QString());
    EXPECT_FALSE(custom->refusalLabel()->isVisible());
    EXPECT_FALSE(host->nextButton()->isEnabled());
    // The name is missing as well, but the file is the one asked for: the reason names a single
    // missing thing, the file before the name.
    EXPECT_EQ(custom->incompleteReason(), QStringLiteral("Give the definition file."));

    // A copy of a library type under a name of its own is made beside it.
    QStyleOptionButton option;
    option.initFrom(custom->copyButton());
    option.text = custom->copyButton()->text();
    const QRect clickable =
        custom->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, custom->copyButton());
    QTest::mouseClick(custom->copyButton(), Qt::LeftButton, Qt::NoModifier, clickable.center());
    ASSERT_TRUE(custom->copyButton()->isChecked());
    QTest::keyClicks(custom->nameField(), QStringLiteral("Stair Dimmer"));
    clickOn(host->nextButton());
    ASSERT_EQ(host->getCurrentPage(), &page());
    EXPECT_EQ(customFiles(folders), (QStringList{"lobby_wash.txt", "stair_dimmer.txt"}));
    // The first custom fixture is still selected: making a second one adds to the choice and does
    // not replace it.
    EXPECT_EQ(selection().keysWithFlags(FixtureModelHelperModel::Added).size(), 2);
}

TEST_F(FixtureModelPages, CancelOnTheCustomFixturePageGoesBackToTheChoice)
{
    build();
    clickOn(page().customButton());
    ASSERT_EQ(host->getCurrentPage(), module->customPage());
    clickOn(host->cancelButton());
    // Cancel on this page is a step back and not the end of the helper, which stays open. Nothing
    // has been written.
    EXPECT_EQ(host->getCurrentPage(), &page());
    EXPECT_TRUE(host->isVisible());
    EXPECT_TRUE(customFiles(folders).isEmpty());
}

TEST_F(FixtureModelPages, SearchOnlineHandsTheSearchTextOn)
{
    build();
    showSegment(SelectFixtureModelsPage::SearchSegment);
    QTest::keyClicks(page().searchView()->searchField(), QStringLiteral("Beam"));
    QTest::mouseClick(page().onlineButton(), Qt::LeftButton);
    ASSERT_EQ(host->getCurrentPage(), module->onlinePage());
    // The text typed into the local search is carried over, so the user need not type it again to
    // look for the same type online.
    EXPECT_EQ(module->onlinePage()->searchField()->text(), QStringLiteral("Beam"));
    EXPECT_EQ(module->onlinePage()->title()->text(), QStringLiteral("Select fixture types to download"));
}

// ---- the online library and downloads ----

TEST_F(FixtureModelPages, OnlyCheckedTypesOfAllowedClassesAreToBeDownloadedEachOnce)
{
    build(GuiFeatures::Disabled);
    ASSERT_TRUE(module->goToPage(FixtureModelHelperModule::OnlinePage));
    OnlineFixtureModelsPage* online = module->onlinePage();
    EXPECT_FALSE(online->isComplete());
    EXPECT_FALSE(host->nextButton()->isEnabled());
    EXPECT_EQ(host->nextButton()->text(), QStringLiteral("Download fixtures"));

    // Checked twice on purpose: a list that took an entry for each call would hold Beam two times.
    checkOnline(QStringLiteral("Beam"), Qt::Checked);
    checkOnline(QStringLiteral("Beam"), Qt::Checked);
    EXPECT_EQ(module->keysToDownload(), (QList<FixtureModelKey>{FixtureModelKey(5, 20, 0)}));
    EXPECT_TRUE(host->nextButton()->isEnabled());
    // A DALI type while the DALI feature is disabled: not offered, and never to be downloaded.
    EXPECT_FALSE(onlineRow(QStringLiteral("Gear")).isValid());
    // Looked up in the model behind the proxy, where Gear does exist. Checking it there goes round
    // the filter the user sees, so the count below shows that keysToDownload() looks at the class
    // itself and does not rely on the row being hidden.
    const QModelIndex gear = findRow(module->onlineLibraryModel(), QStringLiteral("Gear"));
    ASSERT_TRUE(gear.isValid());
    module->onlineLibraryModel().setData(gear, int(Qt::Checked), Qt::CheckStateRole);
    EXPECT_EQ(module->keysToDownload().size(), 1);

    checkOnline(QStringLiteral("Broken"), Qt::Checked);
    checkOnline(QStringLiteral("Missing"), Qt::Checked);
    // Beam, Broken and Missing make three. Gear is still checked in the model behind but is not
    // counted, so the button promises only what will be downloaded.
    EXPECT_EQ(host->nextButton()->text(), QStringLiteral("Download 3 fixture(s)"));
    checkOnline(QStringLiteral("Broken"), Qt::Unchecked);
    EXPECT_EQ(module->keysToDownload(),
              (QList<FixtureModelKey>{FixtureModelKey(5, 20, 0), FixtureModelKey(5, 23, 0)}));

    // Cancel returns to the selection and unchecks everything.
    QTest::mouseClick(host->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(host->getCurrentPage(), &page());
    // Coming back later starts without checks, so an abandoned choice cannot slip into a later
    // download.
    EXPECT_TRUE(module->keysToDownload().isEmpty());
    EXPECT_TRUE(host->isVisible());
}

TEST_F(FixtureModelPages, ADownloadSelectsItsTypesAndListsEveryFailure)
{
    // One answer of each kind: a proper definition, a page of HTML sent with status 200, and a
    // 404. The second shows that a successful status is not enough and that the content has to be
    // a definition.
    service.answer(Prefix + "/fixtures/acme/beam.txt", 200, definitionText("Beam", 5, 20, 0, "spot"));
    service.answer(Prefix + "/fixtures/acme/broken.txt", 200, "<html>Oops</html>");
    service.answer(Prefix + "/fixtures/acme/missing.txt", 404, "gone");
    build();
    ASSERT_TRUE(module->goToPage(FixtureModelHelperModule::OnlinePage));
    for (const char* name : {"Beam", "Broken", "Missing"})
        checkOnline(QString::fromLatin1(name), Qt::Checked);
    QTest::mouseClick(host->nextButton(), Qt::LeftButton);
    // The download runs through the event loop and ends on the selection page by itself, even
    // though two of the three files failed.
    ASSERT_TRUE(waitUntil([&] { return host->getCurrentPage() == &page(); }));

    EXPECT_TRUE(selection().isSelected(FixtureModelKey(5, 20, 0)));
    EXPECT_FALSE(selection().isSelected(FixtureModelKey(5, 22, 0)));
    EXPECT_TRUE(library->findDefinition(FixtureModelKey(5, 20, 0)));
    EXPECT_FALSE(library->findDefinition(FixtureModelKey(5, 22, 0)));
    // What turned out to be no definition is not left in the downloads folder, where a later load
    // would come across it.
    EXPECT_FALSE(QFileInfo::exists(folders.file(QStringLiteral("downloads/fixtures/acme/broken.txt"))));
    // All checks are taken off, those of the failed types included, and the button goes back to
    // its text without a number.
    EXPECT_TRUE(module->keysToDownload().isEmpty());
    EXPECT_EQ(onlineRow(QStringLiteral("Beam")).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_EQ(module->onlinePage()->nextButtonText(), QStringLiteral("Download fixtures"));
    // One entry per failed file in the order of the download: Broken first, then Missing. Beam has
    // none.
    ASSERT_EQ(module->downloadFailures().size(), 2);
    EXPECT_TRUE(module->downloadFailures()[0].contains(QStringLiteral("not a fixture definition")));
    // The heading, then the service's answer in words.
    EXPECT_TRUE(module->downloadFailures()[1].endsWith(
        QStringLiteral("The file could not be downloaded. The server does not have what was asked for: it may have "
                       "been moved or removed.")))
        << module->downloadFailures()[1].toStdString();
    // The user is told, without being stopped.
    bool told = false;
    for (auto* dialog : visibleMessages())
        told = told || dialog->isVisible();
    EXPECT_TRUE(told);
}

// The online library's list of fixture types cannot be brought up to date
// (the loopback service fails on its index): the helper says so in words,
// as it lists a download's failures.
TEST_F(FixtureModelPages, AnOnlineLibraryThatCannotBeUpdatedIsToldInWords)
{
    service.answer(Prefix + "/fixtures/fixture_index.sqlite", 500, "down");
    build();
    ASSERT_TRUE(module->goToPage(FixtureModelHelperModule::OnlinePage));
    // Started with the helper already open, so the failure reaches it as it happens. The next test
    // covers the other order.
    online->refreshLibraryFiles();
    ASSERT_TRUE(waitUntil([] { return !visibleMessages().isEmpty(); }));
    QStringList texts;
    // There is at least one message, as the wait above has just shown. Its labels are joined so
    // that a title and a text can be looked for in one string.
    for (const QLabel* label : visibleMessages().at(0)->findChildren<QLabel*>())
        texts << label->text();
    const QString shown = texts.join(QLatin1Char('|'));
    EXPECT_TRUE(shown.contains(QStringLiteral("The online fixture library cannot be used"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("The list of fixture types offered online could not be brought up to "
                                              "date. The server failed while answering. Try again later.")))
        << shown.toStdString();
}

// The program asks for the list as it starts, long before a helper is open:
// a failure then is told when the user goes to look for types online, once.
TEST_F(FixtureModelPages, AListThatFailedToUpdateBeforeTheHelperOpenedIsToldWhenSearchingOnline)
{
    service.answer(Prefix + "/fixtures/fixture_index.sqlite", 500, "down");
    online->refreshLibraryFiles();
    // The failure has to be recorded before the helper exists. Without this wait it could arrive
    // after build() and be told at once, which is the case of the test above.
    ASSERT_TRUE(waitUntil([this] { return !online->lastErrorText().isEmpty(); }));
    build();
    EXPECT_TRUE(visibleMessages().isEmpty()) << "nothing is said before the user looks online";
    showSegment(SelectFixtureModelsPage::SearchSegment);
    QTest::keyClicks(page().searchView()->searchField(), QStringLiteral("Beam"));
    QTest::mouseClick(page().onlineButton(), Qt::LeftButton);
    ASSERT_EQ(host->getCurrentPage(), module->onlinePage());
    ASSERT_TRUE(waitUntil([] { return !visibleMessages().isEmpty(); }));
    QStringList texts;
    for (const QLabel* label : visibleMessages().at(0)->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.join(QLatin1Char('|')).contains(QStringLiteral("The server failed while answering.")))
        << texts.join(QLatin1Char('|')).toStdString();
}

TEST_F(FixtureModelPages, CancellingAStalledDownloadReturnsToTheOnlineLibraryWithTheChecksKept)
{
    // The last value holds the answer back, so that the download is still waiting when Cancel is
    // pressed. The 200 and its text play no part.
    service.answer(Prefix + "/fixtures/acme/beam.txt", FakeFixtureService::Answer{200, "late", {}, 30000});
    build();
    ASSERT_TRUE(module->goToPage(FixtureModelHelperModule::OnlinePage));
    checkOnline(QStringLiteral("Beam"), Qt::Checked);
    QString stage;
    QString progressText;
    // The user presses Cancel while the download waits.
    QTimer::singleShot(300, host.get(), [&] {
        // Only noted here and checked at the end, since this runs from the event loop in the
        // middle of the download. The timer is set before the button is pressed because that click
        // starts the download; set afterwards, it might come too late.
        stage = host->getCurrentPage() ? host->getCurrentPage()->objectName() : QString();
        if (auto* progress = qobject_cast<AbstractHelperProgressPage*>(host->getCurrentPage()))
            progressText = progress->header()->findChild<VeskoTitleLabel*>()->text();
        QTest::mouseClick(host->cancelButton(), Qt::LeftButton);
    });
    QTest::mouseClick(host->nextButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return host->getCurrentPage() == module->onlinePage(); }));
    EXPECT_EQ(stage, QStringLiteral("downloadFixtureModelsPage"));
    EXPECT_EQ(progressText, QStringLiteral("Downloading beam.txt"));
    // Cancelling a download keeps the checks, unlike Cancel on the online page itself, so the user
    // can start it again straight away.
    EXPECT_EQ(module->keysToDownload(), (QList<FixtureModelKey>{FixtureModelKey(5, 20, 0)}));
    EXPECT_FALSE(selection().isSelected(FixtureModelKey(5, 20, 0)));
    EXPECT_TRUE(host->isVisible());
}

TEST_F(FixtureModelPages, ClosingTheHelperDuringADownloadIsSafe)
{
    service.answer(Prefix + "/fixtures/acme/beam.txt", FakeFixtureService::Answer{200, "late", {}, 30000});
    build();
    ASSERT_TRUE(module->goToPage(FixtureModelHelperModule::OnlinePage));
    checkOnline(QStringLiteral("Beam"), Qt::Checked);
    bool closed = false;
    // Tied to the application and not to the helper, since the helper is what the function
    // destroys. From then on the test uses neither module nor pages, only its own flag and the
    // library.
    QTimer::singleShot(300, qApp, [&] {
        host.reset();
        closed = true;
    });
    QTest::mouseClick(host->nextButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return closed; }));
    // The download's loop ended with the helper; the library goes on.
    QTest::qWait(100);
    // The wait before this gives a late answer or a leftover timer the chance to do harm. Nothing
    // of the broken-off download may have reached the library.
    EXPECT_FALSE(library->findDefinition(FixtureModelKey(5, 20, 0)));
}

// ---- library errors ----

TEST_F(FixtureModelPages, LibraryErrorsListFilesWithAnEditActionAndInternalErrorsWithout)
{
    // Deep enough that the path has to be shortened on its card.
    const QString longPath = folders.file(QStringLiteral("system/fixtures/a/very/long/folder/name/that/goes/on/bad.txt"));
    folders.write(QStringLiteral("system/fixtures/a/very/long/folder/name/that/goes/on/bad.txt"), "fixture = \n");
    const QString outside = folders.file(QStringLiteral("elsewhere/run.txt"));
    folders.write(QStringLiteral("elsewhere/run.txt"), "#!/bin/sh\n");
    // Set before build(), because the action for the errors is shown or hidden by what is there at
    // that moment. The number in a location is 0 for a file and 1 for an internal error. Row 0 is
    // a file inside the library, row 1 has no file, and row 2 is a file outside the library's
    // folders.
    errors.setMessages({{QStringLiteral("Missing model id"), QVariant::fromValue(FixtureLibrary::LoadErrorLocation{0, longPath})},
                        {QStringLiteral("Table damaged"), QVariant::fromValue(FixtureLibrary::LoadErrorLocation{1, QStringLiteral("library data")})},
                        {QStringLiteral("Strange"), QVariant::fromValue(FixtureLibrary::LoadErrorLocation{0, outside})}});
    build();
    // Takes the place of the desktop for the rest of the test: what would be opened is noted in
    // its list, and no editor starts.
    RecordingOpener opener;
    QAction* action = module->libraryErrorsAction();
    EXPECT_TRUE(action->isVisible());
    EXPECT_EQ(page().errorsButton()->card.subtitle, QStringLiteral("There are 3 error(s)"));
    action->trigger();
    auto* errorsPage = qobject_cast<FixtureLibraryErrorsPage*>(host->getCurrentPage());
    ASSERT_NE(errorsPage, nullptr);
    EXPECT_EQ(errorsPage->header()->findChild<VeskoSubtitleLabel*>()->text(),
              QStringLiteral("There are 3 error(s) in the fixture library."));

    QListView* list = errorsPage->view();
    FixtureLibraryErrorItemDelegate& delegate = *errorsPage->delegate();
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualRect(errors.index(0));
    const CardStyle fileCard = delegate.cardForIndex(option, errors.index(0));
    // Shortened in the middle, so that both the start of the path and the file's name stay
    // readable.
    EXPECT_EQ(fileCard.elideMode, Qt::ElideMiddle);
    EXPECT_EQ(fileCard.subtitle, QStringLiteral("Missing model id"));
    EXPECT_EQ(fileCard.actions.size(), 1u);
    const CardStyle internalCard = delegate.cardForIndex(option, errors.index(1));
    EXPECT_EQ(internalCard.title, QStringLiteral("Internal error: library data"));
    // There is no file to edit, so the card offers nothing to press.
    EXPECT_TRUE(internalCard.actions.empty());

    // The failing definition opens in the desktop's editor; a file outside the library never does.
    ASSERT_TRUE(clickCardAction(*list, delegate, errors.index(0)));
    ASSERT_EQ(opener.opened.size(), 1);
    // Compared by the canonical path, with links resolved, since a temporary folder may itself be
    // reached through one.
    EXPECT_EQ(opener.opened[0], QUrl::fromLocalFile(QFileInfo(longPath).canonicalFilePath()));
    EXPECT_TRUE(shownNoticeTexts().isEmpty());
    ASSERT_TRUE(clickCardAction(*list, delegate, errors.index(2)));
    // Still the one from before: the press on row 2 did not reach the desktop.
    EXPECT_EQ(opener.opened.size(), 1);
    // The pencil says why nothing opened, for a file outside the library and
    // for one no program on the computer opens.
    EXPECT_TRUE(waitUntil([] { return shownNoticeTexts().contains(QStringLiteral("The file cannot be opened")); }));
    EXPECT_TRUE(shownNoticeTexts().contains(
        QStringLiteral("Only fixture definition files (.txt) inside the fixture library's folders are opened from "
                       "here; run.txt is not one of them.")));
    // The next part looks for another message, and this one must not be among the texts it reads.
    closeNotices();
    {
        // This opener notes the request but answers that nothing could be opened, as on a computer
        // without a program for text files. It applies within this block only.
        RecordingOpener refusing(false);
        ASSERT_TRUE(clickCardAction(*list, delegate, errors.index(0)));
        EXPECT_EQ(refusing.opened.size(), 1);
        EXPECT_TRUE(waitUntil([] { return shownNoticeTexts().contains(QStringLiteral("No editor opened the file")); }));
        EXPECT_TRUE(shownNoticeTexts().contains(
            QStringLiteral("No program on this computer opens bad.txt. Open it with a text editor: it is at %1.")
                .arg(QDir::toNativeSeparators(QFileInfo(longPath).canonicalFilePath()))));
        closeNotices();
    }
    // Asked directly, without the page: neither an address on the network nor a local script may
    // be passed to the desktop. The script need not exist for this, and none is written.
    EXPECT_FALSE(DesktopOpener::isAllowed(QUrl(QStringLiteral("smb://host/share"))));
    EXPECT_FALSE(DesktopOpener::isAllowed(QUrl::fromLocalFile(folders.file(QStringLiteral("elsewhere/run.sh")))));
}

TEST_F(FixtureModelPages, TheErrorsActionIsHiddenWhenThereWereNoErrorsAtTheStart)
{
    build();
    EXPECT_FALSE(module->libraryErrorsAction()->isVisible());
    EXPECT_FALSE(page().errorsButton()->isVisible());
    // Errors found later do not show it.
    errors.setMessages({{QStringLiteral("Late"), QVariant::fromValue(FixtureLibrary::LoadErrorLocation{1, QStringLiteral("x")})}});
    // The visibility was settled when the module was built, so a message arriving while the helper
    // is open does not bring the action up.
    EXPECT_FALSE(module->libraryErrorsAction()->isVisible());
}

} // namespace FixtureModelPagesTestFile
