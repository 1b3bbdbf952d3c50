#include "pellin_widgets/input/ip_address_edit.h"

#include "pellin_widgets/input/refused_text.h"

#include "pellin_widgets/signal_recorder.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QRandomGenerator>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace IpAddressEditTestFile {

QString dotted(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

quint32 ipv4(int a, int b, int c, int d)
{
    return (quint32(a) << 24) | (quint32(b) << 16) | (quint32(c) << 8) | quint32(d);
}

// The editor and a second field to take the focus away, in one active window.
class IPAddressEditTest : public ::testing::Test
{
protected:
    IPAddressEditTest()
    {
        auto* layout = new QHBoxLayout(&m_window);
        m_edit = new IPAddressEdit(&m_window);
        m_other = new QLineEdit(&m_window);
        layout->addWidget(m_edit);
        layout->addWidget(m_other);
        QObject::connect(m_edit, &IPAddressEdit::addressEdited, m_edited.slot());
        m_window.show();
        m_window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }

    void focusEdit()
    {
        m_edit->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(m_edit->hasFocus());
    }
    void focusOther()
    {
        m_other->setFocus(Qt::OtherFocusReason);
        ASSERT_FALSE(m_edit->hasFocus());
    }
    void type(const QString& keys)
    {
        for (QChar key : keys) {
            if (key == QLatin1Char('<'))
                QTest::keyClick(m_edit, Qt::Key_Backspace);
            else if (key == QLatin1Char('>'))
                QTest::keyClick(m_edit, Qt::Key_Right);
            else
                QTest::keyClick(m_edit, key.toLatin1());
        }
    }

    SignalRecorder<> m_edited; // outlives the window
    QWidget m_window;
    IPAddressEdit* m_edit;
    QLineEdit* m_other;
};

TEST_F(IPAddressEditTest, DigitsFillAFieldAndSpillIntoTheNext)
{
    struct Row
    {
        const char* keys; // typed into the focused editor holding 0.0.0.0
        const char* text;
        const char* address; // the address the field holds
        int field;           // current field afterwards
    };
    const Row rows[] = {
        {"192", "192.0.0.0", "192.0.0.0", 0},
        {"1921", "192.1.0.0", "192.1.0.0", 1},
        {"253", "253.0.0.0", "253.0.0.0", 0},
        // A refused key stays where it was typed, with what is typed after
        // it; the address stays as it was.
        {"256", "256.0.0.0", "0.0.0.0", 0},
        {"05", "0.5.0.0", "0.5.0.0", 1},
        {"300", "300.0.0.0", "0.0.0.0", 0},
        {"2561", "2561.0.0.0", "0.0.0.0", 0},
        {"1.2.3.4", "1.2.3.4", "1.2.3.4", 3},
        {"255255255255", "255.255.255.255", "255.255.255.255", 3},
        {"2552552552559", "255.255.255.2559", "0.0.0.0", 0},
        {"1..", "1.0.0.0", "1.0.0.0", 2},
        {".5", "0.5.0.0", "0.5.0.0", 1},
        {"12>3", "12.3.0.0", "12.3.0.0", 1},
        {"x1a", "x1a.0.0.0", "0.0.0.0", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys);
        m_edit->setAddress(0);
        focusOther();
        focusEdit();
        type(QString::fromLatin1(row.keys));
        EXPECT_EQ(m_edit->text(), QString::fromLatin1(row.text));
        EXPECT_EQ(dotted(m_edit->address()), QString::fromLatin1(row.address));
        EXPECT_EQ(m_edit->currentField(), row.field);
        QTest::keyClick(m_edit, Qt::Key_Escape);
    }
}

// A digit that would take a field past 255 stays in the field as typed,
// refused, and the tool tip at the field says why: "300" typed is neither
// 30.0 nor taken; the address stays as it was.
TEST_F(IPAddressEditTest, ADigitPast255IsRefusedWithTheReason)
{
    focusEdit();
    QToolTip::hideText();
    type(QStringLiteral("30"));
    EXPECT_FALSE(QToolTip::isVisible());
    type(QStringLiteral("0"));
    EXPECT_EQ(m_edit->text(), QStringLiteral("300.0.0.0"));
    EXPECT_EQ(m_edit->address(), 0u) << "the address before the typing";
    EXPECT_FALSE(RefusedText::reasonOf(*m_edit).isEmpty());
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("300 is too large: each part of an address is a number from 0 to 255."));
    // Put right, the address is the one typed.
    QTest::keyClick(m_edit, Qt::Key_Backspace);
    EXPECT_EQ(m_edit->text(), QStringLiteral("30.0.0.0"));
    EXPECT_EQ(dotted(m_edit->address()), QStringLiteral("30.0.0.0"));
    EXPECT_TRUE(RefusedText::reasonOf(*m_edit).isEmpty());
    QToolTip::hideText();
}

// Typed over the whole address (select all), the address is exactly the one
// typed, wherever the cursor stood before; "10.5" is a new address, not
// digits put into the last part.
TEST_F(IPAddressEditTest, TypingOverTheWholeAddressGivesTheAddressTyped)
{
    struct Row
    {
        const char* keys;
        const char* text;
        const char* address;
    };
    const Row rows[] = {
        {"10.1.2.3", "10.1.2.3", "10.1.2.3"},
        {"10.5", "10.5.0.0", "10.5.0.0"},
        {"300.1.1.1", "300.1.1.1", "10.0.0.9"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys);
        m_edit->setAddress(0x0A000009);
        focusOther();
        focusEdit();
        // The cursor in the last part, as after typing a whole address.
        QTest::keyClick(m_edit, Qt::Key_End);
        type(QStringLiteral(">>>"));
        QTest::keyClick(m_edit, Qt::Key_A, Qt::ControlModifier);
        type(QString::fromLatin1(row.keys));
        EXPECT_EQ(m_edit->text(), QString::fromLatin1(row.text));
        EXPECT_EQ(dotted(m_edit->address()), QString::fromLatin1(row.address));
        QTest::keyClick(m_edit, Qt::Key_Escape);
    }
}

// A selection dragged over a dot is typed over in place, as in any line
// edit: the text is held until it is a whole address again, which is then
// the address typed.
TEST_F(IPAddressEditTest, TypingOverADraggedSelectionReplacesItInPlace)
{
    m_edit->setAddress(ipv4(10, 1, 2, 3));
    focusEdit();
    const auto pointAt = [this](int position) {
        m_edit->setCursorPosition(position);
        return m_edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    };
    // "1.2" dragged with the mouse, from before the 1 to after the 2.
    const QPoint from = pointAt(3);
    const QPoint to = pointAt(6);
    QTest::mousePress(m_edit, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, m_edit->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_edit, &move);
    QTest::mouseRelease(m_edit, Qt::LeftButton, {}, to);
    ASSERT_EQ(m_edit->selectedText(), QStringLiteral("1.2"));
    type(QStringLiteral("5"));
    EXPECT_EQ(m_edit->text(), QStringLiteral("10.5.3"));
    EXPECT_EQ(m_edit->address(), ipv4(10, 1, 2, 3)) << "the address before";
    EXPECT_FALSE(RefusedText::reasonOf(*m_edit).isEmpty());
    type(QStringLiteral(".6"));
    EXPECT_EQ(m_edit->text(), QStringLiteral("10.5.6.3"));
    EXPECT_EQ(m_edit->address(), ipv4(10, 5, 6, 3));
    EXPECT_TRUE(RefusedText::reasonOf(*m_edit).isEmpty());
}

// What is typed after a refused character: a stray letter is dropped and the
// typing goes on whole; after a digit refused as too large the address stays
// as the refusal left it, the reason still shown, until the part is put
// right, so "300.1.1.1" never becomes 30.1.1.1.
// Owners store on editingFinished when the text is modified, as with a
// plain line edit: typing marks it, the program's setAddress does not, and
// the text stays marked when the edit puts a cut-short address back.
TEST_F(IPAddressEditTest, TheUsersEditsMarkTheTextModifiedAndTheProgramsDoNot)
{
    m_edit->setAddress(0x0A000001);
    EXPECT_FALSE(m_edit->isModified());
    focusEdit();
    type(QStringLiteral("192.168.1.2"));
    EXPECT_TRUE(m_edit->isModified());
    m_edit->setAddress(0x0A000001);
    EXPECT_FALSE(m_edit->isModified());
    focusOther();
    focusEdit();
    m_edit->setModified(false);
    type(QStringLiteral("300"));
    QTest::keyClick(m_edit, Qt::Key_Return);
    EXPECT_EQ(m_edit->address(), 0x0A000001u);
    EXPECT_TRUE(m_edit->isModified());
}

TEST_F(IPAddressEditTest, TypingOnPastARefusedDigitGoesOnTheTextAsTyped)
{
    struct Row
    {
        const char* keys; // typed into the focused editor holding 0.0.0.0
        const char* text;
        const char* address;
        const char* toolTip;
    };
    const Row rows[] = {
        {"19a2.168", "19a2.168.0.0.0", "0.0.0.0",
         "\u201ca\u201d cannot be typed into an address: it is four numbers from 0 to 255, separated by dots."},
        {"2561", "2561.0.0.0", "0.0.0.0", "256 is too large: each part of an address is a number from 0 to 255."},
        // Put right by a Backspace: the address as typed, and the typing goes
        // on from it.
        {"300<.1", "30.1.0.0", "30.1.0.0", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys);
        m_edit->setAddress(0);
        focusOther();
        focusEdit();
        QToolTip::hideText();
        type(QString::fromLatin1(row.keys));
        EXPECT_EQ(m_edit->text(), QString::fromLatin1(row.text));
        EXPECT_EQ(dotted(m_edit->address()), QString::fromLatin1(row.address));
        if (*row.toolTip) {
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text(), QString::fromUtf8(row.toolTip));
        }
        QToolTip::hideText();
        QTest::keyClick(m_edit, Qt::Key_Escape);
    }
}

TEST_F(IPAddressEditTest, EveryChangedFieldIsItsOwnUndoStep)
{
    focusEdit();
    type(QStringLiteral("192"));
    EXPECT_EQ(m_edited.count(), 3);
    QTest::keySequence(m_edit, QKeySequence::Undo);
    EXPECT_EQ(m_edit->text(), QStringLiteral("19.0.0.0"));
    QTest::keySequence(m_edit, QKeySequence::Undo);
    QTest::keySequence(m_edit, QKeySequence::Undo);
    EXPECT_EQ(m_edit->address(), 0u);
    EXPECT_FALSE(m_edit->canUndo());
    m_edit->redo();
    m_edit->redo();
    EXPECT_EQ(m_edit->text(), QStringLiteral("19.0.0.0"));
    EXPECT_EQ(m_edited.count(), 8);
    // A typed value equal to the stored one is no step at all.
    m_edit->setAddress(0);
    focusOther();
    focusEdit();
    type(QStringLiteral("0"));
    EXPECT_FALSE(m_edit->canUndo());
    type(QStringLiteral("5"));
    m_edit->undo();
    EXPECT_FALSE(m_edit->canUndo());
}

TEST_F(IPAddressEditTest, BackspaceClearsAFieldThenMovesBack)
{
    m_edit->setAddress(ipv4(10, 20, 0, 40));
    focusEdit();
    type(QStringLiteral(">>"));
    EXPECT_EQ(m_edit->selectedText(), QStringLiteral("0"));
    type(QStringLiteral("<"));
    EXPECT_EQ(m_edit->text(), QStringLiteral("10.0.0.40"));
    EXPECT_EQ(m_edit->currentField(), 1);
    EXPECT_EQ(m_edit->selectedText(), QStringLiteral("0"));

    // Digit by digit, then the emptied field shows 0 selected.
    m_edit->setAddress(ipv4(123, 0, 0, 0));
    focusOther();
    focusEdit();
    type(QStringLiteral("123"));
    EXPECT_EQ(m_edit->text(), QStringLiteral("123.0.0.0"));
    type(QStringLiteral("<"));
    EXPECT_EQ(m_edit->text(), QStringLiteral("12.0.0.0"));
    type(QStringLiteral("<<"));
    EXPECT_EQ(m_edit->text(), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(m_edit->selectedText(), QStringLiteral("0"));
    type(QStringLiteral("<")); // a selected 0 in the first field: nothing
    EXPECT_EQ(m_edit->text(), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(m_edit->currentField(), 0);

    // With multicast only, the first field empties to 0 as the others do:
    // what the user left, refused once the part is left.
    m_edit->setOption(IPAddressEdit::MulticastOnly, true);
    m_edit->setAddress(ipv4(239, 1, 2, 3));
    focusOther();
    focusEdit();
    type(QStringLiteral("><<"));
    EXPECT_EQ(m_edit->text(), QStringLiteral("0.0.2.3"));
}

// Backspace over the first part of a multicast-only address leaves the part
// the user emptied, never a 224 nobody typed; leaving it, the field holds it
// refused with the reason and the owner keeps its address.
TEST_F(IPAddressEditTest, BackspaceOverTheFirstPartOfAMulticastAddressKeepsWhatTheUserLeft)
{
    m_edit->setOption(IPAddressEdit::MulticastOnly, true);
    m_edit->setAddress(ipv4(239, 1, 2, 3));
    focusOther();
    focusEdit();
    QToolTip::hideText();
    type(QStringLiteral("<"));
    EXPECT_EQ(m_edit->text(), QStringLiteral("0.1.2.3"));
    type(QStringLiteral(">"));
    EXPECT_EQ(m_edit->text(), QStringLiteral("0.1.2.3")) << "as left, refused";
    EXPECT_EQ(RefusedText::reasonOf(*m_edit),
              QStringLiteral("0 does not begin a multicast address, which begins with 224 to 239."));
    EXPECT_EQ(m_edit->address(), ipv4(239, 1, 2, 3));
    // Typed right, it is taken as typed.
    type(QStringLiteral("<225"));
    focusOther();
    EXPECT_TRUE(RefusedText::reasonOf(*m_edit).isEmpty());
    EXPECT_EQ(m_edit->text(), QStringLiteral("225.1.2.3"));
    EXPECT_EQ(m_edit->address(), ipv4(225, 1, 2, 3));
    QToolTip::hideText();
}

TEST_F(IPAddressEditTest, SelectAllAndBackspaceIsOneUndoStep)
{
    m_edit->setAddress(ipv4(192, 168, 1, 20));
    focusEdit();
    QTest::keySequence(m_edit, QKeySequence::SelectAll);
    type(QStringLiteral("<"));
    EXPECT_EQ(m_edit->text(), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(m_edited.count(), 1);
    QTest::keySequence(m_edit, QKeySequence::Undo);
    EXPECT_EQ(m_edit->text(), QStringLiteral("192.168.1.20"));
    EXPECT_FALSE(m_edit->canUndo());
    EXPECT_TRUE(m_edit->canRedo());

    // A digit typed over select all begins a new address.
    QTest::keySequence(m_edit, QKeySequence::SelectAll);
    type(QStringLiteral("7"));
    EXPECT_EQ(m_edit->text(), QStringLiteral("7.0.0.0"));
}

TEST_F(IPAddressEditTest, PasteSetsAFieldOrTheWholeAddressAndRefusesTheRest)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    m_edit->setAddress(ipv4(1, 2, 3, 4));
    focusEdit();
    type(QStringLiteral(">"));
    clipboard->setText(QStringLiteral("77"));
    QTest::keySequence(m_edit, QKeySequence::Paste);
    EXPECT_EQ(m_edit->text(), QStringLiteral("1.77.3.4"));
    EXPECT_EQ(m_edit->currentField(), 1);
    EXPECT_EQ(m_edited.count(), 1);

    clipboard->setText(QStringLiteral("10.0.0.1"));
    m_edit->paste();
    EXPECT_EQ(m_edit->text(), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(m_edit->currentField(), 0);
    m_edit->undo();
    EXPECT_EQ(m_edit->text(), QStringLiteral("1.77.3.4"));
    EXPECT_EQ(m_edit->currentField(), 1);
    m_edit->undo();
    EXPECT_EQ(m_edit->text(), QStringLiteral("1.2.3.4"));
    m_edit->setAddress(ipv4(1, 2, 3, 4));

    const QString refused[] = {QStringLiteral("300"),          QStringLiteral("word"),
                               QStringLiteral("1.2.3.4.5"),    QStringLiteral("1.2.3"),
                               QStringLiteral(" 1.2.3.4"),     QStringLiteral("256.1.1.1"),
                               QStringLiteral("-1"),           QStringLiteral("99999999999999999999"),
                               QString(1 << 20, QLatin1Char('7')), QString(1 << 20, QLatin1Char('x'))};
    const int editedBefore = m_edited.count();
    for (const QString& text : refused) {
        SCOPED_TRACE(text.left(20).toStdString());
        clipboard->setText(text);
        QTest::keySequence(m_edit, QKeySequence::Paste);
        EXPECT_EQ(m_edit->text(), QStringLiteral("1.2.3.4"));
        EXPECT_FALSE(m_edit->canUndo());
    }
    EXPECT_EQ(m_edited.count(), editedBefore);
}

TEST_F(IPAddressEditTest, SetAddressIsSilentAndForgetsTheUndoSteps)
{
    focusEdit();
    type(QStringLiteral("42"));
    ASSERT_TRUE(m_edit->canUndo());
    const int edited = m_edited.count();
    m_edit->setAddress(ipv4(172, 16, 0, 9));
    EXPECT_EQ(m_edited.count(), edited);
    EXPECT_FALSE(m_edit->canUndo());
    EXPECT_EQ(m_edit->text(), QStringLiteral("172.16.0.9"));
    EXPECT_EQ(m_edit->address(), ipv4(172, 16, 0, 9));
}

TEST_F(IPAddressEditTest, EmptyWhenZeroShowsNothingUntilFocused)
{
    focusOther();
    m_edit->setOption(IPAddressEdit::EmptyWhenZero, true);
    EXPECT_EQ(m_edit->text(), QString());
    focusEdit();
    EXPECT_EQ(m_edit->text(), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(m_edit->currentField(), 0);
    EXPECT_EQ(m_edit->selectionStart(), 0);
    EXPECT_EQ(m_edit->selectedText(), QStringLiteral("0"));
    focusOther();
    EXPECT_EQ(m_edit->text(), QString());
    m_edit->setAddress(ipv4(10, 0, 0, 0));
    EXPECT_EQ(m_edit->text(), QStringLiteral("10.0.0.0"));
    // Keys reaching the empty, unfocused editor edit the four fields.
    m_edit->setAddress(0);
    QTest::keyClick(m_edit, '5');
    EXPECT_EQ(m_edit->address(), ipv4(5, 0, 0, 0));
    EXPECT_EQ(m_edit->text(), QStringLiteral("5.0.0.0"));
}

TEST_F(IPAddressEditTest, OptionsHoldTheFieldsTheyFix)
{
    m_edit->setOption(IPAddressEdit::MulticastOnly, true);
    EXPECT_EQ(m_edit->text(), QStringLiteral("224.0.0.0"));
    EXPECT_EQ(m_edited.count(), 0);
    focusEdit();
    QToolTip::hideText();
    type(QStringLiteral("10"));
    EXPECT_EQ(m_edit->text(), QStringLiteral("10.0.0.0"));
    // Leaving the part, 10 is refused as typed, not made 224: the owner
    // keeps the address before, and the field says why.
    type(QStringLiteral(">"));
    EXPECT_EQ(m_edit->text(), QStringLiteral("10.0.0.0"));
    EXPECT_EQ(m_edit->address(), ipv4(224, 0, 0, 0));
    EXPECT_EQ(RefusedText::reasonOf(*m_edit),
              QStringLiteral("10 does not begin a multicast address, which begins with 224 to 239."));
    EXPECT_TRUE(QToolTip::isVisible());
    // Put right as typed, it is taken.
    type(QStringLiteral("<<239"));
    EXPECT_TRUE(RefusedText::reasonOf(*m_edit).isEmpty());
    EXPECT_EQ(m_edit->address(), ipv4(239, 0, 0, 0));
    focusOther();
    m_edit->setAddress(ipv4(10, 1, 1, 1));
    EXPECT_EQ(m_edit->address(), ipv4(224, 1, 1, 1));
    focusEdit();
    type(QStringLiteral("10"));
    focusOther();
    EXPECT_EQ(m_edit->text(), QStringLiteral("10.1.1.1")) << "as typed, refused";
    EXPECT_EQ(m_edit->address(), ipv4(224, 1, 1, 1));
    focusEdit();
    QTest::keyClick(m_edit, Qt::Key_Escape);
    EXPECT_EQ(m_edit->text(), QStringLiteral("224.1.1.1"));
    QToolTip::hideText();

    m_edit->setOption(IPAddressEdit::MulticastOnly, false);
    m_edit->setOption(IPAddressEdit::FixedLastTwoFields, true);
    EXPECT_EQ(m_edit->text(), QStringLiteral("224.1.255.255"));
    focusEdit();
    type(QStringLiteral(">>>9"));
    EXPECT_EQ(m_edit->currentField(), 1);
    EXPECT_EQ(m_edit->text(), QStringLiteral("224.9.255.255"));
    type(QStringLiteral("999"));
    EXPECT_EQ(m_edit->text(), QStringLiteral("224.9999.255.255")) << "as typed, refused";
    EXPECT_EQ(m_edit->address(), ipv4(224, 1, 255, 255));
    QTest::keyClick(m_edit, Qt::Key_Escape);
    EXPECT_EQ(m_edit->text(), QStringLiteral("224.1.255.255"));
}

TEST_F(IPAddressEditTest, AClickSelectsTheWholeFieldUnderIt)
{
    m_edit->setAddress(ipv4(111, 222, 133, 144));
    focusEdit();
    const int thirdField = m_edit->text().indexOf(QStringLiteral("133")) + 1;
    m_edit->setCursorPosition(thirdField);
    const QPoint at = m_edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QTest::mouseClick(m_edit, Qt::LeftButton, {}, at);
    EXPECT_EQ(m_edit->currentField(), 2);
    EXPECT_EQ(m_edit->selectedText(), QStringLiteral("133"));
    type(QStringLiteral("7"));
    EXPECT_EQ(m_edit->address(), ipv4(111, 222, 7, 144));
}

TEST_F(IPAddressEditTest, ReturnIsReportedAndOtherKeysAreSwallowed)
{
    SignalRecorder<> returned;
    SignalRecorder<> finished;
    QObject receiver; // gone before the recorders: the editor's focus-out finishes editing too
    QObject::connect(m_edit, &QLineEdit::returnPressed, &receiver, returned.slot());
    QObject::connect(m_edit, &QLineEdit::editingFinished, &receiver, finished.slot());
    m_edit->setAddress(ipv4(1, 2, 3, 4));
    focusEdit();
    QTest::keyClick(m_edit, Qt::Key_Return);
    QTest::keyClick(m_edit, Qt::Key_Enter);
    EXPECT_EQ(returned.count(), 2);
    EXPECT_GE(finished.count(), 2);
    for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Home, Qt::Key_End, Qt::Key_Up, Qt::Key_Down})
        QTest::keyClick(m_edit, key);
    QTest::keySequence(m_edit, QKeySequence::Cut);
    EXPECT_EQ(m_edit->text(), QStringLiteral("1.2.3.4"));
    EXPECT_EQ(m_edited.count(), 0);
    // A blank is refused as typed, and Escape puts the address back.
    QTest::keyClick(m_edit, Qt::Key_Space);
    EXPECT_FALSE(RefusedText::reasonOf(*m_edit).isEmpty());
    QTest::keyClick(m_edit, Qt::Key_Escape);
    EXPECT_EQ(m_edit->text(), QStringLiteral("1.2.3.4"));
    EXPECT_EQ(m_edited.count(), 0);
}

// Random keys, pastes and clicks: the text always shows the stored address,
// or a refused text as typed.
TEST_F(IPAddressEditTest, RandomInputKeepsAValidAddress)
{
    QRandomGenerator random(96);
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString pastes[] = {QStringLiteral("12"), QStringLiteral("1.2.3.4"), QStringLiteral("999"),
                              QStringLiteral("a.b.c.d"), QString()};
    const int optionSets[] = {0, IPAddressEdit::MulticastOnly, IPAddressEdit::FixedLastTwoFields,
                              IPAddressEdit::EmptyWhenZero};
    for (int round = 0; round < 40; ++round) {
        const int options = optionSets[round % 4];
        for (int option : {1, 2, 4})
            m_edit->setOption(option, options & option);
        m_edit->setAddress(random.generate());
        focusEdit();
        for (int step = 0; step < 60; ++step) {
            switch (random.bounded(12)) {
            case 0: case 1: case 2: case 3:
                QTest::keyClick(m_edit, char('0' + random.bounded(10)));
                break;
            case 4: QTest::keyClick(m_edit, Qt::Key_Backspace); break;
            case 5: QTest::keyClick(m_edit, random.bounded(2) ? Qt::Key_Left : Qt::Key_Right); break;
            case 6: QTest::keyClick(m_edit, '.'); break;
            case 7: QTest::keySequence(m_edit, QKeySequence::SelectAll); break;
            case 8: QTest::keySequence(m_edit, random.bounded(2) ? QKeySequence::Undo : QKeySequence::Redo); break;
            case 9:
                clipboard->setText(pastes[random.bounded(int(std::size(pastes)))]);
                QTest::keySequence(m_edit, QKeySequence::Paste);
                break;
            case 10:
                QTest::mouseClick(m_edit, Qt::LeftButton, {},
                                  QPoint(random.bounded(m_edit->width()), m_edit->height() / 2));
                break;
            default:
                if (random.bounded(2))
                    focusOther();
                else
                    focusEdit();
                break;
            }
            const QString text = m_edit->text();
            if (!RefusedText::reasonOf(*m_edit).isEmpty()) {
                // A refused text, as typed: never a whole address, which
                // would have been taken.
                ASSERT_NE(text, dotted(m_edit->address())) << round << ' ' << step;
            } else if (text.isEmpty()) {
                ASSERT_TRUE((options & IPAddressEdit::EmptyWhenZero) && m_edit->address() == 0) << round << step;
            } else {
                ASSERT_EQ(text, dotted(m_edit->address())) << round << ' ' << step;
            }
            ASSERT_LE(m_edit->currentField(), (options & IPAddressEdit::FixedLastTwoFields) ? 1 : 3);
        }
    }
}

TEST_F(IPAddressEditTest, TheContextMenuOffersTheEditorsOwnCommands)
{
    m_edit->setAddress(ipv4(1, 2, 3, 4));
    focusEdit();
    type(QStringLiteral("9>")); // the second field selected
    QGuiApplication::clipboard()->setText(QString());
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), m_edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(m_edit, &event);
    auto* menu = m_edit->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 7);
    struct Row
    {
        const char* text;
        bool enabled;
    };
    const Row rows[] = {{"&Undo", true}, {"&Redo", false}, {nullptr, true}, {"&Copy", true},
                        {"&Paste", false}, {nullptr, true}, {"Select All", true}};
    for (int i = 0; i < 7; ++i) {
        if (!rows[i].text) {
            EXPECT_TRUE(actions[i]->isSeparator());
            continue;
        }
        EXPECT_EQ(actions[i]->text(), QString::fromLatin1(rows[i].text));
        EXPECT_EQ(actions[i]->isEnabled(), rows[i].enabled) << rows[i].text;
    }
    actions[0]->trigger();
    EXPECT_EQ(m_edit->text(), QStringLiteral("1.2.3.4"));
    actions[3]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1.2.3.4"));
    menu->close();
}

TEST_F(IPAddressEditTest, ClearAndFieldMovesReportWhatTheyDid)
{
    m_edit->setAddress(ipv4(1, 2, 3, 4));
    focusEdit();
    EXPECT_FALSE(m_edit->previousField());
    EXPECT_TRUE(m_edit->nextField());
    EXPECT_EQ(m_edit->selectedText(), QStringLiteral("2"));
    EXPECT_TRUE(m_edit->nextField());
    EXPECT_TRUE(m_edit->nextField());
    EXPECT_FALSE(m_edit->nextField());
    m_edit->clearAddress();
    EXPECT_EQ(m_edit->text(), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(m_edit->currentField(), 0);
    EXPECT_EQ(m_edited.count(), 1);
    EXPECT_FALSE(m_edit->canUndo());
}

// What an option fixes holds through every way of typing: a whole address
// typed anew keeps the fixed parts, and a refused part moved past with Right
// or End is still refused, never handed to the owner.
TEST_F(IPAddressEditTest, TheOptionsHoldThroughTypingOverTheWholeAddressAndMovingPastARefusal)
{
    struct Case
    {
        const char* name;
        int options;
        quint32 start;
        // '*' select all, '<' Backspace, '>' Right, '$' End; other keys typed.
        const char* keys;
        const char* shownText;
        quint32 address; // what the owner holds
        const char* reason; // empty: nothing refused
    };
    const Case cases[] = {
        {"a digit over the whole address keeps the fixed parts", IPAddressEdit::FixedLastTwoFields,
         ipv4(10, 1, 255, 255), "*1", "1.0.255.255", ipv4(1, 0, 255, 255), ""},
        {"a new address typed over the whole one", IPAddressEdit::FixedLastTwoFields, ipv4(10, 1, 255, 255), "*192.168",
         "192.168.255.255", ipv4(192, 168, 255, 255), ""},
        {"cleared with Backspace", IPAddressEdit::FixedLastTwoFields, ipv4(10, 1, 255, 255), "*<", "0.0.255.255",
         ipv4(0, 0, 255, 255), ""},
        {"a refused first part moved past with Right", IPAddressEdit::MulticastOnly, ipv4(239, 1, 2, 3), "9>>",
         "9.1.2.3", ipv4(239, 1, 2, 3), "9 does not begin a multicast address, which begins with 224 to 239."},
        {"a refused first part moved past with End", IPAddressEdit::MulticastOnly, ipv4(239, 1, 2, 3), "9>$", "9.1.2.3",
         ipv4(239, 1, 2, 3), "9 does not begin a multicast address, which begins with 224 to 239."},
        {"put right in the held text, it is taken", IPAddressEdit::MulticastOnly, ipv4(239, 1, 2, 3), "9><<230",
         "230.1.2.3", ipv4(230, 1, 2, 3), ""},
        {"a refusal reworded for the held text", IPAddressEdit::MulticastOnly, ipv4(239, 1, 2, 3), "9><2", "2.1.2.3",
         ipv4(239, 1, 2, 3), "2 does not begin a multicast address, which begins with 224 to 239."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        focusOther();
        m_edit->setOption(IPAddressEdit::MulticastOnly, false);
        m_edit->setOption(IPAddressEdit::FixedLastTwoFields, false);
        m_edit->setOption(c.options, true);
        m_edit->setAddress(c.start);
        focusEdit();
        for (const char* key = c.keys; *key; ++key) {
            switch (*key) {
            case '*':
                QTest::keyClick(m_edit, Qt::Key_A, Qt::ControlModifier);
                break;
            case '<':
                QTest::keyClick(m_edit, Qt::Key_Backspace);
                break;
            case '>':
                QTest::keyClick(m_edit, Qt::Key_Right);
                break;
            case '$':
                QTest::keyClick(m_edit, Qt::Key_End);
                break;
            default:
                QTest::keyClick(m_edit, *key);
            }
        }
        EXPECT_EQ(m_edit->text(), QLatin1String(c.shownText));
        EXPECT_EQ(dotted(m_edit->address()), dotted(c.address));
        EXPECT_EQ(RefusedText::reasonOf(*m_edit), QString::fromUtf8(c.reason));
        QTest::keyClick(m_edit, Qt::Key_Escape);
        QToolTip::hideText();
    }
}

// A multicast-only field never reports an address it shows refused: after
// every key of each typing, while the field shows a reason, the owner holds
// the address the editing began from, and the last address it was told of
// is that one too.
TEST_F(IPAddressEditTest, AMulticastFieldNeverReportsAnAddressItShowsRefused)
{
    const char* typings[] = {"08>", "8>", "<8>", "<08>", "0>8", "<<8>>", "2>3>", "8>>>", "<8<9>", "239>0<8>"};
    for (const char* typing : typings) {
        SCOPED_TRACE(typing);
        m_edit->setOption(IPAddressEdit::MulticastOnly, true);
        m_edit->setAddress(ipv4(224, 0, 0, 0));
        focusOther();
        focusEdit();
        quint32 reported = m_edit->address();
        const QMetaObject::Connection told =
            QObject::connect(m_edit, &IPAddressEdit::addressEdited, [&] { reported = m_edit->address(); });
        for (const char* key = typing; *key; ++key) {
            type(QString(QLatin1Char(*key)));
            if (RefusedText::reasonOf(*m_edit).isEmpty())
                continue;
            EXPECT_EQ(dotted(m_edit->address()), dotted(ipv4(224, 0, 0, 0)))
                << "shown refused: " << m_edit->text().toStdString();
            EXPECT_EQ(dotted(reported), dotted(ipv4(224, 0, 0, 0)))
                << "shown refused: " << m_edit->text().toStdString();
        }
        QObject::disconnect(told);
        QTest::keyClick(m_edit, Qt::Key_Escape);
        QToolTip::hideText();
    }
}

} // namespace IpAddressEditTestFile
