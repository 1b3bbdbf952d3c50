// The shared inputs of the workspace's views: the colour-temperature box and
// slider kept in step, the universe-range edit validated for its kind and read
// back as addresses (never a wrapped number for bad text), and the user-number
// spin box whose arrows jump to the next free number of a real project's pool.

#include "application/activated_project.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "pellin_widgets/colour/colour_slider.h"
#include "pellin_widgets/input/refused_text.h"
#include "style/temperature_edit_widget.h"
#include "style/universe_range_edit.h"
#include "style/user_number_spin_box.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace WorkspaceInputsTestFile {

// Returns the numbers in the order of the addresses, checking on the way that each address has the
// expected protocol and port 0. The checks are EXPECTs because a fatal assertion can't be used in
// a function that returns a value; after a mismatch the numbers are still returned.
std::vector<std::uint32_t> numbersOf(const QList<Universe::Address>& addresses, OutputProtocol kind)
{
    std::vector<std::uint32_t> numbers;
    for (const Universe::Address& address : addresses) {
        EXPECT_EQ(address.getProtocol(), kind);
        EXPECT_EQ(address.port, 0);
        numbers.push_back(address.number);
    }
    return numbers;
}

TEST(TemperatureEdit, TypingMovesTheSliderAndEmitsOnceWhileShownValuesEmitNothing)
{
    TemperatureEditWidget edit;
    QSignalSpy changes(&edit, &TemperatureEditWidget::valueChanged);
    edit.spinBox()->setFocus();
    // With the old text selected, the first digit replaces it instead of being added to it.
    edit.spinBox()->selectAll();
    QTest::keyClicks(edit.spinBox(), QStringLiteral("200"));
    EXPECT_TRUE(changes.isEmpty()) << "nothing while typing";
    QTest::keyClick(edit.spinBox(), Qt::Key_Return);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.last().at(0).value<std::uint16_t>(), 200);
    EXPECT_EQ(edit.value(), 200);
    // The slider's level is the value divided by 255, here about 0.784.
    EXPECT_FLOAT_EQ(edit.slider()->level(), 200.0f / 255.0f);

    // One value typed at once: one signal.
    changes.clear();
    edit.spinBox()->setValue(17);
    EXPECT_EQ(changes.count(), 1);
    edit.spinBox()->setValue(17);
    EXPECT_EQ(changes.count(), 1) << "the same value again is no change";

    // The slider's middle is 127 (0.5 x 255 truncated), shown in the box.
    changes.clear();
    // Emitting the slider's signal by hand tests the edit's answer without a mouse drag. The
    // single change also shows that writing 127 into the box sets off no second signal.
    emit edit.slider()->levelChanged(0.5f);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(edit.value(), 127);
    EXPECT_EQ(edit.spinBox()->value(), 127);

    // Differing values: an empty box, no handle, no signal.
    changes.clear();
    edit.setValue(65535);
    EXPECT_TRUE(edit.spinBox()->text().isEmpty());
    EXPECT_LT(edit.slider()->level(), 0.0f);
    // A plain value brings the edit back from the empty state, again without a signal.
    edit.setValue(64);
    EXPECT_EQ(edit.spinBox()->value(), 64);
    EXPECT_FLOAT_EQ(edit.slider()->level(), 64.0f / 255.0f);
    EXPECT_EQ(changes.count(), 0);
}

TEST(UniverseRangeEdit, RangesOfEachKindBecomeAddressesStoredFromZero)
{
    // The text holds what a user writes, the numbers what the addresses store. sACN and Wendlorn
    // count from 1, so "5" is stored as 4, while Art-Net counts from 0 and keeps its number. A
    // range may run backwards ("3-1" gives 0, 1, 2), and duplicates stay ("5, 5" gives 4, 4).
    // "64", "32767" and "63999" are the largest numbers their kinds accept.
    struct Case
    {
        int kind;
        const char* text;
        std::vector<std::uint32_t> numbers;
    } const cases[] = {
        {int(OutputProtocol::ArtNet), "0-2, 7", {0, 1, 2, 7}},
        {int(OutputProtocol::Sacn), "3-1", {0, 1, 2}},
        {int(OutputProtocol::Sacn), "5, 5", {4, 4}},
        {int(OutputProtocol::Wendlorn), "64", {63}},
        {int(OutputProtocol::ArtNet), "32767", {32767}},
        {int(OutputProtocol::Sacn), "63999", {63998}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new edit for each case keeps the text and validator of one from reaching the next.
        UniverseRangeEdit edit;
        edit.setKind(c.kind);
        edit.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(numbersOf(edit.universes(), OutputProtocol(c.kind)), c.numbers);
    }
}

TEST(UniverseRangeEdit, BadTextYieldsNoUniversesNeverAWrappedNumber)
{
    // One bad part refuses the whole text: "1, x" doesn't yield the 1, nor "0-3" the valid 1 to 3.
    // 64000, 32768 and 65 lie one past the limit of their kind. Taking 1 from 0 in an unsigned
    // 32-bit number would give 4294967295, which is the wrapped number the test guards against.
    struct Case
    {
        int kind;
        const char* text;
    } const cases[] = {
        // Before any kind, the validator takes every text.
        {UniverseRangeEdit::NoKind, "0"},
        {UniverseRangeEdit::NoKind, "1-3"},
        // DMX keeps the open validator: 0 would be stored as -1.
        {int(OutputProtocol::Dmx), "0"},
        {int(OutputProtocol::Sacn), ""},
        {int(OutputProtocol::Sacn), "   "},
        {int(OutputProtocol::Sacn), "0"},
        {int(OutputProtocol::Sacn), "0-3"},
        {int(OutputProtocol::Sacn), "64000"},
        {int(OutputProtocol::ArtNet), "32768"},
        {int(OutputProtocol::Wendlorn), "65"},
        {int(OutputProtocol::Sacn), "a-3"},
        {int(OutputProtocol::Sacn), "3-"},
        {int(OutputProtocol::Sacn), "-3"},
        {int(OutputProtocol::Sacn), "1, x"},
        {int(OutputProtocol::Sacn), "99999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " '" + c.text + "'");
        UniverseRangeEdit edit;
        // NoKind is the state of a fresh edit, so it is left as made.
        if (c.kind != UniverseRangeEdit::NoKind)
            edit.setKind(c.kind);
        // Past the validator, as a paste or a program would put it.
        edit.setValidator(nullptr);
        edit.setText(QString::fromLatin1(c.text));
        EXPECT_TRUE(edit.universes().isEmpty());
    }
    // A list that would hold more addresses than any project is refused whole.
    UniverseRangeEdit many;
    many.setKind(int(OutputProtocol::ArtNet));
    // This has to follow setKind, which sets a validator of its own. With none left, universes()
    // must do the refusing.
    many.setValidator(nullptr);
    // Each range is valid for Art-Net and holds 32768 numbers; three make 98304, so it is the
    // total that is refused.
    many.setText(QStringLiteral("0-32767,0-32767,0-32767"));
    EXPECT_TRUE(many.universes().isEmpty());
}

TEST(UniverseRangeEdit, TheKindSetsTheValidatorAndDropsTextItRejects)
{
    UniverseRangeEdit edit;
    edit.setKind(int(OutputProtocol::ArtNet));
    EXPECT_EQ(edit.placeholderText(), QStringLiteral("e.g. 1-4, 8, 10"));
    edit.setText(QStringLiteral("0"));
    EXPECT_EQ(edit.text(), QStringLiteral("0")) << "Art-Net starts at 0";
    // A change of kind checks the text already there: "0" was fine a moment ago and is dropped
    // now.
    edit.setKind(int(OutputProtocol::Sacn));
    EXPECT_TRUE(edit.text().isEmpty()) << "0 is no sACN universe";
    edit.setFocus();
    QTest::keyClicks(&edit, QStringLiteral("0"));
    // Typed text is treated differently from text left over at a change of kind: it stays, with a
    // reason attached, and yields no universes.
    EXPECT_EQ(edit.text(), QStringLiteral("0")) << "refused by the sACN validator, kept as typed";
    EXPECT_FALSE(RefusedText::reasonOf(edit).isEmpty());
    EXPECT_TRUE(edit.universes().isEmpty());
    // Removes the refused 0, so the next keys start from an empty edit.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, QStringLiteral("1-4"));
    EXPECT_EQ(edit.text(), QStringLiteral("1-4"));
    edit.setText(QStringLiteral("1-4, 8"));
    edit.setKind(int(OutputProtocol::ArtNet));
    EXPECT_EQ(edit.text(), QStringLiteral("1-4, 8")) << "valid for both kinds";
    edit.setKind(int(OutputProtocol::Dmx));
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_EQ(edit.placeholderText(), QStringLiteral("1"));
}

// Claims 1, 2, 3 and 5 before each test, which leaves 4 as the gap for the arrows to find.
class UserNumberSpinBoxInProject : public AppTest::ActivatedProject
{
protected:
    static constexpr int Groups = 5;
    void SetUp() override
    {
        ActivatedProject::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before the project is used.
        if (HasFatalFailure())
            return;
        // The pool of groups holds 1, 2, 3 and 5.
        edit([] {
            for (std::uint32_t number : {1u, 2u, 3u, 5u}) {
                ASSERT_TRUE(UsageTracker::isUserNumberFree(Groups, number));
                UsageTracker::claimUserNumber(Groups, number, false);
            }
        });
    }
};

TEST_F(UserNumberSpinBoxInProject, ArrowsJumpToFreeNumbersAndATakenNumberGoesBackOnLeaving)
{
    UserNumberSpinBox box;
    box.arrayId = Groups;
    // The box's own number is claimed in the pool too, yet the box must treat it as free for
    // itself.
    box.ownNumber = 2;
    box.setValue(2);
    QSignalSpy finished(&box, &QSpinBox::editingFinished);
    // Up from 2: 3 is taken, so the box lands on 4. The step counts as a finished edit.
    box.stepBy(1);
    EXPECT_EQ(box.value(), 4);
    EXPECT_EQ(finished.count(), 1);
    box.stepBy(-1);
    EXPECT_EQ(box.value(), 2) << "down from 4 the own number counts as free";
    // From 2 again, five steps still end at 4; only the direction matters.
    box.stepBy(5);
    EXPECT_EQ(box.value(), 4) << "each step moves to the next free number whatever its size";

    // Typing a taken number and leaving puts the own number back.
    box.show();
    box.setFocus();
    box.findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(&box, QStringLiteral("3"));
    // Sent by hand, so the test needs no second widget to take the focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&box, &out);
    EXPECT_EQ(box.value(), 2);
    // A free number stays.
    box.setValue(7);
    QCoreApplication::sendEvent(&box, &out);
    EXPECT_EQ(box.value(), 7);
}

// With neither arrayId nor ownNumber set, steps and arrow keys leave the value at 5 and finish no
// edit.
TEST(UserNumberSpinBox, UnboundItIgnoresTheArrows)
{
    UserNumberSpinBox box;
    box.setValue(5);
    QSignalSpy finished(&box, &QSpinBox::editingFinished);
    box.stepBy(1);
    box.stepBy(-3);
    QTest::keyClick(&box, Qt::Key_Up);
    QTest::keyClick(&box, Qt::Key_PageDown);
    EXPECT_EQ(box.value(), 5);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(box.minimum(), 1);
    EXPECT_EQ(box.maximum(), 99999);
}

} // namespace WorkspaceInputsTestFile
