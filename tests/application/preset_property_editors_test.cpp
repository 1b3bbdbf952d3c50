// The typed editors of preset properties over a recording preset-template
// editor, each driven through its real control offscreen: a percentage
// shown and typed in percent and written as a fraction, a time kept within
// its range and shown as stored, a discrete choice written on activation
// even when unchanged, whole numbers wrapping, the large editors under
// their captions with levels beyond their range shown empty, a property of
// an unknown kind shown as a read-only label, and no refresh ever writing.

#include "application/recording_preset_editor.h"
#include "pellin_widgets/input/natural_time_validator.h"
#include "programming/presets/preset_template_values.h"
#include "style/intensity_edit_widget.h"
#include "style/temperature_edit_widget.h"
#include "widgets/scene/boolean_property_editor_widget.h"
#include "widgets/scene/colour_temperature_property_editor_widget.h"
#include "widgets/scene/discrete_property_editor_widget.h"
#include "widgets/scene/floating_point_property_editor_widget.h"
#include "widgets/scene/intensity_property_editor_widget.h"
#include "widgets/scene/percent_property_editor_widget.h"
#include "widgets/scene/preset_property_editor_factory.h"
#include "widgets/scene/preset_template_property_editor_widget.h"
#include "widgets/scene/read_only_property_editor_widget.h"
#include "widgets/scene/time_property_editor_widget.h"
#include "widgets/scene/unsigned_integer_property_editor_widget.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace PresetPropertyEditorsTestFile {

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

using RecordingEditor = AppTest::RecordingPresetEditor;

// Types into a spin box's text and finishes with Return.
template <typename Box>
void typeInto(Box* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

void finish(QWidget* widget)
{
    QTest::keyClick(widget, Qt::Key_Return);
}

class PresetPropertyEditors : public ::testing::Test
{
protected:
    // A shown top-level window, so that focus and typing behave as on screen.
    template <typename Editor>
    Editor* show(std::unique_ptr<Editor> editor)
    {
        Editor* shown = editor.get();
        window.reset(editor.release());
        window->show();
        window->activateWindow();
        return shown;
    }

    RecordingEditor editor;
    std::unique_ptr<QWidget> window;
};

TEST_F(PresetPropertyEditors, APercentShowsOneToAHundredAndFiftyWritesHalf)
{
    editor.hold(PropertyKind::Density, 0.25);
    auto* percent = show(std::make_unique<PercentPropertyEditorWidget>(
        &editor, PresetTemplates::PercentProperty{PropertyKind::Density, 0.01, 1.0, 0.01, 0}));
    QDoubleSpinBox* box = percent->spinBox();
    EXPECT_DOUBLE_EQ(box->minimum(), 1.0);
    EXPECT_DOUBLE_EQ(box->maximum(), 100.0);
    EXPECT_DOUBLE_EQ(box->singleStep(), 1.0);
    EXPECT_EQ(box->decimals(), 0);
    EXPECT_EQ(box->suffix(), QStringLiteral("%"));
    EXPECT_EQ(box->text(), QStringLiteral("25%")) << "read at construction";
    EXPECT_EQ(percent->placement(), AbstractPropertyEditor::SideBySide);
    EXPECT_TRUE(editor.writes.empty());

    typeInto(box, QStringLiteral("50"));
    EXPECT_TRUE(editor.writes.empty()) << "nothing written while typing";
    finish(box);
    ASSERT_EQ(editor.writes.size(), 1u);
    EXPECT_EQ(editor.writes[0].first, (PropertyKey{PropertyKind::Density, 0}));
    EXPECT_EQ(editor.writes[0].second.metaType(), QMetaType::fromType<double>());
    EXPECT_DOUBLE_EQ(editor.writes[0].second.toDouble(), 0.5);
}

TEST_F(PresetPropertyEditors, ATimeIsKeptWithinItsRangeAndTheFieldShowsWhatWasStored)
{
    editor.hold(PropertyKind::LoopTime, 10000u);
    auto* time = show(std::make_unique<TimePropertyEditorWidget>(
        &editor, PresetTemplates::TimeProperty{PropertyKind::LoopTime, 500, 3600000}));
    time->refresh();
    NaturalTimeEditWidget* field = time->timeField();
    EXPECT_EQ(field->time(), 10000);
    struct Case
    {
        const char* typed;
        std::int64_t written;
    };
    const Case cases[] = {{".2", 500}, {"2h", 3600000}, {"5", 5000}, {"500", 300000}};
    for (const Case& edit : cases) {
        editor.writes.clear();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(edit.typed));
        finish(field);
        ASSERT_EQ(editor.writes.size(), 1u) << edit.typed;
        EXPECT_EQ(editor.writes[0].first, (PropertyKey{PropertyKind::LoopTime, 0})) << edit.typed;
        const QVariant& written = editor.writes[0].second;
        ASSERT_EQ(written.metaType(), QMetaType::fromType<std::chrono::milliseconds>()) << edit.typed;
        EXPECT_EQ(written.value<std::chrono::milliseconds>().count(), edit.written) << edit.typed;
        EXPECT_EQ(field->time(), edit.written) << edit.typed;
        EXPECT_EQ(field->text(), NaturalTimeValidator::format(millisecs(edit.written), field->frameRate(),
                                                              field->decimals(), field->isCompact()))
            << edit.typed;
    }
    EXPECT_EQ(TimePropertyEditorWidget::clamped(100, 500, 3600000), 500);
    EXPECT_EQ(TimePropertyEditorWidget::clamped(4000000, 500, 3600000), 3600000);
    EXPECT_EQ(TimePropertyEditorWidget::clamped(1000, 2000, 1500), 2000) << "an empty range gives the minimum";
}

// No panel refreshes here: the field shows the clamped time by itself.
TEST_F(PresetPropertyEditors, AClampedTimeIsShownAsStoredWithoutAnotherEdit)
{
    editor.hold(PropertyKind::LoopTime, 10000u);
    auto* time = show(std::make_unique<TimePropertyEditorWidget>(
        &editor, PresetTemplates::TimeProperty{PropertyKind::LoopTime, 500, 3600000}));
    time->refresh();
    NaturalTimeEditWidget* field = time->timeField();
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("2h"));
    finish(field);
    ASSERT_EQ(editor.writes.size(), 1u);
    EXPECT_EQ(field->time(), 3600000) << "the stored hour, not the typed two";
}

TEST_F(PresetPropertyEditors, ChoosingTheShownItemOfADiscreteComboStillWritesItsValue)
{
    auto* discrete = show(std::make_unique<DiscretePropertyEditorWidget>(
        &editor,
        PresetTemplates::DiscreteProperty{PropertyKind::Direction, {{0, "Forwards"}, {1, "Backwards"}}}));
    QComboBox* combo = discrete->comboBox();
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Forwards"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Backwards"));
    EXPECT_EQ(combo->itemData(1).metaType(), QMetaType::fromType<unsigned>());

    // The templates answer a direction as an int.
    editor.hold(PropertyKind::Direction, QVariant(1));
    discrete->refresh();
    EXPECT_EQ(combo->currentIndex(), 1);
    editor.hold(PropertyKind::Direction, QVariant(7));
    discrete->refresh();
    EXPECT_EQ(combo->currentIndex(), -1) << "no option holds 7";
    EXPECT_TRUE(editor.writes.empty());

    editor.hold(PropertyKind::Direction, QVariant(1));
    discrete->refresh();
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Up);
    ASSERT_EQ(editor.writes.size(), 1u) << "a step down past the end changes nothing";
    EXPECT_EQ(editor.writes[0].second, QVariant(0u));
    editor.writes.clear();
    // The shown item chosen again.
    emit combo->activated(0);
    ASSERT_EQ(editor.writes.size(), 1u);
    EXPECT_EQ(editor.writes[0].first, (PropertyKey{PropertyKind::Direction, 0}));
    EXPECT_EQ(editor.writes[0].second, QVariant(0u));
}

TEST_F(PresetPropertyEditors, AWrappingWholeNumberStepsFromItsMaximumToItsMinimum)
{
    editor.hold(PropertyKind::RepeatCount, 8u);
    auto* count = show(std::make_unique<UnsignedIntegerPropertyEditorWidget>(
        &editor, PresetTemplates::UnsignedIntegerProperty{PropertyKind::RepeatCount, 1, 8, true}));
    QSpinBox* box = count->spinBox();
    EXPECT_EQ(box->value(), 8) << "read at construction";
    EXPECT_TRUE(box->wrapping());
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Up);
    ASSERT_EQ(editor.writes.size(), 1u);
    EXPECT_EQ(editor.writes[0].second, QVariant(1u));

    typeInto(box, QStringLiteral("5"));
    EXPECT_EQ(editor.writes.size(), 1u) << "nothing written while typing";
    finish(box);
    ASSERT_EQ(editor.writes.size(), 2u);
    EXPECT_EQ(editor.writes[1].second, QVariant(5u));
}

TEST_F(PresetPropertyEditors, ARealNumberTakesItsRangeStepAndDecimals)
{
    editor.hold(PropertyKind::Speed, 2.5);
    auto* speed = show(std::make_unique<FloatingPointPropertyEditorWidget>(
        &editor, PresetTemplates::FloatingPointProperty{PropertyKind::Speed, -10, 10, 0.5, 1}));
    QDoubleSpinBox* box = speed->spinBox();
    EXPECT_DOUBLE_EQ(box->minimum(), -10.0);
    EXPECT_DOUBLE_EQ(box->maximum(), 10.0);
    EXPECT_DOUBLE_EQ(box->singleStep(), 0.5);
    EXPECT_EQ(box->decimals(), 1);
    EXPECT_DOUBLE_EQ(box->value(), 2.5);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Up);
    ASSERT_EQ(editor.writes.size(), 1u);
    EXPECT_EQ(editor.writes[0].second, QVariant(3.0));
}

TEST_F(PresetPropertyEditors, ACheckBoxWritesEachToggle)
{
    auto* flag = show(std::make_unique<BooleanPropertyEditorWidget>(
        &editor, PresetTemplates::BooleanProperty{PropertyKind::ReflectVertically}));
    EXPECT_TRUE(flag->checkBox()->text().isEmpty());
    editor.hold(PropertyKind::ReflectVertically, QVariant(1));
    flag->refresh();
    EXPECT_TRUE(flag->checkBox()->isChecked());
    EXPECT_TRUE(editor.writes.empty());
    flag->checkBox()->click();
    ASSERT_EQ(editor.writes.size(), 1u);
    EXPECT_EQ(editor.writes[0].first, (PropertyKey{PropertyKind::ReflectVertically, 0}));
    EXPECT_EQ(editor.writes[0].second, QVariant(false));
}

TEST_F(PresetPropertyEditors, LevelsBeyondTheLargeEditorsRangesShowAnEmptyField)
{
    auto temperature = std::make_unique<ColourTemperaturePropertyEditorWidget>(
        &editor, PresetTemplates::ColourTemperatureProperty{PropertyKind::ColourTemperature});
    auto intensity = std::make_unique<IntensityPropertyEditorWidget>(
        &editor, PresetTemplates::IntensityProperty{PropertyKind::Intensity});
    EXPECT_EQ(temperature->placement(), AbstractPropertyEditor::CaptionAbove);
    EXPECT_EQ(intensity->placement(), AbstractPropertyEditor::CaptionAbove);
    struct Case
    {
        unsigned held;
        const char* shown;
    };
    for (const Case& value : {Case{200, "200"}, Case{300, ""}, Case{65536 + 5, ""}}) {
        editor.hold(PropertyKind::ColourTemperature, value.held);
        editor.hold(PropertyKind::Intensity, value.held + 55);
        temperature->refresh();
        intensity->refresh();
        EXPECT_EQ(temperature->temperature()->spinBox()->text(),
                  QString::fromLatin1(value.shown))
            << value.held;
        EXPECT_EQ(intensity->intensity()->spinBox()->text(),
                  value.held == 200 ? QStringLiteral("255") : QString())
            << value.held;
    }
    EXPECT_TRUE(editor.writes.empty());
    EXPECT_FALSE(temperature->temperature()->spinBox()->keyboardTracking());
    EXPECT_FALSE(intensity->intensity()->spinBox()->keyboardTracking());

    temperature->temperature()->spinBox()->setValue(12);
    intensity->intensity()->spinBox()->setValue(40);
    ASSERT_EQ(editor.writes.size(), 2u);
    EXPECT_EQ(editor.writes[0].first, (PropertyKey{PropertyKind::ColourTemperature, 0}));
    EXPECT_EQ(editor.writes[0].second, QVariant(12));
    EXPECT_EQ(editor.writes[1].first, (PropertyKey{PropertyKind::Intensity, 0}));
    EXPECT_EQ(editor.writes[1].second, QVariant(40));
}

// Each value type gets its own editor; an unknown kind gets a read-only label.
TEST_F(PresetPropertyEditors, TheFactoryMakesTheEditorOfEachValueTypeAndALabelForAnUnknownKind)
{
    using namespace PresetTemplates;
    const Property known[] = {BooleanProperty{PropertyKind::ReflectHorizontally},
                              ColourTemperatureProperty{PropertyKind::ColourTemperature},
                              DiscreteProperty{PropertyKind::Style, {{0, "A"}}},
                              FloatingPointProperty{PropertyKind::Speed, 0, 1, 0.1, 1},
                              IntensityProperty{PropertyKind::Intensity},
                              PercentProperty{PropertyKind::Density, 0, 1, 0.1, 0},
                              TimeProperty{PropertyKind::LoopTime, 0, 1000},
                              UnsignedIntegerProperty{PropertyKind::Count, 0, 9, false}};
    for (const Property& property : known) {
        std::unique_ptr<AbstractPropertyEditor> made = makePresetPropertyEditor(editor, property, nullptr);
        ASSERT_NE(made, nullptr) << property.index();
        EXPECT_EQ(made->propertyKind(), std::uint16_t(kindOf(property)));
        QWidget* widget = made->widget();
        EXPECT_EQ(widget->parent(), nullptr);
        const bool typed = (property.index() == 0 && dynamic_cast<BooleanPropertyEditorWidget*>(widget)) ||
                           (property.index() == 2 && dynamic_cast<ColourTemperaturePropertyEditorWidget*>(widget)) ||
                           (property.index() == 3 && dynamic_cast<DiscretePropertyEditorWidget*>(widget)) ||
                           (property.index() == 4 && dynamic_cast<FloatingPointPropertyEditorWidget*>(widget)) ||
                           (property.index() == 5 && dynamic_cast<IntensityPropertyEditorWidget*>(widget)) ||
                           (property.index() == 6 && dynamic_cast<PercentPropertyEditorWidget*>(widget)) ||
                           (property.index() == 7 && dynamic_cast<TimePropertyEditorWidget*>(widget)) ||
                           (property.index() == 8 && dynamic_cast<UnsignedIntegerPropertyEditorWidget*>(widget));
        EXPECT_TRUE(typed) << property.index();
        made.reset();
    }

    editor.hold(PropertyKind(40), QVariant(17));
    std::unique_ptr<AbstractPropertyEditor> unknown =
        makePresetPropertyEditor(editor, PercentProperty{PropertyKind(40), 0, 1, 0.1, 0}, nullptr);
    auto* label = dynamic_cast<ReadOnlyPropertyEditorWidget*>(unknown.get());
    ASSERT_NE(label, nullptr);
    label->refresh();
    EXPECT_EQ(label->label()->text(), QStringLiteral("17"));
    EXPECT_EQ(label->label()->textInteractionFlags(), Qt::NoTextInteraction);
    EXPECT_EQ(label->findChildren<QAbstractSpinBox*>().size(), 0);
    EXPECT_TRUE(editor.writes.empty());
}

// The panel's rows by default: the typed editors, refreshed on every value
// change without writing anything back.
TEST_F(PresetPropertyEditors, ThePanelBuildsTheTypedEditorsAndRefreshesThemWithoutWriting)
{
    using namespace PresetTemplates;
    editor.descriptions = {TimeProperty{PropertyKind::LoopTime, 500, 3600000},
                           PercentProperty{PropertyKind::Density, 0.01, 1.0, 0.01, 0},
                           DiscreteProperty{PropertyKind::Direction, {{0, "Forwards"}, {1, "Backwards"}}},
                           BooleanProperty{PropertyKind(30)}};
    editor.hold(PropertyKind::LoopTime, 10000u);
    editor.hold(PropertyKind::Density, 0.3);
    editor.hold(PropertyKind::Direction, QVariant(1));
    editor.hold(PropertyKind(30), QStringLiteral("newer"));
    PresetTemplatePropertyEditorWidget panel(editor, {});
    editor.setPresetTemplateId(7);
    emit editor.propertyValuesChanged();
    const std::vector<AbstractPropertyEditor*>& rows = panel.rowEditors();
    ASSERT_EQ(rows.size(), 4u);
    auto* time = dynamic_cast<TimePropertyEditorWidget*>(rows[0]);
    auto* percent = dynamic_cast<PercentPropertyEditorWidget*>(rows[1]);
    auto* discrete = dynamic_cast<DiscretePropertyEditorWidget*>(rows[2]);
    auto* unknown = dynamic_cast<ReadOnlyPropertyEditorWidget*>(rows[3]);
    ASSERT_TRUE(time && percent && discrete && unknown);
    EXPECT_EQ(time->timeField()->time(), 10000);
    EXPECT_EQ(percent->spinBox()->value(), 30.0);
    EXPECT_EQ(discrete->comboBox()->currentIndex(), 1);
    EXPECT_EQ(unknown->label()->text(), QStringLiteral("newer"));
    // The caption of the unknown kind is empty, beside the label in column 1.
    QLayoutItem* caption = panel.grid()->itemAtPosition(3, 0);
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(qobject_cast<QLabel*>(caption->widget())->text().isEmpty());
    EXPECT_EQ(panel.grid()->itemAtPosition(3, 1)->widget(), unknown);

    editor.hold(PropertyKind::Density, 0.8);
    emit editor.propertyValuesChanged();
    EXPECT_EQ(percent->spinBox()->value(), 80.0);
    EXPECT_TRUE(editor.writes.empty()) << "refreshing never writes";
}

} // namespace PresetPropertyEditorsTestFile
