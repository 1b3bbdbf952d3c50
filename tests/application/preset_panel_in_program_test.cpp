// The preset panel of the selected timeline elements in the running
// application (the real engine, main window and preset library, offscreen):
// the chase preset's properties get their typed editors in the scene
// editor's properties panel, and an edit made in one of them is one undo
// step of the open scene named after the property, which Undo takes back;
// a chase step's colour is picked in the panel's colour picker, opened in
// a popover under the step; on a virtual display the open picker and the
// recoloured step are drawn.

#include "appengine/services/undo_framework.h"
#include "application/picture_run.h"
#include "application/timeline_editor_project.h"
#include "archive/typed_access.h"
#include "commands/create_timeline_elements_command.h"
#include "commands/operations/scene_operations.h"
#include "editors/scene_editor.h"
#include "editors/vesko_preset_library.h"
#include "editors/vesko_preset_template_element_editor.h"
#include "editors/vesko_timeline_el_editor.h"
#include "editors/vesko_timeline_row_model.h"
#include "model/core/fix_or_group_key.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "operations/space_operations.h"
#include "pellin_widgets/colour/colour_button.h"
#include "pellin_widgets/popover/popover.h"
#include "pellin_widgets/popover/popover_widget.h"
#include "programming/presets/chase_preset_template.h"
#include "programming/presets/preset_template_values.h"
#include "support/temp_dir.h"
#include "widgets/colour/picker_colour_components.h"
#include "widgets/colour/vesko_colour_picker_widget.h"
#include "widgets/scene/colour_property_editor_widget.h"
#include "widgets/scene/discrete_property_editor_widget.h"
#include "widgets/scene/percent_property_editor_widget.h"
#include "widgets/scene/preset_template_editor_widget.h"
#include "widgets/scene/preset_template_property_editor_widget.h"
#include "widgets/scene/scene_editor_properties_widget.h"
#include "widgets/scene/time_property_editor_widget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QSpinBox>
#include <QPolygonF>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <chrono>

namespace PresetPanelInProgramTestFile {

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

class PresetPanelInProgram : public AppTest::TimelineEditorProject
{
protected:
    void SetUp() override
    {
        TimelineEditorProject::SetUp();
        if (HasFatalFailure())
            return;
        // The open scene's changes are thrown away when the project closes.
        scenes().setPrompt([](SceneEditor::Question) { return SceneEditor::Answer::Discard; });
        engine->gui().showWorkspace();
        QApplication::setActiveWindow(&engine->gui());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
        ASSERT_TRUE(scenes().activate(sceneId));
        settle();
        place(VeskoTimelineRowModel::spaceRowKey(hall), 0, 4000);
        settle();
        elements().selectAll();
        chase = engine->presetLibrary().findTypeByUuid(ChasePresetTemplate::staticUuid());
        elements().elementEditor().setPresetTemplateId(chase);
        settle();
        ASSERT_EQ(elements().elementEditor().presetTemplateId(), chase);
    }
    void TearDown() override
    {
        if (engine)
            scenes().clearCurrentScene();
        TimelineEditorProject::TearDown();
    }

    QUndoStack& stack() { return *engine->services().undoFramework().activeStack(); }
    PresetTemplatePropertyEditorWidget* panel()
    {
        SceneEditorPropertiesWidget* properties = engine->gui().sceneEditorProperties();
        return properties && properties->presetTemplateEditor()
                   ? properties->presetTemplateEditor()->propertyEditor()
                   : nullptr;
    }
    template <typename Editor>
    Editor* row()
    {
        for (AbstractPropertyEditor* editor : panel()->rowEditors())
            if (auto* typed = dynamic_cast<Editor*>(editor))
                return typed;
        return nullptr;
    }
    QVariant value(PropertyKind kind, std::uint16_t index = 0)
    {
        return elements().elementEditor().value(PropertyKey{kind, index});
    }
    // Opens the picker under the step and enters the level into a component box.
    void pick(ColourPropertyEditorWidget* colour, unsigned step, int component, const char* level)
    {
        QTest::mouseClick(colour->chase()->stepButton(step), Qt::LeftButton);
        settle();
        VeskoColourPickerWidget* picker = panel()->colourPicker();
        ASSERT_TRUE(picker->isVisible());
        QSpinBox* box = picker->spinBox(component);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(level));
        QTest::keyClick(box, Qt::Key_Return);
        settle();
    }

    PresetTemplates::PresetTemplateId chase = PresetTemplates::AbstractEditor::NoTemplate;
};

TEST_F(PresetPanelInProgram, TheChasesLoopTimeDensityAndDirectionAreEditedAsUndoSteps)
{
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(panel()->isVisible());
    auto* loop = row<TimePropertyEditorWidget>();
    auto* density = row<PercentPropertyEditorWidget>();
    auto* direction = row<DiscretePropertyEditorWidget>();
    ASSERT_TRUE(loop && density && direction);
    EXPECT_TRUE(loop->isVisible());
    EXPECT_EQ(loop->timeField()->time(), 10000) << "the chase's default loop";
    EXPECT_EQ(density->spinBox()->text(), QStringLiteral("100%"));
    EXPECT_EQ(direction->comboBox()->currentText(), QStringLiteral("Forwards"));

    // Below the chase's half-second minimum: stored and shown as 500 ms.
    NaturalTimeEditWidget* field = loop->timeField();
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral(".1"));
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    EXPECT_EQ(value(PropertyKind::LoopTime).toUInt(), 500u);
    EXPECT_EQ(field->time(), 500);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Loop time"));

    QDoubleSpinBox* percent = density->spinBox();
    percent->setFocus();
    percent->selectAll();
    QTest::keyClicks(percent, QStringLiteral("50"));
    QTest::keyClick(percent, Qt::Key_Return);
    settle();
    EXPECT_DOUBLE_EQ(value(PropertyKind::Density).toDouble(), 0.5);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Density"));

    stack().undo();
    settle();
    EXPECT_DOUBLE_EQ(value(PropertyKind::Density).toDouble(), 1.0);
    EXPECT_EQ(density->spinBox()->text(), QStringLiteral("100%")) << "the panel follows the undo";
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Loop time"));
}

constexpr RGBData Red{255, 0, 0, 255, 128, RGBData::MaskAll};
constexpr RGBData Yellow{255, 255, 0, 255, 128, RGBData::MaskAll};

TEST_F(PresetPanelInProgram, AChaseStepColourPickedInThePanelIsOneUndoStep)
{
    auto* colour = row<ColourPropertyEditorWidget>();
    ASSERT_NE(colour, nullptr);
    EXPECT_TRUE(colour->isVisible());
    EXPECT_EQ(panel()->rowEditors().front(), colour) << "the chase's first property";
    ASSERT_EQ(colour->chase()->stepCount(), 2u) << "the chase's two colours";
    EXPECT_EQ(colour->chase()->stepColour(0), Yellow);
    EXPECT_EQ(colour->chase()->stepColour(1), Red);
    EXPECT_TRUE(colour->chase()->pickerOption()) << "the chase offers colour temperature";
    const int steps = stack().count();

    pick(colour, 0, PickerColourComponents::Green, "0");
    VeskoColourPickerWidget* picker = panel()->colourPicker();
    EXPECT_EQ(Popover::top() ? Popover::top()->contentWidget() : nullptr, picker);
    EXPECT_EQ(PresetTemplates::colourFrom(value(PropertyKind::Colour, 0)), Red);
    EXPECT_EQ(PresetTemplates::colourFrom(value(PropertyKind::Colour, 1)), Red) << "step 2 untouched";
    EXPECT_EQ(colour->chase()->stepButton(0)->colour(), Red);
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Colour"));

    // Undone with the picker still open: the step and the picker follow, and
    // nothing is written back.
    stack().undo();
    settle();
    EXPECT_EQ(PresetTemplates::colourFrom(value(PropertyKind::Colour, 0)), Yellow);
    EXPECT_EQ(colour->chase()->stepColour(0), Yellow);
    EXPECT_EQ(picker->colour(), Yellow);
    EXPECT_EQ(stack().index(), steps);
    EXPECT_TRUE(stack().canRedo());

    Popover::closeAll(picker);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(picker->parent(), nullptr) << "between uses it has no parent";
}

// Run on a virtual display by the test below: the picker open under the
// first step, which it has turned red.
TEST_F(PresetPanelInProgram, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_PRESET_PANEL_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by PresetPanelPicture.TheOpenPickerAndThePickedStepAreDrawn";
    engine->gui().setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    settle();
    auto* colour = row<ColourPropertyEditorWidget>();
    ASSERT_NE(colour, nullptr);
    pick(colour, 0, PickerColourComponents::Green, "0");
    QTest::qWait(800);
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("panel.png")));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    // The picker, the chase strip, and the middle of the first step's button
    // (the popover hangs below it, over the painted band).
    const QWidget* chase = colour->chase();
    const QWidget* button = colour->chase()->stepButton(0);
    const QRect step(button->mapToGlobal(button->rect().center()), QSize(1, 1));
    for (const QRect& area : {QRect(panel()->colourPicker()->mapToGlobal(QPoint(0, 0)), panel()->colourPicker()->size()),
                              QRect(chase->mapToGlobal(QPoint(0, 0)), chase->size()), step})
        places.write(
            QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
}

TEST(PresetPanelPicture, TheOpenPickerAndThePickedStepAreDrawn)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_PRESET_PANEL_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("preset-panel-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_PRESET_PANEL_PICTURE"), prefix,
                                            QStringLiteral("PresetPanelInProgram.GrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 3u) << "picker, chase, first step";
    const QImage picture(prefix + QStringLiteral("panel.png"));
    ASSERT_FALSE(picture.isNull());
    const QString kept = qEnvironmentVariable("KIVORRA_KEEP_PICTURES");
    if (!kept.isEmpty())
        picture.save(kept + QStringLiteral("/preset-panel.png"));
    const QRect pickerArea = places[0].intersected(picture.rect());
    ASSERT_FALSE(pickerArea.isEmpty());
    // The hue/saturation disc alone holds hundreds of colours.
    EXPECT_GT(TestSupport::colourCount(picture, pickerArea), 100);
    const QRect chaseArea = places[1].intersected(picture.rect());
    ASSERT_FALSE(chaseArea.isEmpty());
    EXPECT_GT(TestSupport::colourCount(picture, chaseArea), 2);
    ASSERT_TRUE(picture.rect().contains(places[2].topLeft()));
    EXPECT_EQ(QColor(picture.pixel(places[2].topLeft())), QColor(255, 0, 0)) << "the picked step is drawn red";
}

} // namespace PresetPanelInProgramTestFile
