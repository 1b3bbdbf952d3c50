// The scene editor's fade editor over a property model of one fade time:
// the label beside the field, the model's time shown, a typed time written
// as milliseconds when editing ends, a refused time replaced by the model's,
// and the field enabled whatever flags the model reports.

#include "pellin_widgets/input/natural_time_edit_widget.h"
#include "pellin_widgets/property/abstract_property_model.h"
#include "widgets/scene/scene_transition_property_widget.h"

#include <QGridLayout>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace SceneTransitionPropertyWidgetTestFile {

using std::chrono::milliseconds;

// One fade time; refuses writes above a limit, keeps what it was given.
class FadeModel : public AbstractPropertyModel
{
public:
    // An unknown id or a model without a known fade gives an invalid QVariant, which the widget
    // shows as NoTime.
    QVariant value(unsigned id) const override
    {
        return id == 0 && known ? QVariant::fromValue(fade) : QVariant();
    }
    // Each attempt for id 0 is recorded before the limit is checked, so a refused time appears in
    // "writes" while "fade" stays as it was. A time equal to the limit is accepted.
    bool setValue(unsigned id, const QVariant& value) override
    {
        if (id != 0)
            return false;
        const milliseconds wanted = value.value<milliseconds>();
        writes.push_back(wanted);
        if (wanted > limit)
            return false;
        fade = wanted;
        return true;
    }
    // With no flag set, an enabled field can't owe its state to the model.
    Flags flags(unsigned) const override { return NoFlags; }
    std::vector<unsigned> propertyIds() const override { return {0}; }

    milliseconds fade{1500};
    milliseconds limit{60000};
    bool known = true;
    std::vector<milliseconds> writes;
};

// Selecting all first makes the typed text replace the time shown instead of adding to it. Return
// ends the editing, which is when the widget writes.
void type(NaturalTimeEditWidget* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

TEST(SceneTransitionPropertyWidget, ShowsTheModelsFadeBesideItsLabel)
{
    FadeModel model;
    SceneTransitionPropertyWidget widget(&model);
    EXPECT_EQ(widget.fadeTimeEdit()->time(), 1500);
    EXPECT_EQ(widget.label()->text(), QStringLiteral("Fade"));
    EXPECT_TRUE(widget.fadeTimeEdit()->isEnabled()) << "flags are not applied";
    auto* grid = qobject_cast<QGridLayout*>(widget.layout());
    ASSERT_NE(grid, nullptr);
    int row = -1, column = -1, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(widget.fadeTimeEdit()), &row, &column, &rows, &columns);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, 1);
    grid->getItemPosition(grid->indexOf(widget.label()), &row, &column, &rows, &columns);
    EXPECT_EQ(column, 0);
    // The empty row below takes the spare height, which keeps the fade's row at the top.
    EXPECT_EQ(grid->rowStretch(1), 1);

    model.fade = milliseconds(250);
    // Assigning the field tells nobody; the widget reads the model again on this call.
    model.notifyValueChanged(0);
    EXPECT_EQ(widget.fadeTimeEdit()->time(), 250);
    model.known = false;
    model.notifyValueChanged(0);
    EXPECT_EQ(widget.fadeTimeEdit()->time(), NaturalTimeValidator::NoTime);
}

TEST(SceneTransitionPropertyWidget, WritesATypedTimeAndReadsBackARefusedOne)
{
    FadeModel model;
    SceneTransitionPropertyWidget widget(&model);
    widget.show();
    // The text is read as seconds, so 2.5 becomes 2500 ms.
    type(widget.fadeTimeEdit(), QStringLiteral("2.5"));
    // back() on an empty vector is undefined, so the test stops here if nothing was written.
    ASSERT_FALSE(model.writes.empty());
    EXPECT_EQ(model.writes.back(), milliseconds(2500));
    EXPECT_EQ(model.fade, milliseconds(2500));

    model.limit = milliseconds(3000);
    // 10 becomes 10000 ms, above the limit of 3000: the attempt is recorded, setValue returns
    // false, and the field goes back to 2500.
    type(widget.fadeTimeEdit(), QStringLiteral("10"));
    EXPECT_EQ(model.writes.back(), milliseconds(10000));
    EXPECT_EQ(model.fade, milliseconds(2500));
    EXPECT_EQ(widget.fadeTimeEdit()->time(), 2500) << "the model's fade replaces the refused one";
}

TEST(SceneTransitionPropertyWidget, ShowingAValueNeverWritesIt)
{
    FadeModel model;
    SceneTransitionPropertyWidget widget(&model);
    // The fade is set past setValue(), so any entry in "writes" could only come from the widget,
    // its construction included.
    model.fade = milliseconds(4000);
    model.notifyValueChanged(0);
    EXPECT_TRUE(model.writes.empty());
}

} // namespace SceneTransitionPropertyWidgetTestFile
