/*
 * Drives the spin box widgets with synthetic keys, clicks and direct calls, then compares value,
 * shown text, size hints and emitted signals with literal expectations. Signals go into
 * SignalRecorder objects connected once a box has its range, so their counts cover only what the
 * test does afterwards. A box that is blank, cleared or in delta mode, is expected to report arrow
 * keys through valueStepped while valueChanged stays silent. The length tests share a fixture
 * whose strategy object is also held by the box, so a unit change made on the strategy is seen in
 * the box. The selector tests put a counting event filter on the inner line edit to see which
 * mouse events get past the selector.
 */
#include "pellin_widgets/input/delta_double_spin_box.h"
#include "pellin_widgets/input/delta_spin_box.h"
#include "pellin_widgets/input/length_spin_box.h"
#include "pellin_widgets/input/pellin_double_spin_box.h"
#include "pellin_widgets/input/refused_text.h"
#include "pellin_widgets/input/rotation_spin_box.h"
#include "pellin_widgets/input/special_value_text_selector.h"

#include "pellin_core/length_strategy.h"
#include "pellin_widgets/signal_recorder.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace SpinBoxesTestFile {

// Counts the mouse presses and releases that reach a line edit.
class ClickCounter : public QObject
{
public:
    int clicks = 0;

protected:
    // Returning false lets the event go on to the line edit, so counting does not alter what is
    // being tested. One full click adds 2, a press and a release.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
            ++clicks;
        return false;
    }
};

// Flattens the recorded calls into a plain vector, so that a single comparison covers the number
// of signals, their order and their values.
std::vector<double> firstArguments(const SignalRecorder<double>& recorder)
{
    std::vector<double> values;
    for (const auto& call : recorder.calls)
        values.push_back(std::get<0>(call));
    return values;
}

TEST(PellinDoubleSpinBox, TrimsTrailingZerosWithoutChangingItsSize)
{
    struct Row
    {
        double value;
        bool trim;
        const char* expected;
    };
    const Row rows[] = {{3.10, true, "3.1"}, {3.00, true, "3"}, {3.10, false, "3.10"}, {3.00, false, "3.00"},
                        {10.10, true, "10.1"}, {12.34, true, "12.34"}, {0, true, "0"}};
    PellinDoubleSpinBox box;
    box.setDecimals(2);
    box.setRange(0, 100);
    box.show();
    // Both hints are read once, before any row runs, and every row is held to them: a box showing
    // "3" must ask for as much room as one showing "12.34", or layouts would shift as the value
    // changes.
    const QSize size = box.sizeHint();
    const QSize minimumSize = box.minimumSizeHint();
    for (const Row& row : rows) {
        // The option is set before the value, so the row's text is produced under the row's own
        // setting and not the previous one.
        box.setOption(PellinDoubleSpinBox::TrimTrailingZeros, row.trim);
        box.setValue(row.value);
        EXPECT_EQ(box.text(), QString::fromLatin1(row.expected)) << row.value << " trim " << row.trim;
        EXPECT_EQ(box.sizeHint(), size) << row.value << " trim " << row.trim;
        EXPECT_EQ(box.minimumSizeHint(), minimumSize) << row.value << " trim " << row.trim;
    }
    // Switching the option alone rewrites the shown text.
    box.setValue(3.5);
    box.setOption(PellinDoubleSpinBox::TrimTrailingZeros, false);
    EXPECT_EQ(box.text(), "3.50");
    box.setOption(PellinDoubleSpinBox::TrimTrailingZeros, true);
    EXPECT_EQ(box.text(), "3.5");
}

TEST(PellinDoubleSpinBox, AClearedBoxReportsStepsAndStaysBlank)
{
    PellinDoubleSpinBox box;
    box.setRange(0, 100);
    box.setValue(0);
    box.setOption(PellinDoubleSpinBox::ReportStepsWhenCleared);
    box.show();
    // Connected after setValue(0), so the recorders start empty and see only what follows the
    // clear.
    SignalRecorder<double> changed;
    SignalRecorder<double> stepped;
    QObject::connect(&box, &QDoubleSpinBox::valueChanged, changed.slot());
    QObject::connect(&box, &PellinDoubleSpinBox::valueStepped, stepped.slot());

    box.clear();
    EXPECT_TRUE(box.isCleared());
    // Down works although the value sits at the minimum: the box is blank.
    QTest::keyClick(&box, Qt::Key_Up);
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_PageUp);
    QTest::keyClick(&box, Qt::Key_Up);
    // The arrows give 1 and -1 and PageUp gives 10, reported as offsets. None is added to the
    // stored 0, which is why valueChanged has no calls.
    EXPECT_EQ(firstArguments(stepped), (std::vector<double>{1, -1, 10, 1}));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(box.text().isEmpty());
    EXPECT_TRUE(box.isCleared());

    // Focus leaving a blank box keeps it blank.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    // Sent straight to the box, so the check does not depend on the window system really moving
    // the focus.
    QApplication::sendEvent(&box, &focusOut);
    EXPECT_TRUE(box.text().isEmpty());
    EXPECT_EQ(changed.count(), 0);

    // A typed number ends the state; the next arrow steps from it.
    QTest::keyClicks(&box, "7");
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_FALSE(box.isCleared());
    EXPECT_EQ(box.value(), 7);
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(box.value(), 8);
    // Still the four steps from the blank state: the Up that went from 7 to 8 changed the value in
    // the ordinary way and was not reported as a step.
    EXPECT_EQ(stepped.count(), 4);
}

TEST(PellinDoubleSpinBox, AClearedBoxWithoutReportingShowsTheMinimumOnTheFirstArrow)
{
    // Up and Down must both land on the minimum 2. Starting from 50 makes that distinct from an
    // ordinary step, which would give 51 or 49. Each key gets a new box so that the first pass
    // leaves nothing behind.
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down}) {
        PellinDoubleSpinBox box;
        box.setRange(2, 100);
        box.setDecimals(1);
        box.setValue(50);
        box.show();
        SignalRecorder<double> changed;
        QObject::connect(&box, &QDoubleSpinBox::valueChanged, changed.slot());
        box.clear();
        QTest::keyClick(&box, key);
        EXPECT_FALSE(box.isCleared());
        EXPECT_EQ(box.value(), 2);
        EXPECT_EQ(box.text(), "2.0");
        // Must stop the test on failure, because the next line reads calls[0].
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(std::get<0>(changed.calls[0]), 2);
    }
}

TEST(PellinDoubleSpinBox, ProgramValuesEndTheClearedState)
{
    PellinDoubleSpinBox box;
    box.clear();
    box.setValue(4);
    EXPECT_FALSE(box.isCleared());
    EXPECT_EQ(box.text(), "4.00");
}

// Holds a shown length box in millimetres with a range of 0 to 5000 and both of its signals
// recorded. m_strategy is declared before m_box because the box is constructed from it. The
// recorders come after the box, so they are connected in the constructor body, when all members
// exist.
class LengthSpinBoxTest : public ::testing::Test
{
protected:
    LengthSpinBoxTest()
        : m_strategy(std::make_shared<Pellin::DefaultLengthStrategy>(Pellin::LengthUnit::Millimeters))
        , m_box(m_strategy)
    {
        m_box.setRange(0, 5000);
        QObject::connect(&m_box, &LengthSpinBox::valueChanged, m_changed.slot());
        QObject::connect(&m_box, &LengthSpinBox::valueStepped, m_stepped.slot());
        m_box.show();
    }

    // Enters text as a user would: selectAll() on a spin box leaves out prefix and suffix, so the
    // keys replace the number and the unit stays. Return then commits the text. The keys go to the
    // inner spin box, which does the editing.
    void type(const char* text)
    {
        m_box.spinBox()->selectAll();
        QTest::keyClicks(m_box.spinBox(), text);
        QTest::keyClick(m_box.spinBox(), Qt::Key_Return);
    }

    std::shared_ptr<Pellin::DefaultLengthStrategy> m_strategy;
    LengthSpinBox m_box;
    SignalRecorder<double> m_changed;
    SignalRecorder<double> m_stepped;
};

TEST_F(LengthSpinBoxTest, TypedLengthsAreStoredInWholeMillimetres)
{
    struct Row
    {
        Pellin::LengthUnit unit;
        const char* typed;
        double millimetres;
    };
    // The results are rounded to whole millimetres: 3.28 ft is 3.28 * 304.8 = 999.744, stored as
    // 1000, and 2 in is 50.8, stored as 51. No two neighbouring rows share a result, so each
    // typing is a real change and must emit once.
    const Row rows[] = {
        {Pellin::LengthUnit::Centimeters, "12.4", 124},
        {Pellin::LengthUnit::Meters, "1.234", 1234},
        {Pellin::LengthUnit::Feet, "3.28", 1000},
        {Pellin::LengthUnit::Inches, "2", 51},
        {Pellin::LengthUnit::Millimeters, "12", 12},
    };
    for (const Row& row : rows) {
        m_strategy->setUnit(row.unit);
        // Cleared after the unit change, so the single call expected below can only come from the
        // typing.
        m_changed.calls.clear();
        type(row.typed);
        EXPECT_EQ(m_box.value(), row.millimetres) << row.typed;
        ASSERT_EQ(m_changed.count(), 1) << row.typed;
        EXPECT_EQ(std::get<0>(m_changed.calls[0]), row.millimetres) << row.typed;
    }
}

// A decimal place too many, or a point where the unit has none, is no length
// the user typed: the field holds the text as typed, refused, the length
// stays as it was, and Escape puts back the text before.
TEST_F(LengthSpinBoxTest, ATextTheUnitCannotTakeStaysAsTypedAndTheLengthStays)
{
    struct Row
    {
        Pellin::LengthUnit unit;
        const char* typed;
        const char* shown;
    };
    const Row rows[] = {
        {Pellin::LengthUnit::Meters, "1.2345", "1.2345m"},
        {Pellin::LengthUnit::Millimeters, "12.4", "12.4mm"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        m_strategy->setUnit(row.unit);
        m_box.setValue(800);
        // Read after the unit and the value are set, since the text that Escape must restore is
        // written in the row's unit.
        const QString before = m_box.spinBox()->text();
        m_box.spinBox()->setFocus();
        type(row.typed);
        EXPECT_EQ(m_box.spinBox()->text(), QString::fromLatin1(row.shown));
        EXPECT_EQ(m_box.value(), 800);
        EXPECT_FALSE(RefusedText::reasonOf(*m_box.spinBox()).isEmpty());
        QTest::keyClick(m_box.spinBox(), Qt::Key_Escape);
        EXPECT_EQ(m_box.spinBox()->text(), before);
        EXPECT_TRUE(RefusedText::reasonOf(*m_box.spinBox()).isEmpty());
        EXPECT_EQ(m_box.value(), 800);
    }
}

TEST_F(LengthSpinBoxTest, TheUnitSetsSuffixDecimalsAndStep)
{
    struct Row
    {
        Pellin::LengthUnit unit;
        int decimals;
        double step;
        const char* text;
    };
    // All rows show the same 1250 mm, rounded to the unit's decimals and with trailing zeros
    // trimmed: 1250 / 304.8 = 4.101 gives 4.10 and then "4.1ft", and 1250 / 25.4 = 49.2 gives 49.
    // Reading 49 inches back would give 1245, so the value check in the loop shows that display
    // rounding never reaches the stored length.
    const Row rows[] = {
        {Pellin::LengthUnit::Millimeters, 0, 1, "1250mm"},  {Pellin::LengthUnit::Centimeters, 1, 0.1, "125cm"},
        {Pellin::LengthUnit::Meters, 3, 0.001, "1.25m"},    {Pellin::LengthUnit::Feet, 2, 0.01, "4.1ft"},
        {Pellin::LengthUnit::Inches, 0, 1, "49\u2033"},
    };
    m_box.setValue(1250);
    for (const Row& row : rows) {
        m_strategy->setUnit(row.unit);
        EXPECT_EQ(m_box.spinBox()->decimals(), row.decimals);
        EXPECT_DOUBLE_EQ(m_box.spinBox()->singleStep(), row.step);
        // Decoded as UTF-8 because the inch sign is outside Latin-1.
        EXPECT_EQ(m_box.spinBox()->text(), QString::fromUtf8(row.text));
        EXPECT_EQ(m_box.value(), 1250);
    }
    EXPECT_EQ(m_changed.count(), 0);
}

TEST_F(LengthSpinBoxTest, AUnitChangeKeepsTheStoredMillimetres)
{
    // 1001 is chosen because feet cannot show it exactly: 1001 / 304.8 = 3.284 appears as 3.28,
    // which would read back as 1000. Getting 1001 again proves that the box keeps its own
    // millimetres.
    m_box.setValue(1001);
    m_strategy->setUnit(Pellin::LengthUnit::Feet);
    EXPECT_EQ(m_box.spinBox()->text(), "3.28ft");
    EXPECT_EQ(m_box.value(), 1001);
    m_strategy->setUnit(Pellin::LengthUnit::Millimeters);
    EXPECT_EQ(m_box.spinBox()->text(), "1001mm");
    EXPECT_EQ(m_changed.count(), 0);

    // Nor does a value set while the unit rounds it.
    m_strategy->setUnit(Pellin::LengthUnit::Feet);
    m_box.setValue(2);
    m_box.setValue(1001);
    EXPECT_EQ(m_box.value(), 1001);
    EXPECT_EQ(m_box.spinBox()->text(), "3.28ft");
    // The user's edit is what is stored then.
    m_box.spinBox()->stepBy(1);
    // The step starts from the shown 3.28, not from the exact 3.284, so 3.29 * 304.8 = 1002.79 is
    // stored as 1003.
    EXPECT_EQ(m_box.value(), std::round(3.29 * 304.8));
    EXPECT_EQ(m_changed.count(), 1);
}

TEST_F(LengthSpinBoxTest, SetValueEmitsNothingAndClampsToTheRange)
{
    m_strategy->setUnit(Pellin::LengthUnit::Centimeters);
    m_box.setValue(333);
    EXPECT_EQ(m_box.value(), 333);
    EXPECT_EQ(m_box.spinBox()->text(), "33.3cm");
    m_box.setValue(9000);
    EXPECT_EQ(m_box.value(), 5000);
    // Values set by the program are rounded to whole millimetres as well, so 12.6 becomes 13. The
    // range 0 to 100 then leaves 13 alone, while the later range 0 to 20 pulls 50 down to 20. None
    // of this may emit valueChanged, which is reserved for the user's edits.
    m_box.setValue(12.6);
    EXPECT_EQ(m_box.value(), 13);
    m_box.setRange(0, 100);
    EXPECT_EQ(m_box.value(), 13);
    m_box.setValue(50);
    m_box.setRange(0, 20);
    EXPECT_EQ(m_box.value(), 20);
    EXPECT_EQ(m_box.spinBox()->text(), "2cm");
    EXPECT_EQ(m_changed.count(), 0);
}

TEST_F(LengthSpinBoxTest, AClearedBoxStaysClearedAndReportsStepsInMillimetres)
{
    m_box.spinBox()->setOption(PellinDoubleSpinBox::ReportStepsWhenCleared);
    m_box.setValue(700);
    m_box.spinBox()->clear();
    m_strategy->setUnit(Pellin::LengthUnit::Meters);
    EXPECT_TRUE(m_box.spinBox()->isCleared());
    // Clearing a spin box removes the number but not the suffix, so the new unit alone is left.
    // The unit change must not write the stored 700 back into the field.
    EXPECT_EQ(m_box.spinBox()->text(), "m");

    struct Row
    {
        Pellin::LengthUnit unit;
        int steps;
        double offset;
    };
    // Offsets are in millimetres whatever the unit, and a step in a cleared box is coarser than
    // the unit's single step: 100 mm in metres, 10 mm in centimetres and millimetres, 25.4 mm (one
    // inch) in feet and inches. Ten steps in metres therefore report 1000.
    const Row rows[] = {
        {Pellin::LengthUnit::Meters, -1, -100},     {Pellin::LengthUnit::Meters, 10, 1000},
        {Pellin::LengthUnit::Centimeters, 1, 10},   {Pellin::LengthUnit::Millimeters, 1, 10},
        {Pellin::LengthUnit::Feet, 1, 25.4},        {Pellin::LengthUnit::Inches, -1, -25.4},
    };
    for (const Row& row : rows) {
        m_strategy->setUnit(row.unit);
        m_stepped.calls.clear();
        m_box.spinBox()->stepBy(row.steps);
        ASSERT_EQ(m_stepped.count(), 1);
        EXPECT_DOUBLE_EQ(std::get<0>(m_stepped.calls[0]), row.offset);
        EXPECT_TRUE(m_box.spinBox()->isCleared());
    }
    EXPECT_EQ(m_changed.count(), 0);
    EXPECT_EQ(m_box.value(), 700);
}

TEST_F(LengthSpinBoxTest, TwentyDigitNumbersAreRefused)
{
    m_strategy->setUnit(Pellin::LengthUnit::Centimeters);
    m_box.setValue(100);
    // This number is above the largest signed 64-bit integer, about 9.22e18, so a careless
    // conversion could come out negative as well as too large. Both ends of the range are checked
    // for that reason.
    type("12345678901234567890");
    EXPECT_LE(m_box.value(), 5000);
    EXPECT_GE(m_box.value(), 0);
}

TEST_F(LengthSpinBoxTest, TheProxyLendsItsSizeAndFocus)
{
    EXPECT_EQ(m_box.sizeHint(), m_box.spinBox()->sizeHint());
    EXPECT_EQ(m_box.focusProxy(), m_box.spinBox());
    m_box.resize(240, 40);
    // The inner box must fill the wrapper completely, with no layout margin around it.
    EXPECT_EQ(m_box.spinBox()->size(), QSize(240, 40));
}

TEST(DeltaSpinBox, StepsAreReportedInDeltaMode)
{
    DeltaSpinBox box;
    box.setRange(0, 500);
    box.setSingleStep(5);
    box.setSuffix(" px");
    box.setValue(40);
    box.show();
    const QSize size = box.sizeHint();
    SignalRecorder<int> stepped;
    SignalRecorder<int> changed;
    QObject::connect(&box, &DeltaSpinBox::valueStepped, stepped.slot());
    QObject::connect(&box, &QSpinBox::valueChanged, changed.slot());

    box.setDeltaMode(true);
    // Entering delta mode moves the value from 40 to the maximum without emitting valueChanged, as
    // the recorder connected above confirms further down.
    EXPECT_EQ(box.value(), 500); // the maximum
    EXPECT_TRUE(box.text().isEmpty());
    EXPECT_EQ(box.sizeHint(), size);
    QTest::keyClick(&box, Qt::Key_Up);
    QTest::keyClick(&box, Qt::Key_PageUp);
    QTest::keyClick(&box, Qt::Key_Down);
    // Steps are counted, not multiplied by the single step: with a step of 5, Up still reports 1
    // and PageUp 10. Up is reported although the value already sits at the maximum.
    ASSERT_EQ(stepped.count(), 3);
    EXPECT_EQ(std::get<0>(stepped.calls[0]), 1);
    EXPECT_EQ(std::get<0>(stepped.calls[1]), 10);
    EXPECT_EQ(std::get<0>(stepped.calls[2]), -1);
    EXPECT_TRUE(box.text().isEmpty());
    EXPECT_EQ(box.value(), 500);
    EXPECT_EQ(changed.count(), 0);

    {
        // Keeps setValue(45) from reaching the recorder. The block ends before delta mode is left,
        // so that leaving it has to be silent by itself.
        const QSignalBlocker blocker(&box);
        box.setValue(45);
    }
    EXPECT_TRUE(box.text().isEmpty());
    box.setDeltaMode(false);
    // The text returns with the suffix and shows 45, the value set while the box was blank, not
    // the 40 from before delta mode.
    EXPECT_EQ(box.text(), "45 px");
    EXPECT_EQ(box.suffix(), " px");
    EXPECT_EQ(changed.count(), 0);
    QTest::keyClick(&box, Qt::Key_Up);
    // Outside delta mode the single step applies again, 45 + 5 = 50, and no further step is
    // reported.
    EXPECT_EQ(box.value(), 50);
    EXPECT_EQ(stepped.count(), 3);
}

TEST(DeltaSpinBox, ClickingTheUpArrowInDeltaModeReportsOneStep)
{
    DeltaSpinBox box;
    box.setRange(0, 10);
    box.resize(120, 30);
    box.show();
    // Delta mode puts the value at the maximum, where an ordinary spin box that does not wrap
    // disables its up arrow. The click below therefore also checks that the arrow stays usable.
    box.setDeltaMode(true);
    SignalRecorder<int> stepped;
    QObject::connect(&box, &DeltaSpinBox::valueStepped, stepped.slot());
    // The arrow's position depends on the platform style, so the style is asked for it with an
    // option describing this box at its present size. The resize has to come before this.
    QStyleOptionSpinBox option;
    option.initFrom(&box);
    option.subControls = QStyle::SC_SpinBoxUp;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect up = box.style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, &box);
    ASSERT_TRUE(up.isValid());
    QTest::mouseClick(&box, Qt::LeftButton, {}, up.center());
    ASSERT_EQ(stepped.count(), 1);
    EXPECT_EQ(std::get<0>(stepped.calls[0]), 1);
    EXPECT_TRUE(box.text().isEmpty());
}

TEST(DeltaDoubleSpinBox, KeepsItsValueAndReportsSteps)
{
    DeltaDoubleSpinBox box;
    box.setRange(0, 10);
    box.setValue(2.5);
    box.setSuffix(" s");
    box.show();
    const QSize size = box.sizeHint();
    const QSize minimumSize = box.minimumSizeHint();
    SignalRecorder<double> stepped;
    QObject::connect(&box, &DeltaDoubleSpinBox::valueStepped, stepped.slot());
    box.setDeltaMode(true);
    // Unlike the integer DeltaSpinBox, this box keeps its 2.5 instead of moving to the maximum.
    EXPECT_EQ(box.value(), 2.5);
    EXPECT_TRUE(box.text().isEmpty());
    EXPECT_EQ(box.sizeHint(), size);
    EXPECT_EQ(box.minimumSizeHint(), minimumSize);
    QTest::keyClick(&box, Qt::Key_PageDown);
    // The full -10 is reported although the value is only 2.5 above the minimum: steps in delta
    // mode are not cut to the range.
    EXPECT_EQ(firstArguments(stepped), (std::vector<double>{-10}));
    box.setDeltaMode(false);
    EXPECT_EQ(box.text(), "2.50 s");
}

TEST(RotationSpinBox, WrapsTheShownAngle)
{
    struct Row
    {
        int value;
        int wrapped;
    };
    // Angles wrap into the range above -180 up to and including 180, so -180 itself becomes 180.
    // Others move by whole turns: 181 - 360 = -179, 540 - 360 = 180, -270 + 360 = 90.
    const Row rows[] = {{0, 0},     {180, 180}, {-179, -179}, {181, -179}, {270, -90},
                        {360, 0},   {540, 180}, {-180, 180},  {-360, 0},   {-270, 90}};
    for (const Row& row : rows)
        EXPECT_EQ(RotationSpinBox::wrapAngle(row.value), row.wrapped) << row.value;

    RotationSpinBox box;
    box.show();
    box.setValue(180);
    QTest::keyClick(&box, Qt::Key_Up);
    // Stepping past 180 keeps 181 as the value and wraps only the text, whereas a typed 270 is
    // stored wrapped, as -90.
    EXPECT_EQ(box.value(), 181);
    EXPECT_EQ(box.text(), "-179\u00B0");

    box.selectAll();
    QTest::keyClicks(&box, "270");
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.value(), -90);
    EXPECT_EQ(box.text(), "-90\u00B0");

    // Sized for the widest angle whatever it shows.
    const QSize size = box.sizeHint();
    box.setDeltaMode(true);
    EXPECT_EQ(box.sizeHint(), size);
    EXPECT_TRUE(box.text().isEmpty());
}

TEST(SpecialValueTextSelector, ClicksOnTheSpecialTextSelectItAndNeverReachTheField)
{
    QSpinBox box;
    box.setRange(0, 100);
    box.setSpecialValueText("Auto");
    // 0 is the minimum, and a spin box shows its special text only at its minimum.
    box.setValue(0);
    box.resize(120, 30);
    box.show();
    QLineEdit* edit = box.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    ClickCounter counter;
    edit->installEventFilter(&counter); // runs after the selector, installed later
    new SpecialValueTextSelector(&box);

    ASSERT_EQ(edit->text(), "Auto");
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    EXPECT_EQ(counter.clicks, 0);
    EXPECT_EQ(edit->selectedText(), "Auto");

    // A number shown: clicks pass.
    box.setValue(42);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    // The press and the release of this one click; the earlier click on "Auto" added nothing.
    EXPECT_EQ(counter.clicks, 2);

    // A disabled box is left alone.
    box.setValue(0);
    box.setEnabled(false);
    // The press is built by hand and sent directly. Event filters run before a disabled widget
    // discards mouse input, so the counter still sees it, and with no release sent the count rises
    // by just one, to 3.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), edit->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &press);
    EXPECT_EQ(counter.clicks, 3);
}

TEST(SpecialValueTextSelector, AnEmptyFieldWithoutSpecialTextCountsAsShowingIt)
{
    QSpinBox box;
    box.resize(120, 30);
    box.show();
    QLineEdit* edit = box.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    ClickCounter counter;
    edit->installEventFilter(&counter);
    new SpecialValueTextSelector(&box);
    // No special text is set here, so it is empty, and a cleared field matches it. The click is
    // then kept from the field just as it is over "Auto".
    box.clear();
    ASSERT_TRUE(edit->text().isEmpty());
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    EXPECT_EQ(counter.clicks, 0);
}

TEST(DeltaSpinBox, TwentyDigitNumbersAreRefusedInEveryBox)
{
    DeltaSpinBox integer;
    integer.setRange(-1000, 1000);
    RotationSpinBox rotation;
    DeltaDoubleSpinBox real;
    real.setRange(0, 100);
    PellinDoubleSpinBox trimming;
    trimming.setRange(0, 100);
    trimming.setOption(PellinDoubleSpinBox::TrimTrailingZeros);
    // The list type is spelled out because the four pointers have different types, from which no
    // common element type could be deduced. The shared base class is enough for showing, selecting
    // and typing.
    for (QAbstractSpinBox* box : std::initializer_list<QAbstractSpinBox*>{&integer, &rotation, &real, &trimming}) {
        box->show();
        box->selectAll();
        QTest::keyClicks(box, "12345678901234567890");
        QTest::keyClick(box, Qt::Key_Return);
    }
    EXPECT_LE(std::abs(integer.value()), 1000);
    // The rotation box is given no range in this test, so the limit of 360 is its own.
    EXPECT_LE(std::abs(rotation.value()), 360);
    EXPECT_LE(real.value(), 100);
    EXPECT_LE(trimming.value(), 100);
}

} // namespace SpinBoxesTestFile
