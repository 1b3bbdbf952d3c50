// The fixture-type and location helpers in the running application: the real
// engine and main window, offscreen, with a new project activated, the
// engine's change handlers following every commit, and a real fixture
// library loaded from definition files the test writes before the engine
// starts. The fixture-type helper is opened from the painter panel's tool
// button and the main menu; a type is checked in the Generic view and Finish
// adds it as one undo step. The location helper is opened from the Control
// tab's card; a city found by typing part of its name is committed as one
// "Set Location" step. The modal runs are driven by single-shot timers.

#include "appengine/app/vesko_project_initialiser.h"
#include "application/activated_project.h"
#include "application/fixture_commands_project.h"
#include "application/helper_from_card.h"
#include "application/picture_run.h"
#include "archive/typed_access.h"
#include "fixture_library/library_folder_builder.h"
#include "helpers/choose_city_helper_page.h"
#include "helpers/custom_fixture_page.h"
#include "helpers/fixture_models/fixture_model_helper.h"
#include "helpers/generic_fixture_models_view.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/location_properties_helper_page.h"
#include "helpers/location_property_widget.h"
#include "helpers/search_fixture_models_widget.h"
#include "helpers/select_fixture_models_page.h"
#include "helpers/selected_fixture_model_delegate.h"
#include "helpers/selected_fixture_models_view.h"
#include "helpers/set_location/set_location_helper.h"
#include "helpers/set_location_helper_menu_page.h"
#include "model/core/project_properties.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "models/fixture_library_errors_model.h"
#include "models/fixture_model_helper_model.h"
#include "pellin_widgets/input/geo_coord_edit_widget.h"
#include "pellin_widgets/input/search_field.h"
#include "property_models/location_property_model.h"
#include "scheduling/astro/location_data.h"
#include "scheduling/astro/time_zone_rule.h"
#include "scheduling/geo/city_clock_note.h"
#include "scheduling/geo/city_model.h"
#include "scheduling/geo/time_zone_model.h"
#include "style/card_button.h"
#include "style/card_style.h"
#include "style/vesko_header_label.h"
#include "style/vesko_message_overlay_dialog.h"
#include "style/vesko_segmented_control.h"
#include "style/vesko_title_label.h"
#include "support/built_path.h"
#include "support/temp_dir.h"
#include "widgets/control_context_widget.h"
#include "widgets/fixture_library/fixture_library_view.h"
#include "widgets/fixture_library/fixture_library_widget.h"
#include "widgets/painter_widget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace FixtureTypesAndLocationInProgramTestFile {

using FixtureLibraryTestSupport::definitionText;

// The message overlays shown now, wherever their window put them.
QList<VeskoMessageOverlayDialog*> visibleMessages()
{
    QList<VeskoMessageOverlayDialog*> shown;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* dialog = qobject_cast<VeskoMessageOverlayDialog*>(widget); dialog && dialog->isVisible())
            shown.append(dialog);
    return shown;
}

template <typename Helper>
Helper* shownHelper()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* helper = qobject_cast<Helper*>(widget); helper && helper->isVisible())
            return helper;
    return nullptr;
}

class FixtureTypesAndLocationInProgram : public AppTest::FixtureCommandsProject
{
protected:
    void SetUp() override
    {
        // The library the engine loads when it starts.
        writeLibrary(ActivatedProject::fixture.folders.file(QStringLiteral("system/fixtures/")));
        FixtureCommandsProject::SetUp();
    }
    // The test's library: two plain types, and two the program ships as they
    // are written there (a comment that speaks of a "fixture", RDM lines that
    // follow the maker's ESTA id).
    static void writeLibrary(const QString& system)
    {
        write(system + QStringLiteral("manufacturers.txt"),
              "Standard = 0\nAcme = 5\nVelmar Lighting = 201 ; ESTAId = 7a31\n");
        write(system + QStringLiteral("functions.txt"), "Intensity = i\nCyan = c\nMagenta = c\nYellow = c\n");
        write(system + QStringLiteral("standard/dimmer.txt"), definitionText("Dimmer", 0, 5, 0, "conventional"));
        write(system + QStringLiteral("standard/par.txt"), definitionText("Par", 0, 13, 0, "led"));
        write(system + QStringLiteral("standard/single.txt"),
              shipped("generic/generic_dimmer.txt")
                  .replace("fixture = Dimmer", "fixture = Single Dimmer")
                  .replace("modelid = 5", "modelid = 6"));
        write(system + QStringLiteral("velmar/lumo_par.txt"), shipped("velmar/velmar_lumo_par.txt"));
    }
    static QByteArray shipped(const char* relative)
    {
        QFile file(TestSupport::builtPath(KIVORRA_SOURCE_DIR "/resources/system_library/fixtures") + QLatin1Char('/')
                   + QLatin1String(relative));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative;
        return file.readAll();
    }
    // Every row's text of a list or tree, depth first.
    static QStringList namesIn(const QAbstractItemModel& model, const QModelIndex& parent = {})
    {
        QStringList names;
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            names << index.data().toString() << namesIn(model, index);
        }
        return names;
    }
    static QStringList comboItems(const QComboBox& box)
    {
        QStringList items;
        for (int i = 0; i < box.count(); ++i)
            items << box.itemText(i);
        return items;
    }
    static void write(const QString& path, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }
    void addContent() override { addNewProjectContent(); }
    QUndoStack& stack() const { return *engine->services().undoFramework().baseStack(); }
    static void settle()
    {
        TimelineBuilder::waitUntilIdle(nullptr);
        QCoreApplication::processEvents();
    }
    static bool projectHas(const FixtureModelKey& key)
    {
        auto models = Archive::ObjectIterator<FixtureModel>::begin(0);
        while (models.next())
            if (models.get()->getSpec().key == key)
                return true;
        return false;
    }
    // Makes a custom fixture named `name` from the library's Par in the
    // fixture library helper, as a user does (the card clicked, the base type
    // chosen by keys, the name typed, Next and Finish pressed), and gives its
    // key (invalid where it was not made).
    FixtureModelKey makeCustomPar(const QString& name) { return makeCustom(QStringLiteral("Standard - Par"), name); }
    FixtureModelKey makeCustom(const QString& baseType, const QString& name)
    {
        if (!engine->helperLaunchActions().action(HelperLaunchActions::ConfigureFixtureModels)) {
            ADD_FAILURE() << "no action configures the fixture library";
            return {};
        }
        FixtureModelKey made;
        onCustomPage([&](FixtureModelHelper& helper, CustomFixturePage* page) {
            const int base = page->baseBox()->findText(baseType);
            if (base < 0) {
                ADD_FAILURE() << "no " << baseType.toStdString() << " to base a custom fixture on";
                return;
            }
            page->baseBox()->setFocus(Qt::TabFocusReason);
            while (page->baseBox()->currentIndex() > base)
                QTest::keyClick(page->baseBox(), Qt::Key_Up);
            while (page->baseBox()->currentIndex() < base)
                QTest::keyClick(page->baseBox(), Qt::Key_Down);
            QTest::keyClicks(page->nameField(), name);
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            const auto added = helper.module().selection().keysWithFlags(FixtureModelHelperModel::Added);
            if (added.size() != 1 || !added.front().isKey()) {
                ADD_FAILURE() << "the custom fixture is not chosen";
                return;
            }
            made = added.front().key();
            QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        });
        return made;
    }
    // What the lists that offer fixture types show in the open project: the
    // painter's Add list; in the fixture library helper the Selected cards
    // (name and subtitle), the library's tree and the custom page's "Based on".
    struct OfferedTypes
    {
        QStringList add;
        QStringList selected;
        QStringList subtitles;
        QStringList library;
        QStringList basedOn;
    };
    OfferedTypes offeredTypes()
    {
        OfferedTypes seen;
        FixtureLibraryWidget* add = engine->gui().painterPanel()->fixtureLibrary();
        if (!add || !add->view()->model()) {
            ADD_FAILURE() << "no Add list of fixture types";
            return seen;
        }
        seen.add = namesIn(*add->view()->model());
        runHelper<FixtureModelHelper>(
            [&] { engine->helperLaunchActions().action(HelperLaunchActions::ConfigureFixtureModels)->trigger(); },
            [&](FixtureModelHelper& helper) {
                SelectFixtureModelsPage* page = helper.module().selectionPage();
                page->segments()->setCurrentIndex(SelectFixtureModelsPage::SelectedSegment);
                QCoreApplication::processEvents();
                QListView* selected = page->selectedView()->list();
                for (int row = 0; row < selected->model()->rowCount(); ++row) {
                    const QModelIndex index = selected->model()->index(row, 0);
                    QStyleOptionViewItem option;
                    option.initFrom(selected->viewport());
                    option.rect = selected->visualRect(index);
                    seen.selected << index.data().toString();
                    const CardStyle card = page->selectedView()->delegate()->cardForIndex(option, index);
                    seen.subtitles << card.subtitle;
                    // Every line is drawn whole in the card's width.
                    if (card.subtitlePlacement == CardStyle::Below)
                        for (const QString& line : card.subtitle.split(QLatin1Char('\n')))
                            EXPECT_LE(QFontMetricsF(card.subtitleFont).horizontalAdvance(line),
                                      card.rect.width() - cardTextLeft(card) - cardRightReserve(card))
                                << line.toStdString();
                    else
                        EXPECT_LE(QFontMetricsF(card.subtitleFont).horizontalAdvance(card.subtitle),
                                  (card.rect.width() - cardTextLeft(card) - cardRightReserve(card) - 9) / 3 + 9)
                            << card.subtitle.toStdString();
                }
                page->segments()->setCurrentIndex(SelectFixtureModelsPage::SearchSegment);
                QCoreApplication::processEvents();
                seen.library = namesIn(*page->searchView()->tree()->model());
                CardButton* card = page->customButton();
                QTest::mouseClick(card, Qt::LeftButton, Qt::NoModifier, card->rect().center());
                if (CustomFixturePage* custom = helper.module().customPage(); helper.getCurrentPage() == custom)
                    seen.basedOn = comboItems(*custom->baseBox());
                else
                    ADD_FAILURE() << "the custom fixture page is not shown";
                QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
            });
        return seen;
    }
    // Runs `work` on the fixture library helper's "Make a custom fixture"
    // page, reached as a user reaches it (its card clicked); `work` ends it.
    void onCustomPage(const std::function<void(FixtureModelHelper&, CustomFixturePage*)>& work)
    {
        runHelper<FixtureModelHelper>(
            [&] { engine->helperLaunchActions().action(HelperLaunchActions::ConfigureFixtureModels)->trigger(); },
            [&](FixtureModelHelper& helper) {
                CardButton* card = helper.module().selectionPage()->customButton();
                QTest::mouseClick(card, Qt::LeftButton, Qt::NoModifier, card->rect().center());
                if (helper.getCurrentPage() != helper.module().customPage()) {
                    ADD_FAILURE() << "the custom fixture page is not shown";
                    return;
                }
                work(helper, helper.module().customPage());
            });
    }
    // The open project saved to `file` and closed; the program ends.
    void saveAndEndTheProgram(const QString& file)
    {
        TimelineBuilder::waitUntilIdle(nullptr);
        stack().clear();
        QString error;
        ASSERT_TRUE(saveProject(open->project, file, error)) << error.toStdString();
        open.reset();
        engine = nullptr;
        ActivatedProject::fixture.engine.reset();
    }
    // A started program's window, as the fixture shows its own.
    void startWindow()
    {
        engine->gui().createLayout();
        engine->gui().resize(1600, 900);
        engine->gui().show();
    }
    static LocationData projectLocation() { return Archive::findCommittedObject<ProjectProperties>(0)->getLocationData(); }

    // Runs `work` while the helper `open` starts is shown; `work` ends it.
    template <typename Helper>
    void runHelper(const std::function<void()>& open, const std::function<void(Helper&)>& work)
    {
        bool ran = false;
        QTimer::singleShot(0, &engine->gui(), [&] {
            Helper* helper = shownHelper<Helper>();
            if (!helper) {
                ADD_FAILURE() << "the helper is not shown";
                return;
            }
            ran = true;
            work(*helper);
            // A failed expectation must not leave the modal run open.
            if (helper->isVisible() && shownHelper<Helper>() == helper) {
                QTimer::singleShot(0, helper, [helper] { helper->reject(); });
            }
        });
        open();
        EXPECT_TRUE(ran);
        EXPECT_EQ(shownHelper<Helper>(), nullptr);
        settle();
    }
    static QPoint centreOf(const QAbstractItemView& view, const QModelIndex& index)
    {
        return view.visualRect(index).center();
    }
    static QModelIndex rowNamed(const QAbstractItemModel& model, const QString& name, const QModelIndex& parent)
    {
        for (int row = 0; row < model.rowCount(parent); ++row)
            if (model.index(row, 0, parent).data().toString() == name)
                return model.index(row, 0, parent);
        return {};
    }
};

TEST_F(FixtureTypesAndLocationInProgram, TheFixtureLibraryHelperAddsACheckedTypeAsOneUndoStep)
{
    const FixtureModelKey par(0, 13, 0);
    ASSERT_FALSE(projectHas(par));
    QAction* configure = engine->helperLaunchActions().action(HelperLaunchActions::ConfigureFixtureModels);
    ASSERT_NE(configure, nullptr);
    EXPECT_EQ(configure->text(), QStringLiteral("Configure fixture library..."));
    EXPECT_TRUE(configure->isEnabled());
    EXPECT_TRUE(engine->gui().mainMenu()->actions().contains(configure));
    auto* button = engine->gui().painterPanel()->findChild<QToolButton*>(QStringLiteral("configureFixtureLibraryButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->defaultAction(), configure);
    const int steps = stack().count();
    QString title;
    runHelper<FixtureModelHelper>([&] { button->click(); },
                                  [&](FixtureModelHelper& helper) {
                                      title = helper.title();
                                      SelectFixtureModelsPage* page = helper.module().selectionPage();
                                      page->segments()->setCurrentIndex(SelectFixtureModelsPage::GenericSegment);
                                      QCoreApplication::processEvents();
                                      QListView* list = page->genericView()->list();
                                      const QModelIndex row = rowNamed(*list->model(), QStringLiteral("Par"),
                                                                       list->rootIndex());
                                      if (!row.isValid()) {
                                          ADD_FAILURE() << "no Par in the Generic view";
                                          return;
                                      }
                                      QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                                                        centreOf(*list, row));
                                      EXPECT_TRUE(helper.module().selection().isSelected(par));
                                      QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
                                  });
    EXPECT_EQ(title, QStringLiteral("Configure the fixture library"));
    EXPECT_TRUE(projectHas(par));
    ASSERT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("Configure Fixture Library"));
    stack().undo();
    settle();
    EXPECT_FALSE(projectHas(par));

    // Finish without a change pushes nothing and closes.
    runHelper<FixtureModelHelper>([&] { configure->trigger(); },
                                  [&](FixtureModelHelper& helper) {
                                      QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
                                  });
    EXPECT_EQ(stack().count(), steps + 1) << "only the undone step stays on the stack";
    EXPECT_EQ(stack().index(), steps);
}

// A custom fixture made in the helper from a library type: finished, it is a
// type of the project that fixtures are placed with, and the saved project
// opened again still has it and its fixture; the user folder keeps its file.
TEST_F(FixtureTypesAndLocationInProgram, ACustomFixtureMadeInTheHelperIsPlacedAndKeptAcrossSaveAndReopen)
{
    const FixtureModelKey made = makeCustomPar(QStringLiteral("Lobby Par"));
    ASSERT_TRUE(made.isValid());
    ASSERT_TRUE(projectHas(made));
    const QUuid uuid = engine->services().fixtureLibrary().findDefinition(made)->getSpec().uuid;
    ASSERT_FALSE(uuid.isNull());
    const QString userFolder = engine->services().fixtureLibrary().getLibraryPath(FixtureLibraryTypes::SourceUser);
    EXPECT_TRUE(QFileInfo::exists(userFolder + QStringLiteral("/Custom/lobby_par.txt")));

    const std::uint32_t fixture = addFixture(made, hall, QPoint(50, 50));
    saveCloseAndReopen();
    const auto reopened = Archive::findCommittedObject<Fixture>(fixture);
    ASSERT_TRUE(reopened);
    const auto model = Archive::findCommittedObject<FixtureModel>(reopened->getModelId());
    ASSERT_TRUE(model);
    EXPECT_EQ(model->getSpec().uuid, uuid);
    EXPECT_EQ(model->getSpec().name, QStringLiteral("Lobby Par"));
    EXPECT_EQ(model->getSpec().key.getManufacturerId(), FixtureModelKey::CustomManufacturerId);
    EXPECT_NE(engine->services().fixtureLibrary().getFixture(uuid), nullptr);
}

// The project copied to another computer: saved with a custom type made in
// the helper and a fixture of it, then opened by a program of a fresh home
// (the same shipped library, no user folder file of the custom type). The
// project carries its own model: the fixture and its type are there, as made.
TEST_F(FixtureTypesAndLocationInProgram, ACustomFixtureIsKeptWhenTheProjectIsOpenedOnAnotherComputer)
{
    const FixtureModelKey made = makeCustomPar(QStringLiteral("Foyer Par"));
    ASSERT_TRUE(made.isValid());
    const FixtureModel* definition = engine->services().fixtureLibrary().findDefinition(made);
    ASSERT_NE(definition, nullptr);
    const QUuid uuid = definition->getSpec().uuid;
    const std::size_t elements = definition->getElements().size();
    const std::uint32_t placed = addFixture(made, hall, QPoint(50, 50));
    const QString userFolder = engine->services().fixtureLibrary().getLibraryPath(FixtureLibraryTypes::SourceUser);

    // Saved and closed here; this computer's program ends.
    TestSupport::TempDir copied;
    const QString file = copied.file(QStringLiteral("Foyer.kvproj"));
    ASSERT_NO_FATAL_FAILURE(saveAndEndTheProgram(file));

    // The other computer: its own home with the shipped library alone.
    AppTest::EngineFixture other;
    writeLibrary(other.folders.file(QStringLiteral("system/fixtures/")));
    engine = &other.make();
    engine->gui().createLayout();
    const QString otherUser = engine->services().fixtureLibrary().getLibraryPath(FixtureLibraryTypes::SourceUser);
    ASSERT_NE(otherUser, userFolder);
    EXPECT_FALSE(QFileInfo::exists(otherUser + QStringLiteral("/Custom/foyer_par.txt")));
    open = std::make_unique<AppTest::OpenProject>(engine->services().flavour(), file);
    ASSERT_TRUE(open->created);
    activateOpen();

    const auto reopened = Archive::findCommittedObject<Fixture>(placed);
    ASSERT_TRUE(reopened) << "the fixture of the custom type";
    const auto model = Archive::findCommittedObject<FixtureModel>(reopened->getModelId());
    ASSERT_TRUE(model) << "its type, carried by the project";
    EXPECT_EQ(model->getSpec().uuid, uuid);
    EXPECT_EQ(model->getSpec().name, QStringLiteral("Foyer Par"));
    EXPECT_EQ(model->getSpec().key.getManufacturerId(), FixtureModelKey::CustomManufacturerId);
    EXPECT_EQ(model->getElements().size(), elements);
    EXPECT_TRUE(projectHas(made));

    // Closed before this computer's program ends.
    TimelineBuilder::waitUntilIdle(nullptr);
    stack().clear();
    open.reset();
    engine = nullptr;
}

// Custom types made from types as the program ships them keep the names
// given in every list that offers them: after the program starts again (the
// library reads their files, without a complaint), in the project opened
// again, and on another computer whose library lacks them, where the
// Selected card says that the definition came with the project.
TEST_F(FixtureTypesAndLocationInProgram, CustomTypesKeepTheirNamesInEveryListAfterARestartAndOnAnotherComputer)
{
    const QString strip = QStringLiteral("Pier Cove Strip");
    const QString wash = QStringLiteral("Pier Cove Wash");
    const FixtureModelKey stripKey = makeCustom(QStringLiteral("Standard - Single Dimmer"), strip);
    const FixtureModelKey washKey = makeCustom(QStringLiteral("Velmar Lighting - Lumo Par 4ch"), wash);
    ASSERT_TRUE(stripKey.isValid());
    ASSERT_TRUE(washKey.isValid());
    addFixture(stripKey, hall, QPoint(40, 40));
    addFixture(washKey, hall, QPoint(60, 40));
    TestSupport::TempDir copied;
    const QString file = copied.file(QStringLiteral("Pier.kvproj"));
    ASSERT_NO_FATAL_FAILURE(saveAndEndTheProgram(file));
    const auto closeProject = [this] {
        TimelineBuilder::waitUntilIdle(nullptr);
        stack().clear();
        open.reset();
    };

    // The program starts again in the same home: the library reads the
    // custom files as written, and a new project is offered them by name.
    AppTest::EngineFixture again;
    again.options.systemLibraryFolder = ActivatedProject::fixture.options.systemLibraryFolder;
    again.options.userLibraryFolder = ActivatedProject::fixture.options.userLibraryFolder;
    again.options.downloadsFolder = ActivatedProject::fixture.options.downloadsFolder;
    engine = &again.make();
    startWindow();
    QStringList problems;
    const FixtureLibraryErrorsModel& errors = engine->fixtureLibraryErrorsModel();
    for (int row = 0; row < errors.rowCount(); ++row)
        problems << errors.index(row, 0).data(FixtureLibraryErrorsModel::MessageRole).toString();
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    open = std::make_unique<AppTest::OpenProject>(engine->services().flavour());
    ASSERT_TRUE(open->created);
    activateOpen();
    OfferedTypes fresh = offeredTypes();
    for (const QString& name : {strip, wash}) {
        EXPECT_TRUE(fresh.library.contains(name))
            << name.toStdString() << " in " << fresh.library.join(", ").toStdString();
        EXPECT_TRUE(std::any_of(fresh.basedOn.begin(), fresh.basedOn.end(),
                                [&](const QString& item) { return item.endsWith(name); }))
            << name.toStdString() << " in " << fresh.basedOn.join(", ").toStdString();
    }
    closeProject();

    // The saved project opened again there.
    open = std::make_unique<AppTest::OpenProject>(engine->services().flavour(), file);
    ASSERT_TRUE(open->created);
    activateOpen();
    const OfferedTypes reopened = offeredTypes();
    for (const QString& name : {strip, wash}) {
        EXPECT_TRUE(reopened.add.contains(name))
            << name.toStdString() << " in " << reopened.add.join(", ").toStdString();
        EXPECT_TRUE(reopened.selected.contains(name)) << name.toStdString();
        EXPECT_TRUE(reopened.library.contains(name)) << name.toStdString();
    }
    EXPECT_FALSE(reopened.subtitles.join(' ').contains(QStringLiteral("came with the project")));
    closeProject();
    engine = nullptr;
    again.engine.reset();

    // Another computer: a fresh home whose library lacks both.
    AppTest::EngineFixture other;
    writeLibrary(other.folders.file(QStringLiteral("system/fixtures/")));
    engine = &other.make();
    startWindow();
    open = std::make_unique<AppTest::OpenProject>(engine->services().flavour(), file);
    ASSERT_TRUE(open->created);
    activateOpen();
    const OfferedTypes elsewhere = offeredTypes();
    const QString cameWithProject =
        QStringLiteral("Used in project\nIts definition came with the project: your fixture library lacks it.");
    for (const QString& name : {strip, wash}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(elsewhere.add.contains(name)) << elsewhere.add.join(", ").toStdString();
        EXPECT_TRUE(elsewhere.library.contains(name)) << elsewhere.library.join(", ").toStdString();
        const qsizetype row = elsewhere.selected.indexOf(name);
        ASSERT_GE(row, 0) << elsewhere.selected.join(", ").toStdString();
        EXPECT_EQ(elsewhere.subtitles[row], cameWithProject);
    }
    // A plain type of this computer's library is not said to come with the project.
    const qsizetype plain = elsewhere.selected.indexOf(QStringLiteral("Dimmer"));
    if (plain >= 0)
        EXPECT_FALSE(elsewhere.subtitles[plain].contains(QStringLiteral("came with the project")));
    closeProject();
    engine = nullptr;
}

// "Make a custom fixture" from a definition file larger than a definition
// may be is refused in words before anything is copied; a custom fixture
// made from a library type goes again, file and type, when the helper's
// changes are discarded.
TEST_F(FixtureTypesAndLocationInProgram, AnOversizedDefinitionIsRefusedUncopiedAndADiscardTakesTheMadeCustomFixtureBack)
{
    TestSupport::TempDir elsewhere;
    const QString big = elsewhere.file(QStringLiteral("big.txt"));
    write(big, definitionText("Big", 5, 40, 0, "led")
                   + QByteArray("// a site note\n").repeated(int(FixtureLibrary::MaxDefinitionFileBytes) / 15 + 1));
    const QString custom =
        engine->services().fixtureLibrary().getLibraryPath(FixtureLibraryTypes::SourceUser) + QStringLiteral("/Custom");
    const std::size_t types = engine->services().fixtureLibrary().getEntryCount();
    QString refusal;
    QStringList copiedMeanwhile;
    QStringList madeFiles;
    QStringList asked;
    onCustomPage([&](FixtureModelHelper& helper, CustomFixturePage* page) {
        // On its indicator: the button is wider than its words.
        QTest::mouseClick(page->fileButton(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(6, page->fileButton()->height() / 2));
        if (!page->fileButton()->isChecked())
            ADD_FAILURE() << "the definition file is not chosen";
        QTest::keyClicks(page->fileField(), big);
        QTest::keyClicks(page->nameField(), QStringLiteral("Harbour Big"));
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        refusal = page->refusalLabel()->isVisible() ? page->refusalLabel()->text() : QString();
        copiedMeanwhile = QDir(custom).entryList(QDir::Files);
        AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
        QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(refusal, QStringLiteral("big.txt holds more than 1 MB, the most a fixture definition may hold: nothing "
                                      "was copied."));
    EXPECT_TRUE(copiedMeanwhile.isEmpty()) << copiedMeanwhile.join(", ").toStdString();
    EXPECT_EQ(engine->services().fixtureLibrary().getEntryCount(), types);

    // Made in the helper, then the helper's changes discarded.
    QUuid made;
    onCustomPage([&](FixtureModelHelper& helper, CustomFixturePage* page) {
        QTest::keyClicks(page->nameField(), QStringLiteral("Harbour Par"));
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        const auto added = helper.module().selection().keysWithFlags(FixtureModelHelperModel::Added);
        if (added.size() == 1 && added.front().isKey())
            if (const FixtureModel* model = engine->services().fixtureLibrary().findDefinition(added.front().key()))
                made = model->getSpec().uuid;
        madeFiles = QDir(custom).entryList(QDir::Files);
        AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
        QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
        asked = discard.asked;
    });
    ASSERT_FALSE(made.isNull()) << "the custom fixture was not made";
    EXPECT_EQ(madeFiles, QStringList{QStringLiteral("harbour_par.txt")});
    EXPECT_EQ(asked, QStringList{QStringLiteral("Discard all changes made?")});
    EXPECT_TRUE(QDir(custom).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(engine->services().fixtureLibrary().getFixture(made), nullptr);
    EXPECT_EQ(engine->services().fixtureLibrary().getEntryCount(), types);
}

TEST_F(FixtureTypesAndLocationInProgram, ATypeInUseStaysSelectedAndAnUnusedOneIsListedAsRemoved)
{
    const FixtureModelKey dimmer(0, 5, 0);
    const FixtureModelKey par(0, 13, 0);
    // The project takes both; nothing uses them yet.
    runHelper<FixtureModelHelper>(
        [&] { engine->helperLaunchActions().action(HelperLaunchActions::ConfigureFixtureModels)->trigger(); },
        [&](FixtureModelHelper& helper) {
            helper.module().selection().setSelected(dimmer, true);
            helper.module().selection().setSelected(par, true);
            QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        });
    ASSERT_TRUE(projectHas(dimmer));
    ASSERT_TRUE(projectHas(par));
    // A fixture of the dimmer puts that type in use.
    addFixture(dimmer, hall, QPoint(40, 40));
    runHelper<FixtureModelHelper>(
        [&] { engine->helperLaunchActions().action(HelperLaunchActions::ConfigureFixtureModels)->trigger(); },
        [&](FixtureModelHelper& helper) {
            FixtureModelHelperModel& selection = helper.module().selection();
            EXPECT_TRUE(selection.isUsedInProject(dimmer));
            selection.setSelected(dimmer, false);
            EXPECT_TRUE(selection.isSelected(dimmer)) << "a type in use stays selected";
            // Its check mark shows, but cannot be taken off.
            SelectFixtureModelsPage* page = helper.module().selectionPage();
            page->segments()->setCurrentIndex(SelectFixtureModelsPage::GenericSegment);
            QListView* list = page->genericView()->list();
            const QModelIndex row = rowNamed(*list->model(), QStringLiteral("Dimmer"), list->rootIndex());
            EXPECT_EQ(row.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
            EXPECT_FALSE(list->model()->flags(row) & Qt::ItemIsEnabled);
            if (row.isValid())
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(*list, row));
            EXPECT_TRUE(selection.isSelected(dimmer));
            // The Selected view says so instead of offering to delete it.
            page->segments()->setCurrentIndex(SelectFixtureModelsPage::SelectedSegment);
            QListView* selected = page->selectedView()->list();
            const QModelIndex used = rowNamed(*selected->model(), QStringLiteral("Dimmer"), {});
            QStyleOptionViewItem option;
            option.initFrom(selected->viewport());
            option.rect = selected->visualRect(used);
            const CardStyle card = page->selectedView()->delegate()->cardForIndex(option, used);
            EXPECT_EQ(card.subtitle, QStringLiteral("Used in project"));
            EXPECT_TRUE(card.actions.empty());
            EXPECT_TRUE(selection.isSelected(par));
            EXPECT_FALSE(selection.isUsedInProject(par));
            selection.setSelected(par, false);
            EXPECT_FALSE(selection.isSelected(par));
            EXPECT_EQ(selection.keysWithFlags(FixtureModelHelperModel::Removed),
                      QList<GlobalFixtureModelKey>{GlobalFixtureModelKey(par)});
            // The removal is asked about before Cancel drops it; "Cancel"
            // keeps the helper open with the type still taken away.
            const QStringList question{"Discard all changes made?"};
            {
                AppTest::ScopedAnswer keep(QStringLiteral("Cancel"));
                QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
                EXPECT_EQ(keep.asked, question);
            }
            EXPECT_TRUE(helper.isVisible());
            EXPECT_FALSE(selection.isSelected(par));
            AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
            QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
            EXPECT_EQ(discard.asked, question);
        });
    EXPECT_TRUE(projectHas(par)) << "Cancel leaves the project alone";
}

TEST_F(FixtureTypesAndLocationInProgram, TheLocationHelperCommitsATypedCityAsOneSetLocationStep)
{
    const LocationData before = projectLocation();
    ControlContextWidget* control = engine->gui().controlPanel();
    ASSERT_NE(control, nullptr);
    QAbstractButton* card = control->card(ControlContextWidget::Location);
    QAction* setLocation = engine->helperLaunchActions().action(HelperLaunchActions::SetLocation);
    ASSERT_TRUE(setLocation->isEnabled());
    const int steps = stack().count();
    QStringList listed;
    runHelper<SetLocationHelper>([&] { card->click(); },
                                 [&](SetLocationHelper& helper) {
                                     EXPECT_EQ(helper.title(), QStringLiteral("Set the location of the project"));
                                     helper.menuPage()->itemWidget(QVariant::fromValue(SetLocationHelperMenuPage::ChooseCity))->click();
                                     ChooseCityHelperPage* cities = helper.cityPage();
                                     EXPECT_EQ(helper.getCurrentPage(), cities);
                                     QTest::keyClicks(cities->searchField(), QStringLiteral("Lon"));
                                     QSortFilterProxyModel* proxy = cities->proxy();
                                     for (int row = 0; row < proxy->rowCount(); ++row)
                                         listed << proxy->index(row, 0).data().toString();
                                     const QModelIndex london = rowNamed(*proxy, QStringLiteral("London, Britain (UK)"), {});
                                     if (!london.isValid()) {
                                         ADD_FAILURE() << "London is not listed";
                                         return;
                                     }
                                     QTest::mouseClick(cities->list()->viewport(), Qt::LeftButton, Qt::NoModifier,
                                                       centreOf(*cities->list(), london));
                                     EXPECT_EQ(helper.getCurrentPage(), helper.propertiesPage());
                                     EXPECT_EQ(helper.finishButton()->text(), QStringLiteral("Commit"));
                                     QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
                                 });
    // Every city whose text holds "lon", whatever the case and diacritics
    // ("Castellón"), and nothing else.
    const Scheduling::Geo::CityModel& model = engine->services().cityModel();
    QStringList expected;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString text = model.index(row).data().toString();
        const QString searched = model.index(row).data(Scheduling::Geo::CityModel::SearchTextRole).toString();
        if (Scheduling::Geo::CityModel::searchKey(searched).contains(QStringLiteral("lon")))
            expected << text;
    }
    EXPECT_EQ(listed, expected);
    EXPECT_TRUE(listed.contains(QStringLiteral("Castell\u00f3n de la Plana, Spain")));
    EXPECT_TRUE(listed.contains(QStringLiteral("Blanc-Sablon, Canada")));

    const LocationData after = projectLocation();
    EXPECT_EQ(after.latitude, Scheduling::Geo::CityModel::toGeoCoord(51.50833));
    EXPECT_EQ(after.longitude, Scheduling::Geo::CityModel::toGeoCoord(-0.12528));
    EXPECT_EQ(after.timeZoneName, QStringLiteral("EU"));
    EXPECT_TRUE(after.flag);
    ASSERT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().text(steps), QStringLiteral("Set Location"));
    stack().undo();
    settle();
    EXPECT_EQ(projectLocation(), before);
}

TEST_F(FixtureTypesAndLocationInProgram, TheLocationMenuDescribesWhatIsHeldAndCommitWithoutChangeAddsNothing)
{
    const int steps = stack().count();
    runHelper<SetLocationHelper>(
        [&] { engine->helperLaunchActions().action(HelperLaunchActions::SetLocation)->trigger(); },
        [&](SetLocationHelper& helper) {
            SetLocationHelperMenuPage* menu = helper.menuPage();
            const QVariant custom = QVariant::fromValue(SetLocationHelperMenuPage::CustomLocation);
            EXPECT_EQ(menu->header()->findChild<VeskoTitleLabel*>()->text(), QStringLiteral("Select a location"));
            EXPECT_EQ(menu->itemWidget(QVariant::fromValue(SetLocationHelperMenuPage::ChooseCity))->text(),
                      QStringLiteral("Choose a city"));
            EXPECT_EQ(menu->itemWidget(custom)->text(), QStringLiteral("Enter a custom location"));
            EXPECT_FALSE(qobject_cast<CardButton*>(menu->itemWidget(custom))->card.flags & CardStyle::HasSubtitle);
            // Choose London, then Back twice: the menu shows it.
            menu->itemWidget(QVariant::fromValue(SetLocationHelperMenuPage::ChooseCity))->click();
            ChooseCityHelperPage* cities = helper.cityPage();
            QTest::keyClicks(cities->searchField(), QStringLiteral("London"));
            QTest::keyClick(cities->searchField(), Qt::Key_Down);
            QTest::keyClick(cities->searchField(), Qt::Key_Return);
            EXPECT_EQ(helper.getCurrentPage(), helper.propertiesPage());
            helper.goBack();
            helper.goBack();
            EXPECT_EQ(helper.getCurrentPage(), menu);
            EXPECT_EQ(menu->itemWidget(custom)->text(), QStringLiteral("Edit location"));
            EXPECT_EQ(qobject_cast<CardButton*>(menu->itemWidget(custom))->card.subtitle,
                      QStringLiteral("London, Britain (UK)"));
            // "Custom..." clears it; Cancel then asks before dropping it.
            menu->itemWidget(QVariant::fromValue(SetLocationHelperMenuPage::ChooseCity))->click();
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            EXPECT_EQ(helper.location().value(LocationPropertyModel::Latitude).value<GeoCoord>().negative, 255);
            helper.goBack();
            helper.goBack();
            EXPECT_EQ(menu->itemWidget(custom)->text(), QStringLiteral("Enter a custom location"));
            bool asked = false;
            QTimer::singleShot(0, &helper, [&] {
                for (auto* dialog : visibleMessages())
                    asked = asked || dialog->isVisible();
                // Dropped without changes: back to the project's (empty) location first.
                for (auto* dialog : visibleMessages())
                    if (dialog->isVisible())
                        dialog->reject();
            });
            // No change from the project: Cancel closes at once.
            QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
            EXPECT_FALSE(asked);
        });
    EXPECT_EQ(stack().count(), steps);

    // Commit without change: nothing on the stack.
    runHelper<SetLocationHelper>(
        [&] { engine->helperLaunchActions().action(HelperLaunchActions::SetLocation)->trigger(); },
        [&](SetLocationHelper& helper) {
            helper.menuPage()->itemWidget(QVariant::fromValue(SetLocationHelperMenuPage::CustomLocation))->click();
            QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        });
    EXPECT_EQ(stack().count(), steps);
}

TEST_F(FixtureTypesAndLocationInProgram, CancelAsksOnlyWhenTheLocationChanged)
{
    bool asked = false;
    bool askedFirst = false;
    runHelper<SetLocationHelper>(
        [&] { engine->helperLaunchActions().action(HelperLaunchActions::SetLocation)->trigger(); },
        [&](SetLocationHelper& helper) {
            helper.location().setLocation([&] {
                LocationData paris;
                paris.latitude = Scheduling::Geo::CityModel::toGeoCoord(48.85);
                paris.longitude = Scheduling::Geo::CityModel::toGeoCoord(2.35);
                paris.gmtOffset = 60;
                return paris;
            }());
            QTimer::singleShot(0, &helper, [&] {
                for (auto* dialog : visibleMessages())
                    if (dialog->isVisible()) {
                        asked = true;
                        dialog->reject(); // keep the changes
                    }
            });
            QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
            askedFirst = asked;
            EXPECT_TRUE(helper.isVisible()) << "kept open when the question is declined";
            // Back to what the project holds: Cancel closes without asking.
            helper.location().setLocation(projectLocation());
            asked = false;
            QTimer::singleShot(0, &helper, [&] {
                for (auto* dialog : visibleMessages())
                    if (dialog->isVisible()) {
                        asked = true;
                        dialog->reject();
                    }
            });
            QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
            EXPECT_FALSE(asked);
            EXPECT_FALSE(helper.isVisible());
        });
    EXPECT_TRUE(askedFirst);
}

TEST_F(FixtureTypesAndLocationInProgram, TheCityListMovesOnlyWithinItsRows)
{
    SetLocationHelper helper({engine->services().cityModel(), engine->timeZoneModel(), engine->services().undoFramework()});
    helper.show();
    helper.goToPage(SetLocationHelper::CityPage);
    ChooseCityHelperPage* cities = helper.cityPage();
    SearchField* field = cities->searchField();
    QTest::keyClicks(field, QStringLiteral("no such place"));
    ASSERT_EQ(cities->proxy()->rowCount(), 0);
    QTest::keyClick(field, Qt::Key_Up);
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_FALSE(cities->list()->currentIndex().isValid());
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(helper.getCurrentPage(), cities) << "Return without a row chooses nothing";

    field->clear();
    QTest::keyClicks(field, QStringLiteral("Lon"));
    const int rows = cities->proxy()->rowCount();
    ASSERT_GT(rows, 1);
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(cities->list()->currentIndex().row(), rows - 1) << "Up without a row takes the last";
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(cities->list()->currentIndex().row(), rows - 1) << "Down on the last row changes nothing";
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(cities->list()->currentIndex().row(), rows - 2);
}

// A place the list knows by other names too (a zone's spelling, a former
// name, the zone's own name beside its city) stands once, and typing any of
// its names finds that one row.
TEST_F(FixtureTypesAndLocationInProgram, TypingAnyNameOfAPlaceFindsItsOneRow)
{
    SetLocationHelper helper({engine->services().cityModel(), engine->timeZoneModel(), engine->services().undoFramework()});
    helper.show();
    helper.goToPage(SetLocationHelper::CityPage);
    ChooseCityHelperPage* cities = helper.cityPage();
    SearchField* field = cities->searchField();
    const struct
    {
        QString typed;
        QString shown;
    } cases[] = {
        {"Rangoon", "Yangon, Myanmar (Burma)"},
        {"Yangon", "Yangon, Myanmar (Burma)"},
        {"Godth", "Nuuk, Greenland"},
        {"Tirane", "Tirana, Albania"},
        {"Tucuman", QStringLiteral("San Miguel de Tucum\u00e1n, Argentina")},
        {"Azores", "Ponta Delgada, Portugal"},
        // Without diacritics or case, as a keyboard without them types.
        {"Tromso", QStringLiteral("Troms\u00f8, Norway")},
        {"tromso, norway", QStringLiteral("Troms\u00f8, Norway")},
        {QStringLiteral("TROMS\u00d8"), QStringLiteral("Troms\u00f8, Norway")},
        {"Sao Paulo", QStringLiteral("S\u00e3o Paulo, Brazil")},
        {"sao jose dos", QStringLiteral("S\u00e3o Jos\u00e9 dos Campos, Brazil")},
        {"Zurich", QStringLiteral("Z\u00fcrich, Switzerland")},
        {"Reykjavik", QStringLiteral("Reykjav\u00edk, Iceland")},
    };
    for (const auto& c : cases) {
        field->clear();
        QTest::keyClicks(field, c.typed);
        QStringList shown;
        for (int row = 0; row < cities->proxy()->rowCount(); ++row)
            shown << cities->proxy()->index(row, 0).data().toString();
        EXPECT_EQ(shown.count(c.shown), 1) << c.typed.toStdString() << ": " << shown.join("; ").toStdString();
    }
    // Costa Rica is the country of every row there, and its zone's name is its
    // capital's other name: San José shows once among them.
    field->clear();
    QTest::keyClicks(field, QStringLiteral("Costa Rica"));
    int sanJose = 0;
    for (int row = 0; row < cities->proxy()->rowCount(); ++row) {
        const QString text = cities->proxy()->index(row, 0).data().toString();
        EXPECT_NE(text, QStringLiteral("Costa Rica, Costa Rica"));
        sanJose += text == QStringLiteral("San Jos\u00e9, Costa Rica");
    }
    EXPECT_EQ(sanJose, 1);
}

// Chooses a city on the city page by typing its name, as a user does; true
// when the properties page follows.
bool chooseCity(SetLocationHelper& helper, const QString& name)
{
    helper.goToPage(SetLocationHelper::CityPage);
    QLineEdit* field = helper.cityPage()->searchField();
    field->clear();
    QTest::keyClicks(field, name);
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Return);
    return helper.getCurrentPage() == helper.propertiesPage();
}

const QString FollowTheRule = QStringLiteral(" Times in the schedule follow the rule used here.");

// A city of the built-in list whose zone's clocks no rule of the list keeps
// (Lord Howe moves its clocks half an hour): chosen by typing its name, the
// location page names the dates, from the day given as today, on which the
// zone database's clock differs from the rule's; a zone the user picks takes
// the words back, and London has none.
TEST_F(FixtureTypesAndLocationInProgram, ACityOnTheNearestRuleSaysOnTheLocationPageThatItsClocksDiffer)
{
    const QDate today(2027, 3, 1);
    const Scheduling::Geo::CityModel& cities = engine->services().cityModel();
    const Scheduling::Geo::City* nearest = nullptr;
    QString expected;
    for (const Scheduling::Geo::City& city : cities.cities()) {
        if (!city.clocksFollowNearestRule || nearest)
            continue;
        const DstRules rules = cities.dstRulesFor(city.ruleName);
        expected = Scheduling::Geo::cityClockDifferenceText(
            city, TimeZoneRule(city.offsetMinutes, rules.start, rules.end), today, QDate(2030, 2, 28));
        if (!expected.isEmpty())
            nearest = &city;
    }
    ASSERT_NE(nearest, nullptr);
    SetLocationHelper helper({engine->services().cityModel(), engine->timeZoneModel(), engine->services().undoFramework()});
    helper.location().setToday(today);
    helper.resize(1024, 768);
    helper.show();
    LocationPropertyWidget* editor = helper.propertiesPage()->editor();
    ASSERT_TRUE(chooseCity(helper, nearest->name + QStringLiteral(", ") + nearest->country));
    EXPECT_TRUE(editor->clockNote()->isVisible());
    EXPECT_EQ(editor->clockNote()->text(), expected + FollowTheRule);
    EXPECT_TRUE(editor->clockNote()->text().contains(QStringLiteral("the zone database keeps ") + nearest->name));

    // The user picks a zone of the list: their choice, no warning.
    QComboBox* zones = editor->timeZoneBox();
    zones->setCurrentIndex(0);
    emit zones->activated(0);
    EXPECT_FALSE(editor->clockNote()->isVisible());

    ASSERT_TRUE(chooseCity(helper, QStringLiteral("London, Britain (UK)")));
    EXPECT_FALSE(editor->clockNote()->isVisible());
}

// Havana as a zone release keeps it on summer time all year (written here as
// the fixed zone four hours behind UTC, so that no release changes it) while
// the list gives it -5 with Cuba's rule: the location page says, in the
// program's locale, each winter in which the zone database keeps Havana an
// hour ahead of the rule; London, whose clocks the list keeps, gets no words.
TEST_F(FixtureTypesAndLocationInProgram, TheLocationPageNamesTheDatesHavanasClocksDifferOnAndNoneForLondon)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const auto restore = qScopeGuard([&] { QLocale::setDefault(previous); });
    TestSupport::TempDir folder;
    write(folder.file(QStringLiteral("citylist.txt")),
          "Havana\tCuba\t23.13333\t-82.36667\t-5\tCuba\tEtc/GMT+4\tnearest\n"
          "London\tBritain (UK)\t51.50853\t-0.12574\t0\tEU\tEurope/London\t\n");
    write(folder.file(QStringLiteral("dstrules.txt")), "Cuba\tMar\tSun>=8\t0:00s\tNov\tSun>=1\t0:00s\n"
                                                      "EU\tMar\tlastSun\t1:00u\tOct\tlastSun\t1:00u\n");
    Scheduling::Geo::CityModel cities(folder.path());
    ASSERT_EQ(cities.rowCount(), 2);
    SetLocationHelper helper({cities, engine->timeZoneModel(), engine->services().undoFramework()});
    helper.location().setToday(QDate(2027, 3, 1));
    helper.resize(1024, 768);
    helper.show();
    LocationPropertyWidget* editor = helper.propertiesPage()->editor();
    ASSERT_TRUE(chooseCity(helper, QStringLiteral("Havana, Cuba")));
    EXPECT_TRUE(editor->clockNote()->isVisible());
    const QString sentence = QStringLiteral("From %1 until %2 the zone database keeps Havana one hour ahead of the rule "
                                            "used here.");
    EXPECT_EQ(editor->clockNote()->text(),
              QStringList({sentence.arg(QStringLiteral("01/11/2026"), QStringLiteral("14/03/2027")),
                           sentence.arg(QStringLiteral("07/11/2027"), QStringLiteral("12/03/2028")),
                           sentence.arg(QStringLiteral("05/11/2028"), QStringLiteral("11/03/2029")),
                           sentence.arg(QStringLiteral("04/11/2029"), QStringLiteral("10/03/2030"))})
                      .join(QLatin1Char(' '))
                  + FollowTheRule);

    ASSERT_TRUE(chooseCity(helper, QStringLiteral("London, Britain (UK)")));
    EXPECT_FALSE(editor->clockNote()->isVisible());
    EXPECT_TRUE(editor->clockNote()->text().isEmpty());
}

TEST_F(FixtureTypesAndLocationInProgram, ZonesShowTheirDaylightSavingRowsAndOutOfRangeCoordinatesAreRefused)
{
    SetLocationHelper helper({engine->services().cityModel(), engine->timeZoneModel(), engine->services().undoFramework()});
    helper.resize(900, 700);
    helper.show();
    helper.goToPage(SetLocationHelper::PropertiesPage);
    LocationPropertyWidget* editor = helper.propertiesPage()->editor();
    QComboBox* zones = editor->timeZoneBox();
    const auto choose = [&](const QString& ruleName) {
        for (int row = 0; row < zones->count(); ++row) {
            const QModelIndex index = zones->model()->index(row, 0);
            if (index.data(Scheduling::Geo::TimeZoneModel::RuleNameRole).toString() == ruleName) {
                zones->setCurrentIndex(row);
                emit zones->activated(row);
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(choose(QStringLiteral("EU")));
    EXPECT_TRUE(editor->startCaption()->isVisible());
    EXPECT_TRUE(editor->endText()->isVisible());
    EXPECT_FALSE(editor->startText()->text().isEmpty());
    ASSERT_TRUE(choose(QString()));
    EXPECT_FALSE(editor->startCaption()->isVisible());
    EXPECT_FALSE(editor->endText()->isVisible());

    // Typed beyond the pole: the typed text stays with the reason, the
    // coordinate and the model nothing new.
    GeoCoordEditWidget* latitude = editor->latitudeField();
    EXPECT_TRUE(latitude->lineEdit()->toolTip().startsWith(QStringLiteral("From 90° S to 90° N")));
    const GeoCoord held = helper.location().value(LocationPropertyModel::Latitude).value<GeoCoord>();
    latitude->lineEdit()->selectAll();
    QTest::keyClicks(latitude->lineEdit(), QStringLiteral("95"));
    QTest::keyClick(latitude->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(helper.location().value(LocationPropertyModel::Latitude).value<GeoCoord>(), held);
    EXPECT_EQ(latitude->lineEdit()->text(), QStringLiteral("95"));
    EXPECT_TRUE(latitude->hasRefusedText());
    EXPECT_EQ(latitude->lineEdit()->toolTip(),
              QStringLiteral("95 is beyond a pole: a latitude is from 90° S to 90° N."));
    EXPECT_FALSE(helper.propertiesPage()->isComplete()) << "a refused text is not what the location holds";
    GeoCoordEditWidget* longitude = editor->longitudeField();
    longitude->lineEdit()->selectAll();
    QTest::keyClicks(longitude->lineEdit(), QStringLiteral("-181.5"));
    QTest::keyClick(longitude->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(helper.location().value(LocationPropertyModel::Longitude).value<GeoCoord>().negative, 255);
    // A sound one is taken.
    latitude->lineEdit()->selectAll();
    QTest::keyClicks(latitude->lineEdit(), QStringLiteral("51.5"));
    QTest::keyClick(latitude->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(helper.location().value(LocationPropertyModel::Latitude).value<GeoCoord>(),
              Scheduling::Geo::CityModel::toGeoCoord(51.5));
    EXPECT_FALSE(latitude->hasRefusedText());
    EXPECT_TRUE(latitude->lineEdit()->toolTip().startsWith(QStringLiteral("From 90° S to 90° N")));
    EXPECT_TRUE(longitude->hasRefusedText()) << "-181.5 is still shown";
    EXPECT_FALSE(helper.propertiesPage()->isComplete());
    longitude->lineEdit()->selectAll();
    QTest::keyClicks(longitude->lineEdit(), QStringLiteral("-0.1278"));
    QTest::keyClick(longitude->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(helper.propertiesPage()->isComplete());
}

// Run in a second process on a virtual display by the test below: the
// Generic list of the fixture-type helper and the city list of the location
// helper as the X server shows them, with where each list lies.
TEST_F(FixtureTypesAndLocationInProgram, ShotsOnTheDisplay)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_FIXTURE_TYPE_SHOTS");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by FixtureTypesAndLocationOnTheDisplay.TheGenericListAndTheCityListAreDrawn";
    VeskoGui& gui = engine->gui();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui));
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect window(gui.mapToGlobal(QPoint(0, 0)), gui.size());
    QFile places(prefix + QStringLiteral("places.txt"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    const auto shoot = [&](QWidget& list, const QString& name) {
        QTest::qWait(300);
        const QRect area(list.mapTo(&gui, QPoint(0, 0)), list.size());
        screen->grabWindow(0, window.x(), window.y(), window.width(), window.height())
            .save(prefix + name + QStringLiteral(".png"));
        places.write(QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())
                         .toLatin1());
    };
    runHelper<FixtureModelHelper>(
        [&] { engine->helperLaunchActions().action(HelperLaunchActions::ConfigureFixtureModels)->trigger(); },
        [&](FixtureModelHelper& helper) {
            SelectFixtureModelsPage* page = helper.module().selectionPage();
            page->segments()->setCurrentIndex(SelectFixtureModelsPage::GenericSegment);
            shoot(*page->genericView()->list(), QStringLiteral("generic"));
            helper.cancelButton()->click();
        });
    runHelper<SetLocationHelper>(
        [&] { engine->helperLaunchActions().action(HelperLaunchActions::SetLocation)->trigger(); },
        [&](SetLocationHelper& helper) {
            helper.goToPage(SetLocationHelper::CityPage);
            shoot(*helper.cityPage()->list(), QStringLiteral("cities"));
            helper.cancelButton()->click();
        });
}

TEST(FixtureTypesAndLocationOnTheDisplay, TheGenericListAndTheCityListAreDrawn)
{
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir shots;
    const QString prefix = shots.file(QStringLiteral("shot-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_FIXTURE_TYPE_SHOTS"), prefix,
                                            QStringLiteral("FixtureTypesAndLocationInProgram.ShotsOnTheDisplay")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places.txt"));
    ASSERT_EQ(places.size(), 2u);
    const QString names[] = {QStringLiteral("generic"), QStringLiteral("cities")};
    for (std::size_t i = 0; i < 2; ++i) {
        const QImage picture(prefix + names[i] + QStringLiteral(".png"));
        ASSERT_FALSE(picture.isNull()) << names[i].toStdString();
        const QRect area = places[i].intersected(picture.rect());
        ASSERT_FALSE(area.isEmpty()) << names[i].toStdString();
        // Cards with their texts: many colours, not an empty or blank area.
        EXPECT_GT(TestSupport::colourCount(picture, area), 8) << names[i].toStdString();
    }
}

// A zone chosen from an earlier zone list (UTC+3 with the EU's daylight
// saving, once Istanbul's row) is still the project's when no row names it
// any more: the field says what it holds rather than standing empty, and a
// zone of the list shows as before.
TEST_F(FixtureTypesAndLocationInProgram, AZoneNoRowNamesAnyMoreIsNamedInTheField)
{
    SetLocationHelper helper({engine->services().cityModel(), engine->timeZoneModel(), engine->services().undoFramework()});
    helper.resize(900, 700);
    helper.show();
    helper.goToPage(SetLocationHelper::PropertiesPage);
    QComboBox* zones = helper.propertiesPage()->editor()->timeZoneBox();

    ASSERT_TRUE(helper.location().setTimeZone(Scheduling::Geo::TimeZoneKey{180, QStringLiteral("EU")}));
    QApplication::processEvents();
    EXPECT_EQ(zones->currentIndex(), -1);
    EXPECT_EQ(zones->currentText(), QString());
    EXPECT_EQ(zones->placeholderText(),
              QStringLiteral("(UTC+03:00) Kept from an earlier list, daylight saving by the EU rule"));

    ASSERT_TRUE(helper.location().setTimeZone(Scheduling::Geo::TimeZoneKey{0, QStringLiteral("EU")}));
    QApplication::processEvents();
    EXPECT_TRUE(zones->currentText().startsWith(QStringLiteral("(UTC) Greenwich Mean Time")))
        << zones->currentText().toStdString();
    EXPECT_TRUE(zones->placeholderText().isEmpty());
}

} // namespace FixtureTypesAndLocationInProgramTestFile
