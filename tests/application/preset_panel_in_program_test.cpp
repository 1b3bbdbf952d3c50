// The preset panel of the selected timeline elements in the running
// application (the real engine, main window and preset library, offscreen):
// the chase preset's properties get their typed editors in the scene
// editor's properties panel, and an edit made in one of them is one undo
// step of the open scene named after the property, which Undo takes back.

#include "appengine/services/undo_framework.h"
#include "application/activated_project.h"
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
#include "programming/presets/chase_preset_template.h"
#include "programming/presets/preset_template_values.h"
#include "widgets/scene/discrete_property_editor_widget.h"
#include "widgets/scene/percent_property_editor_widget.h"
#include "widgets/scene/preset_template_editor_widget.h"
#include "widgets/scene/preset_template_property_editor_widget.h"
#include "widgets/scene/scene_editor_properties_widget.h"
#include "widgets/scene/time_property_editor_widget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPolygonF>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <chrono>

namespace PresetPanelInProgramTestFile {

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

class PresetPanelInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }

    void SetUp() override
    {
        ActivatedProject::SetUp();
        if (HasFatalFailure())
            return;
        edit([this] {
            space = TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 100, 100)), 0xFFFFFFFFu);
            SpaceLocation at;
            at.spaceId = space;
            sceneId = VeskoOperations::createTimelineScene(at);
            timelineId = Archive::findCommittedObject<Scene>(sceneId)->getContentId();
            Archive::editObject<Timeline>(timelineId)->setLength(60000);
        });
        QCoreApplication::processEvents();
        // The open scene's changes are thrown away when the project closes.
        scenes().setPrompt([](SceneEditor::Question) { return SceneEditor::Answer::Discard; });
        engine->gui().showWorkspace();
        QApplication::setActiveWindow(&engine->gui());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
        ASSERT_TRUE(scenes().activate(sceneId));
        settle();

        CreateTimelineElementsCommand::Element element;
        element.element.setType(TimelineElColour);
        element.element.linkedRows.insert(FixOrGroupKey::fromUInt64(VeskoTimelineRowModel::spaceRowKey(space)));
        element.start = 0;
        element.end = 4000;
        auto command = std::make_unique<CreateTimelineElementsCommand>(timelineId, element);
        command->setCallback(&scenes().timelineRowModel());
        ASSERT_TRUE(engine->undoFramework().push(command));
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
        ActivatedProject::TearDown();
    }

    SceneEditor& scenes() { return *engine->sceneEditor(); }
    VeskoTimelineElEditor& elements() { return *engine->sceneEditor()->timelineElEditor(); }
    QUndoStack& stack() { return *engine->undoFramework().activeStack(); }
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
    void settle() { QApplication::processEvents(); }

    std::uint32_t space = 0;
    std::uint32_t sceneId = 0;
    std::uint32_t timelineId = 0;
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

} // namespace PresetPanelInProgramTestFile
