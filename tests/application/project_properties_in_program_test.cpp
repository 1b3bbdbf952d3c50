// The properties panel in the running application: the real engine and main
// window, offscreen, with a project activated and the engine's change
// handlers following every commit. With nothing selected the panel shows the
// project page: the canvas settings, edited through its fields, each edit
// one undo step that comes back through the layout's change; the profile and
// the summary sentences. Media clips imported from files made with FFmpeg
// switch it to the media page, where the clips' names and metadata show and
// the name is edited. On a virtual X display the project page is drawn.

#include "appengine/app/vesko_project_initialiser.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "application/activated_project.h"
#include "application/picture_run.h"
#include "archive/typed_access.h"
#include "commands/import_media_clip_command.h"
#include "media/media_meta_data_provider.h"
#include "model/core/layout.h"
#include "model/core/scheduling_event.h"
#include "operations/space_operations.h"
#include "pellin_media/test_media.h"
#include "pellin_widgets/input/length_spin_box.h"
#include "pellin_widgets/models/archive_object_model.h"
#include "property_models/media_clip_property_model.h"
#include "property_models/project_canvas_property_model.h"
#include "style/vesko_length_strategy.h"
#include "support/temp_dir.h"
#include "widgets/browser.h"
#include "widgets/canvas_property_widget.h"
#include "widgets/controller_property_widget.h"
#include "widgets/device_property_widget.h"
#include "widgets/media_clip_property_widget.h"
#include "widgets/properties_panel.h"
#include "widgets/property_texts_widget.h"
#include "widgets/scene/scene_properties_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace ProjectPropertiesInProgramTestFile {

// The property ids a model announced, in order.
struct Announced
{
    explicit Announced(AbstractPropertyModel& model)
    {
        QObject::connect(&model, &AbstractPropertyModel::valueChanged,
                         [this](unsigned id, const QVariant&) { values.push_back(id); });
        QObject::connect(&model, &AbstractPropertyModel::flagsChanged,
                         [this](unsigned id, AbstractPropertyModel::Flags) { flags.push_back(id); });
    }
    void clear()
    {
        values.clear();
        flags.clear();
    }
    std::vector<unsigned> values;
    std::vector<unsigned> flags;
};

class ProjectPropertiesInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }
    // What a new project starts with: its first space, layout and scene.
    void addContent() override { addNewProjectContent(); }

    void SetUp() override
    {
        ActivatedProject::SetUp();
        if (HasFatalFailure())
            return;
        // The panel as the user opens it from the tool bar.
        engine->services().preferences().actionFor(VeskoPreferences::PropertiesVisible)->setChecked(true);
        QCoreApplication::processEvents();
        ASSERT_TRUE(panel().isVisible());
    }

    PropertiesPanel& panel() const { return *engine->gui().propertiesPanel(); }
    template <class W>
    W* field(const char* name) const
    {
        return panel().findChild<W*>(QString::fromLatin1(name));
    }
    static LayoutProperties layout() { return Archive::findCommittedObject<Layout>(0)->getProperties(); }
    QUndoStack& stack() const { return *engine->services().undoFramework().baseStack(); }
    void settle()
    {
        TimelineBuilder::waitUntilIdle(nullptr);
        QCoreApplication::processEvents();
    }
    // On its indicator: a check box takes clicks only on its box and text.
    static void clickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }
    // Whether the panel shows the field (the panel itself being shown).
    bool shows(QWidget* widget) const { return widget && widget->isVisibleTo(&panel()); }
};

// The project's page shows at the start; the pages of the clips, scenes,
// controller and devices are built as they first show, not with the window.
TEST_F(ProjectPropertiesInProgram, OnlyTheProjectsPageIsBuiltWithTheWindow)
{
    ASSERT_EQ(panel().currentIndex(), PropertiesPanel::ProjectPage);
    EXPECT_EQ(engine->gui().findChild<MediaClipPropertyWidget*>(), nullptr);
    EXPECT_EQ(engine->gui().findChild<ScenePropertiesWidget*>(), nullptr);
    EXPECT_EQ(engine->gui().findChild<ControllerPropertyWidget*>(), nullptr);
    EXPECT_EQ(engine->gui().findChild<DevicePropertyWidget*>(), nullptr);
    EXPECT_NE(engine->gui().findChild<CanvasPropertyWidget*>(), nullptr);
}

TEST_F(ProjectPropertiesInProgram, TheCanvasIsEditedThroughThePanelOneUndoStepAnEdit)
{
    ProjectCanvasPropertyModel& canvas = engine->projectCanvasPropertyModel();
    ASSERT_TRUE(canvas.isBound());
    ASSERT_NE(engine->gui().propertiesPanel(), nullptr);
    EXPECT_EQ(panel().currentIndex(), PropertiesPanel::ProjectPage);
    auto* width = field<LengthSpinBox>("canvasWidth");
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->value(), layout().size.width());

    // The unit, chosen in the panel: one step, and the lengths shown in it
    // announced once, after the commit.
    Announced announced(canvas);
    auto* units = field<QComboBox>("canvasUnits");
    ASSERT_NE(units, nullptr);
    const Pellin::LengthUnit other = canvas.value(CanvasPropertyModel::Units).value<Pellin::LengthUnit>()
                                             == Pellin::LengthUnit::Feet
                                         ? Pellin::LengthUnit::Meters
                                         : Pellin::LengthUnit::Feet;
    const int index = units->findData(QVariant::fromValue(other));
    ASSERT_GE(index, 0);
    const int steps = stack().count();
    units->setCurrentIndex(index);
    emit units->activated(index);
    settle();
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Set Units"));
    EXPECT_EQ(announced.values, (std::vector<unsigned>{0, 1, 2, 7}));
    EXPECT_EQ(canvas.value(CanvasPropertyModel::Units).value<Pellin::LengthUnit>(), other);
    EXPECT_EQ(engine->services().lengthStrategy()->getUnit(), other);
    // The same unit again is no edit.
    EXPECT_FALSE(canvas.setValue(CanvasPropertyModel::Units, QVariant::fromValue(other)));
    EXPECT_EQ(stack().count(), steps + 1);

    // The grid, shown and hidden with its check box: its settings follow.
    auto* grid = field<QCheckBox>("canvasGridVisible");
    ASSERT_NE(grid, nullptr);
    if (grid->isChecked()) {
        clickBox(grid);
        settle();
    }
    ASSERT_FALSE(layout().gridVisible);
    clickBox(grid);
    settle();
    EXPECT_TRUE(layout().gridVisible);
    EXPECT_TRUE(shows(field<LengthSpinBox>("canvasGridSpacing")));
    EXPECT_TRUE(engine->projectCanvasPropertyModel().action(ProjectCanvasPropertyModel::ShowGridAction)->isChecked());
    announced.clear();
    clickBox(grid);
    settle();
    EXPECT_FALSE(layout().gridVisible);
    EXPECT_EQ(announced.values, std::vector<unsigned>{CanvasPropertyModel::GridVisible});
    EXPECT_EQ(announced.flags, (std::vector<unsigned>{6, 7, 8}));
    for (unsigned id : {6u, 7u, 8u})
        EXPECT_EQ(canvas.flags(id), AbstractPropertyModel::Enabled) << id;
    EXPECT_FALSE(shows(field<LengthSpinBox>("canvasGridSpacing")));
    EXPECT_FALSE(shows(field<QLineEdit>("canvasGridColour")));
    EXPECT_TRUE(shows(grid));
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Set Layout Grid Visibility"));

    // A spacing of 250 on a grid of two spacings sets both.
    edit([] {
        LayoutProperties& properties = Archive::editObject<Layout>(0)->getProperties();
        properties.asymmetricGrid = true;
        properties.gridSpacing = QPoint(100, 80);
    });
    settle();
    EXPECT_TRUE(canvas.setValue(CanvasPropertyModel::GridSpacing, 250u));
    settle();
    EXPECT_EQ(layout().gridSpacing, QPoint(250, 250));
    EXPECT_EQ(canvas.value(CanvasPropertyModel::GridSpacing).toUInt(), 250u);

    // The tool bar's "Show grid" makes the same edit, and follows its undo.
    QAction* showGrid = canvas.action(ProjectCanvasPropertyModel::ShowGridAction);
    QToolButton* button = workspaceButton(showGrid);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    const int before = stack().count();
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    EXPECT_TRUE(layout().gridVisible);
    EXPECT_TRUE(grid->isChecked());
    EXPECT_EQ(stack().count(), before + 1);
    stack().undo();
    settle();
    EXPECT_FALSE(layout().gridVisible);
    EXPECT_FALSE(showGrid->isChecked());
    EXPECT_FALSE(grid->isChecked());
}

TEST_F(ProjectPropertiesInProgram, TheCanvasNeverShrinksBelowWhatIsPlacedAndFitsOnlyWithABackground)
{
    ProjectCanvasPropertyModel& canvas = engine->projectCanvasPropertyModel();
    const std::int32_t space = Archive::findCommittedObject<Layout>(0)->getSpaceId();
    ASSERT_GE(space, 0);
    // A room whose right edge lies at 9500.4 and bottom at 2300.
    edit([space] {
        TarnelOperations::createSpace(QPointF(9000, 2000), QPolygonF(QRectF(0, 0, 500.4, 300)),
                                      std::uint32_t(space));
    });
    settle();
    const int steps = stack().count();
    EXPECT_TRUE(canvas.setValue(CanvasPropertyModel::Width, 2000u));
    settle();
    EXPECT_EQ(layout().size.width(), 9501);
    EXPECT_EQ(canvas.value(CanvasPropertyModel::Width).toInt(), 9501);
    EXPECT_EQ(field<LengthSpinBox>("canvasWidth")->value(), 9501);
    // Already that wide: nothing to do.
    EXPECT_FALSE(canvas.setValue(CanvasPropertyModel::Width, 3000u));
    EXPECT_EQ(stack().count(), steps + 1);
    // A height above the content is taken as it is.
    EXPECT_TRUE(canvas.setValue(CanvasPropertyModel::Height, 7000u));
    settle();
    EXPECT_EQ(layout().size.height(), 7000);
    stack().undo();
    stack().undo();
    settle();
    EXPECT_EQ(canvas.value(CanvasPropertyModel::Width).toInt(), layout().size.width());

    // "Fit to background" comes with the first background element.
    auto* fit = field<QToolButton>("canvasFitToBackground");
    ASSERT_NE(fit, nullptr);
    ASSERT_TRUE(layout().backgroundElements.empty());
    EXPECT_FALSE(shows(fit));
    edit([] { Archive::editObject<Layout>(0)->getProperties().backgroundElements = {1}; });
    const QStringList reached = engine->lastDispatch();
    settle();
    // Seen to fail once in a loaded full run and never reproduced since, alone,
    // loaded or among the other tests: what the panel held then, and which
    // recipients the edit reached, for whoever meets it next.
    EXPECT_TRUE(shows(fit)) << "button visible " << fit->isVisible() << ", action visible "
                            << (fit->defaultAction() ? int(fit->defaultAction()->isVisible()) : -1) << ", backgrounds "
                            << layout().backgroundElements.size() << ", panel page visible "
                            << (fit->parentWidget() ? int(fit->parentWidget()->isVisibleTo(&panel())) : -1)
                            << ", panel page " << panel().currentIndex() << ", the edit reached "
                            << reached.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(fit->text(), QStringLiteral("Fit to background"));
}

TEST_F(ProjectPropertiesInProgram, TheProjectPageShowsTheProfileAndTheSummary)
{
    QLabel* events = panel().summary()->label(2);
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->text(), QStringLiteral("There are no events"));
    EXPECT_TRUE(shows(events));
    EXPECT_EQ(panel().summary()->label(3)->text(), QStringLiteral("The location is not set"));
    edit([this] {
        Archive::ObjectId id = 0;
        Archive::addObject(52, id, Archive::PointerBase(std::make_shared<Vesko::SchedulingEvent>()), open->db());
    });
    settle();
    EXPECT_EQ(events->text(), QStringLiteral("1 event(s)"));
    edit([this] { Archive::removeObject(52, Archive::getMod(52, 0, open->db()), open->db()); });
    settle();
    EXPECT_EQ(events->text(), QStringLiteral("There are no events"));
    ASSERT_NE(panel().profile()->label(0), nullptr);
}

TEST_F(ProjectPropertiesInProgram, SelectedClipsShowTheirNamesAndMetadata)
{
    // The clips' page is built as the imported clips are selected, not with the window.
    EXPECT_EQ(engine->gui().findChild<MediaClipPropertyWidget*>(), nullptr);
    if (!TestMedia::missingEncoder({"mpeg4"}).isEmpty())
        GTEST_SKIP() << "no mpeg4 encoder in this FFmpeg";
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    ASSERT_TRUE(TestMedia::writePicture(files.filePath("red.png"), 32, 24, 0xFF0000));
    ASSERT_TRUE(TestMedia::writeVideo(files.filePath("clip.mp4"), TestMedia::VideoSpec{}));
    auto import = std::make_unique<ImportMediaClipCommand>(
        QStringList{files.filePath("red.png"), files.filePath("clip.mp4")}, engine->services().commandServices());
    ASSERT_TRUE(engine->services().undoFramework().push(import));
    settle();
    engine->mediaMetaDataProvider().waitForJobs();
    VeskoSelectionManager& selection = engine->services().selectionManager();
    const Pellin::Bitvector clips = selection.selection(7);
    ASSERT_EQ(clips.count(), 2u);
    const auto picture = std::uint32_t(clips.find_first());
    const auto video = std::uint32_t(clips.find_next(picture));

    // Both: the duration of the higher id, the video.
    selection.clearSelection(7);
    selection.selectIds(7, clips, SelectionManager::ClearAndSelect);
    QCoreApplication::processEvents();
    MediaClipPropertyModel& model = engine->mediaClipPropertyModel();
    EXPECT_EQ(panel().currentIndex(), PropertiesPanel::MediaClipPage);
    ASSERT_NE(engine->gui().findChild<MediaClipPropertyWidget*>(), nullptr);
    EXPECT_EQ(engine->gui().findChild<MediaClipPropertyWidget*>(), panel().mediaClips());
    EXPECT_EQ(model.value(MediaClipPropertyModel::Duration).value<std::chrono::milliseconds>(),
              std::chrono::milliseconds(8000));

    // The video alone, chosen in the browser's Media tile.
    engine->services().preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(true);
    engine->gui().browser()->tileAction(Browser::Media)->trigger();
    QListView* list = engine->gui().browser()->view(Browser::Media);
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        if (index.data(ArchiveObjectModel::ObjectIdRole).toUInt() == video)
            list->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(selection.selection(7).count(), 1u);
    auto* name = field<QLineEdit>("mediaClipName");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(name->placeholderText(), QStringLiteral("clip.mp4"));
    EXPECT_EQ(field<QLabel>("mediaClipFormat")->text(), QStringLiteral("mpeg4"));
    EXPECT_EQ(field<QLabel>("mediaClipResolution")->text(), QStringLiteral("64x48"));
    EXPECT_EQ(field<QLabel>("mediaClipDuration")->text(), QStringLiteral("00:00:08"));
    EXPECT_EQ(field<QLabel>("mediaClipFrameRate")->text(), QStringLiteral("10.00 fps"));
    EXPECT_FALSE(field<QLabel>("mediaClipBitrate")->text().isEmpty());
    EXPECT_TRUE(field<QToolButton>("mediaClipDelete")->isEnabled());

    // A name typed in: one step, and the field shows it as text.
    const int steps = stack().count();
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Opening"));
    QTest::keyClick(name, Qt::Key_Return);
    settle();
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Set media name"));
    EXPECT_EQ(name->text(), QStringLiteral("Opening"));
    EXPECT_TRUE(name->placeholderText().isEmpty());
    stack().undo();
    settle();
    EXPECT_EQ(name->placeholderText(), QStringLiteral("clip.mp4"));

    // Nothing selected: delete disabled, back to the project.
    selection.clearSelection(7);
    QCoreApplication::processEvents();
    EXPECT_FALSE(model.action(MediaClipPropertyModel::DeleteAction)->isEnabled());
    EXPECT_FALSE(model.value(MediaClipPropertyModel::Name).isValid());
    EXPECT_EQ(panel().currentIndex(), PropertiesPanel::ProjectPage);
    (void)picture;
}

TEST_F(ProjectPropertiesInProgram, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_PROPERTIES_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by PropertiesPicture.TheProjectPageIsDrawnWithItsFields";
    engine->gui().resize(1400, 860);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    settle();
    QTest::qWait(800);
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("window.png")));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    for (QWidget* widget : {static_cast<QWidget*>(panel().canvas()), static_cast<QWidget*>(panel().summary())}) {
        ASSERT_TRUE(widget->isVisible());
        const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        places.write(
            QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
    }
}

TEST(PropertiesPicture, TheProjectPageIsDrawnWithItsFields)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_PROPERTIES_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("properties-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_PROPERTIES_PICTURE"), prefix,
                                            QStringLiteral("ProjectPropertiesInProgram.GrabbedFromTheScreen")));
    const QImage picture(prefix + QStringLiteral("window.png"));
    ASSERT_FALSE(picture.isNull());
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 2u);
    for (const QRect& place : places) {
        const QRect area = place.intersected(picture.rect());
        // Fields and texts over the panel's background: many colours.
        EXPECT_GT(area.height(), 40);
        EXPECT_GT(TestSupport::colourCount(picture, area), 3);
    }
}

} // namespace ProjectPropertiesInProgramTestFile
