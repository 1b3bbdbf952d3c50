// Qt's own controls are heard through interfaces of ours where their places
// must be scaled into the screen's pixels: a reader must hear from them all
// Qt's own interfaces tell. At scale 1 each of ours answers every question
// (role, names, states, actions, children, relations, place, the text by
// offsets with its caret and selection, each letter's place, the value) as
// Qt's own does for the same widget, before and after keys typed into it;
// and the factory leaves Qt's interfaces in place at scale 1. Only a
// field's letters are placed otherwise: where the field draws them (Qt's
// own place them from the field's corner), checked against its pixels.

#include "pellin_widgets/accessibility/button_accessible.h"
#include "pellin_widgets/accessibility/calendar_accessible.h"
#include "pellin_widgets/accessibility/combo_box_accessible.h"
#include "pellin_widgets/accessibility/label_accessible.h"
#include "pellin_widgets/accessibility/line_edit_accessible.h"
#include "pellin_widgets/accessibility/progress_bar_accessible.h"
#include "pellin_widgets/accessibility/screen_placed_controls.h"
#include "pellin_widgets/accessibility/screen_placed_widget_accessible.h"
#include "pellin_widgets/accessibility/scroll_area_accessible.h"
#include "pellin_widgets/accessibility/slider_accessible.h"
#include "pellin_widgets/accessibility/spin_box_accessible.h"
#include "pellin_widgets/accessibility/text_edit_accessible.h"
#include "support/answer_differences.h"
#include "support/drawn_letters.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDial>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTest>
#include <QTextEdit>
#include <QTimeEdit>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace ScreenPlacedControlsTestFile {

// The overloads named str turn a value into plain text, so that whole interfaces can be compared
// as lists of strings and a difference reads as words in the test's output.
std::string str(const QString& text)
{
    return text.toStdString();
}

// A rectangle at 10,20 that is 30 wide and 40 high reads "10,20 30x40", so a wrong place and a
// wrong size can be told apart in a failed comparison.
std::string str(const QRect& rect)
{
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) + "x"
           + std::to_string(rect.height());
}

// The type's name goes before the value, so an int 5 and a double 5 do not compare as equal though
// both print "5". An invalid variant has no type name, and std::string must not be built from a
// null pointer, hence "none".
std::string str(const QVariant& value)
{
    return std::string(value.typeName() ? value.typeName() : "none") + " " + value.toString().toStdString();
}

// Interfaces are compared by the class and object name of what they stand for, not by their
// address. Two objects of one class that share an object name, or have none, read the same here.
std::string nameOf(const QAccessibleInterface* face)
{
    if (!face)
        return "none";
    // An interface may stand for no QObject at all, so the object is tested before its meta-object
    // is asked for a class name.
    return face->object()
               ? std::string(face->object()->metaObject()->className()) + " '" + str(face->object()->objectName()) + "'"
               : "no object";
}

// The state is a set of bit fields with no equality of its own, so its raw bytes are copied into a
// number. The number serves only to be compared: one flag that differs gives a different number.
std::string stateOf(QAccessible::State state)
{
    // Starting from zero matters where the state is smaller than eight bytes: the bytes memcpy
    // does not reach would otherwise hold chance values, and equal states could compare as
    // different.
    quint64 bits = 0;
    // If the state ever outgrew 64 bits the copy below would write past the number, so the build
    // stops here instead.
    static_assert(sizeof(state) <= sizeof(bits));
    std::memcpy(&bits, &state, sizeof(state));
    return std::to_string(bits);
}

using Answers = TestSupport::Answers;

// Without the letters' places (and the letter at a point) where they are
// not Qt's: a field's, which are checked against the pixels drawn.
void addTextAnswers(QAccessibleInterface& face, Answers& answers, bool lettersAsQts)
{
    QAccessibleTextInterface* text = face.textInterface();
    answers.push_back(std::string("text interface ") + (text ? "yes" : "no"));
    answers.push_back(std::string("editable text ") + (face.editableTextInterface() ? "yes" : "no"));
    // A control without text gives just the two lines above. If one of the two interfaces has text
    // and the other has none, the lists already differ there.
    if (!text)
        return;
    const int count = text->characterCount();
    answers.push_back("count " + std::to_string(count) + " caret " + std::to_string(text->cursorPosition())
                      + " selections " + std::to_string(text->selectionCount()));
    // The first selection is asked for even when the count is 0, so what the two say of a
    // selection that is not there is compared as well.
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    answers.push_back("selection " + std::to_string(start) + "-" + std::to_string(end));
    answers.push_back("all '" + str(text->text(0, count)) + "'");
    const QAccessible::TextBoundaryType boundaries[] = {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                                        QAccessible::SentenceBoundary, QAccessible::LineBoundary,
                                                        QAccessible::NoBoundary};
    // The caret ("-2") and every offset of the text with its end (Qt's own
    // reading by boundaries does not come back from one outside it).
    std::vector<int> offsets{-2};
    // The end of the text is included: for "Lobby", with 5 letters, the offsets asked are -2 and
    // then 0 to 5.
    for (int offset = 0; offset <= count; ++offset)
        offsets.push_back(offset);
    for (int offset : offsets) {
        const std::string at = "@" + std::to_string(offset) + " ";
        for (QAccessible::TextBoundaryType boundary : boundaries) {
            const std::string kind = at + std::to_string(boundary) + " ";
            // Both are set back before each question. An interface that leaves them untouched then
            // shows 0-0, and not the numbers left by the question before.
            start = end = 0;
            const QString before = text->textBeforeOffset(offset, boundary, &start, &end);
            answers.push_back(kind + "before '" + str(before) + "' " + std::to_string(start) + "-"
                              + std::to_string(end));
            start = end = 0;
            const QString after = text->textAfterOffset(offset, boundary, &start, &end);
            answers.push_back(kind + "after '" + str(after) + "' " + std::to_string(start) + "-" + std::to_string(end));
            // Qt's own does not come back from reading words, sentences or
            // lines at the end of a text (see ReadAtItsEnd below).
            const int resolved = offset == -2 ? text->cursorPosition() : offset;
            // The caret's -2 is turned into its real offset first, since a caret at the end would
            // meet the same trouble as the offset itself. With "Lobby" typed, both 5 and -2 are
            // passed over here, except for single characters. An empty text is still asked, as its
            // count is 0.
            if (resolved == count && count > 0 && boundary != QAccessible::CharBoundary)
                continue;
            start = end = 0;
            const QString within = text->textAtOffset(offset, boundary, &start, &end);
            answers.push_back(kind + "at '" + str(within) + "' " + std::to_string(start) + "-" + std::to_string(end));
        }
        // Both lists of a comparison must be built with the same flag: one with these lines and
        // one without would differ at every offset.
        if (lettersAsQts)
            answers.push_back(at + "letter " + str(text->characterRect(offset)));
        start = end = 0;
        const QString attributes = text->attributes(offset, &start, &end);
        answers.push_back(at + "attributes '" + str(attributes) + "' " + std::to_string(start) + "-"
                          + std::to_string(end));
    }
    // The points asked about below come from the interface's own place. A wrong place therefore
    // shows up in the "place" answer first, and may bring differing offsets along with it.
    const QRect place = face.rect();
    if (!lettersAsQts)
        return;
    // The last point is drawn in from the corner. A control at 10,20 of 100x30 has its bottom
    // right at 109,49, and is asked about 107,47.
    for (const QPoint& point : {place.topLeft(), place.center(), place.bottomRight() - QPoint(2, 2)})
        answers.push_back("offset at " + std::to_string(point.x()) + "," + std::to_string(point.y()) + " "
                          + std::to_string(text->offsetAtPoint(point)));
}

void addValueAnswers(QAccessibleInterface& face, Answers& answers)
{
    // The four values are written with their types, so an interface that gives the right number as
    // another type than Qt's counts as different.
    QAccessibleValueInterface* value = face.valueInterface();
    answers.push_back(std::string("value interface ") + (value ? "yes" : "no"));
    if (value)
        answers.push_back("value " + str(value->currentValue()) + " from " + str(value->minimumValue()) + " to "
                          + str(value->maximumValue()) + " by " + str(value->minimumStepSize()));
}

void addImageAnswers(QAccessibleInterface& face, Answers& answers)
{
    // The cast hands back an untyped pointer, and null where the kind is not offered. The type
    // named here must match the kind asked for, as nothing checks it.
    auto* image = static_cast<QAccessibleImageInterface*>(face.interface_cast(QAccessible::ImageInterface));
    answers.push_back(std::string("image interface ") + (image ? "yes" : "no"));
    if (image)
        answers.push_back("image '" + str(image->imageDescription()) + "' "
                          + str(QRect(image->imagePosition(), image->imageSize())));
}

// Every answer a reader of the screen can ask of the interface.
Answers answersOf(QAccessibleInterface& face, bool lettersAsQts = true)
{
    // The answers are gathered in a fixed order, each starting with a word for its question. Run
    // over two interfaces of one widget, equal answers give equal lists.
    Answers answers;
    answers.push_back("valid " + std::to_string(face.isValid()) + " role " + std::to_string(face.role()));
    for (QAccessible::Text kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help,
                                   QAccessible::Accelerator, QAccessible::DebugDescription})
        if (kind != QAccessible::DebugDescription)
            answers.push_back("text " + std::to_string(kind) + " '" + str(face.text(kind)) + "'");
    answers.push_back("state " + stateOf(face.state()));
    answers.push_back("place " + str(face.rect()));
    // For the window only its presence is noted, while the parent is noted by its class and name.
    answers.push_back("parent " + nameOf(face.parent()) + " window " + std::to_string(face.window() != nullptr));
    answers.push_back("children " + std::to_string(face.childCount()) + " focus child " + nameOf(face.focusChild()));
    // Each child is handed back to its parent to ask for its index, so this checks that child()
    // and indexOfChild() agree with each other as Qt's do, besides checking which children there
    // are.
    for (int i = 0; i < face.childCount(); ++i)
        answers.push_back("child " + nameOf(face.child(i)) + " at " + std::to_string(face.indexOfChild(face.child(i))));
    for (const auto& [other, relation] : face.relations())
        answers.push_back("relation " + std::to_string(relation) + " " + nameOf(other));
    answers.push_back("colours " + str(face.foregroundColor().name()) + " " + str(face.backgroundColor().name()));
    // An interface without actions adds no line here. Where it has them, the names, the translated
    // words and the keys are compared together for each action.
    if (QAccessibleActionInterface* actions = face.actionInterface())
        for (const QString& action : actions->actionNames())
            answers.push_back("action " + str(action) + " '" + str(actions->localizedActionName(action)) + "' '"
                              + str(actions->localizedActionDescription(action)) + "' keys "
                              + str(actions->keyBindingsForAction(action).join(QLatin1Char(' '))));
    addTextAnswers(face, answers, lettersAsQts);
    addValueAnswers(face, answers);
    addImageAnswers(face, answers);
    return answers;
}

// The answers that differ, each as ours against Qt's.
Answers differences(const Answers& ours, const Answers& qts)
{
    return TestSupport::answerDifferences(ours, qts, "Qt's");
}

// A control in a form row beside its label, in a shown window.
class ScreenPlacedControl : public ::testing::Test
{
protected:
    // This runs before any widget exists. Qt keeps the first interface made for an object, so a
    // factory still installed when a control is first asked about would leave one of ours in the
    // cache for good.
    void SetUp() override
    {
        // Qt's own interface of each widget is the one the cache holds.
        QAccessible::removeFactory(&ScreenPlacedControls::create);
        m_window = std::make_unique<QWidget>();
        m_form = new QFormLayout(m_window.get());
        m_window->resize(420, 320);
    }

    // The controls go before the factory does. Removing the factory here also covers the test that
    // installs it, even when a failed assertion ends that test early; where it is not installed,
    // removing it does nothing.
    void TearDown() override
    {
        m_window.reset();
        QAccessible::removeFactory(&ScreenPlacedControls::create);
    }

    // The caption serves as the object name too, with its "&" kept. The form makes a label from
    // the caption and binds it to the control, which is where a control's name and its label
    // relation come from.
    template <typename Control>
    Control* add(const QString& label)
    {
        auto* control = new Control;
        control->setObjectName(label);
        // The row puts the control under the window, which then owns it. The pointer handed back
        // is good until TearDown deletes the window, and no test deletes it itself.
        m_form->addRow(label, control);
        return control;
    }

    // Waiting for the window to be active matters for what follows: focus, the focused state and
    // keys typed into a control all depend on it. Controls also get their final places only once
    // the window is laid out.
    void show()
    {
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }

    // Ours and Qt's answer alike for the widget.
    template <typename Interface, typename Control>
    void expectAnswersAlike(Control* control, const std::string& what)
    {
        // The first question about a control makes its interface, which the cache then owns. It
        // must not be deleted by the test.
        QAccessibleInterface* qts = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(qts, nullptr);
        // Without this check the comparison could pass for the wrong reason: with one of our
        // interfaces in the cache, ours would be compared with ours.
        ASSERT_EQ(dynamic_cast<Interface*>(qts), nullptr) << what << ": Qt's own interface is compared";
        // Ours stands beside Qt's, owned by the test (the cache holds Qt's).
        Interface ours(control);
        // Fields and spin boxes draw their letters through a line edit, and their letters' places
        // are meant to differ from Qt's. For every other kind the places are compared like any
        // other answer.
        constexpr bool drawnLetters =
            std::is_same_v<Interface, LineEditAccessible> || std::is_same_v<Interface, SpinBoxAccessible>;
        // The list of differences is compared with an empty one, rather than tested for being
        // empty, so that a failure prints each differing answer.
        EXPECT_EQ(differences(answersOf(ours, !drawnLetters), answersOf(*qts, !drawnLetters)), Answers()) << what;
    }

    // It owns the whole tree of controls. Resetting it deletes them all, the form included.
    std::unique_ptr<QWidget> m_window;
    // Belongs to the window, so it is not deleted here and points nowhere once the window is gone.
    QFormLayout* m_form = nullptr;
};

TEST_F(ScreenPlacedControl, ALineEditAnswersAsQtsBeforeAndAfterKeysTyped)
{
    auto* plain = add<QLineEdit>(QStringLiteral("&Name"));
    plain->setText(QStringLiteral("Lobby east. Second floor"));
    plain->setToolTip(QStringLiteral("The space's name"));
    auto* empty = add<QLineEdit>(QStringLiteral("Empty"));
    empty->setPlaceholderText(QStringLiteral("Type a name"));
    auto* secret = add<QLineEdit>(QStringLiteral("Password"));
    // A password's letters must not be read out. Comparing with Qt's answers for the same field
    // shows that ours gives away no more than Qt's does.
    secret->setEchoMode(QLineEdit::Password);
    secret->setText(QStringLiteral("admin"));
    auto* readOnly = add<QLineEdit>(QStringLiteral("Serial"));
    readOnly->setReadOnly(true);
    readOnly->setText(QStringLiteral("K1234"));
    auto* named = add<QLineEdit>(QStringLiteral("Unused"));
    named->setAccessibleName(QStringLiteral("Address"));
    named->setAccessibleDescription(QStringLiteral("An IP address"));
    named->setText(QStringLiteral("127.0.0.1"));
    show();
    for (QLineEdit* field : {plain, empty, secret, readOnly, named})
        expectAnswersAlike<LineEditAccessible>(field, str(field->objectName()) + " as it opens");

    // Keys as a user types them, from the field's own state as it opens.
    plain->setFocus(Qt::TabFocusReason);
    // The caret stands right after the typed "west", so two steps left with Shift select "st". The
    // caret is then at the start of the selection and not at the end of the text, which the
    // comparison takes in.
    QTest::keyClicks(plain, QStringLiteral(" west"));
    QTest::keyClick(plain, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(plain, Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_EQ(plain->selectedText(), QStringLiteral("st"));
    expectAnswersAlike<LineEditAccessible>(plain, "typed into, with a selection");
    // Home drops the selection, so the next letters are put in before the text instead of
    // replacing part of it. The caret ends at offset 4, with text on both sides of it.
    QTest::keyClick(plain, Qt::Key_Home);
    QTest::keyClicks(plain, QStringLiteral("The "));
    expectAnswersAlike<LineEditAccessible>(plain, "typed at its start");
    empty->setFocus(Qt::TabFocusReason);
    // The hint is no longer shown once there is text, so the answers that depended on it must
    // follow the change.
    QTest::keyClicks(empty, QStringLiteral("Foyer"));
    expectAnswersAlike<LineEditAccessible>(empty, "typed into while empty");
    secret->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(secret, QStringLiteral("123"));
    expectAnswersAlike<LineEditAccessible>(secret, "a password typed into");
}

TEST_F(ScreenPlacedControl, EachKindOfButtonAnswersAsQts)
{
    auto* save = add<QPushButton>(QStringLiteral("Save"));
    save->setText(QStringLiteral("&Save"));
    save->setDefault(true);
    auto* more = add<QPushButton>(QStringLiteral("More"));
    more->setText(QStringLiteral("More"));
    // One menu is shared by four buttons. setMenu does not take ownership, and the menu ends with
    // the test body, before the window does, so the comparisons must be made within this test.
    QMenu menu;
    menu.addAction(QStringLiteral("Open"));
    more->setMenu(&menu);
    auto* toggle = add<QPushButton>(QStringLiteral("Toggle"));
    toggle->setText(QStringLiteral("Live &output"));
    toggle->setCheckable(true);
    toggle->setChecked(true);
    auto* disabled = add<QPushButton>(QStringLiteral("Disabled"));
    disabled->setText(QStringLiteral("Upload"));
    disabled->setEnabled(false);
    auto* tool = add<QToolButton>(QStringLiteral("Tool"));
    tool->setText(QStringLiteral("Zoom in"));
    tool->setToolTip(QStringLiteral("Zoom in (Ctrl++)"));
    tool->setAutoRaise(true);
    tool->setShortcut(QKeySequence(QStringLiteral("Ctrl++")));
    // No popup mode is set here, which leaves the default one that opens the menu after a delay.
    // With the two buttons after it, all three ways a tool button opens its menu are compared.
    auto* delayed = add<QToolButton>(QStringLiteral("Delayed"));
    delayed->setText(QStringLiteral("Add"));
    delayed->setMenu(&menu);
    auto* split = add<QToolButton>(QStringLiteral("Split"));
    split->setText(QStringLiteral("Place"));
    split->setMenu(&menu);
    split->setPopupMode(QToolButton::MenuButtonPopup);
    auto* instant = add<QToolButton>(QStringLiteral("Instant"));
    instant->setText(QStringLiteral("View"));
    instant->setMenu(&menu);
    instant->setPopupMode(QToolButton::InstantPopup);
    auto* checkTool = add<QToolButton>(QStringLiteral("CheckTool"));
    checkTool->setText(QStringLiteral("Snap"));
    checkTool->setCheckable(true);
    auto* check = add<QCheckBox>(QStringLiteral("Check"));
    check->setText(QStringLiteral("&Dimmable"));
    check->setChecked(true);
    auto* partly = add<QCheckBox>(QStringLiteral("Partly"));
    partly->setText(QStringLiteral("All fixtures"));
    partly->setTristate(true);
    // The half-checked state is its own flag beside checked and unchecked, so a box that is only
    // on or off would not bring it out.
    partly->setCheckState(Qt::PartiallyChecked);
    auto* radio = add<QRadioButton>(QStringLiteral("Radio"));
    radio->setText(QStringLiteral("Astronomical event"));
    show();
    // The list's type is spelled out because the pointers are of different classes, and a bare
    // list in braces could not be given one common type.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             save, more, toggle, disabled, tool, delayed, split, instant, checkTool, check, partly, radio})
        expectAnswersAlike<ButtonAccessible>(button, str(button->objectName()));
    // Pressed from the keyboard: its state changes, ours follows as Qt's.
    check->setFocus(Qt::TabFocusReason);
    // A click is a press and a release, and the box changes on the release. It began checked, so
    // one Space leaves it unchecked. The assertion after it makes sure the key arrived before the
    // answers are compared.
    QTest::keyClick(check, Qt::Key_Space);
    ASSERT_FALSE(check->isChecked());
    expectAnswersAlike<ButtonAccessible>(check, "a check box pressed by its key");
}

TEST_F(ScreenPlacedControl, EachKindOfSpinBoxAnswersAsQtsBeforeAndAfterKeysTyped)
{
    auto* number = add<QSpinBox>(QStringLiteral("&Number"));
    number->setRange(1, 512);
    number->setValue(17);
    auto* level = add<QDoubleSpinBox>(QStringLiteral("Maximum intensity"));
    level->setRange(0, 100);
    level->setDecimals(1);
    level->setSuffix(QStringLiteral(" %"));
    level->setValue(87.5);
    auto* time = add<QTimeEdit>(QStringLiteral("Time"));
    // The format gives the edit two sections, hours and minutes, with a colon between them, so its
    // text is not a plain number as in the other two.
    time->setDisplayFormat(QStringLiteral("HH:mm"));
    time->setTime(QTime(18, 30));
    show();
    expectAnswersAlike<SpinBoxAccessible>(number, "a whole number");
    expectAnswersAlike<SpinBoxAccessible>(level, "a decimal number with a suffix");
    expectAnswersAlike<SpinBoxAccessible>(time, "a time");
    number->setFocus(Qt::TabFocusReason);
    // End drops any selection, so Backspace takes just the last figure: "17" becomes "1", and the
    // 9 makes it "19". Left then puts the caret between the two figures, so that it is not
    // compared at the end only.
    QTest::keyClick(number, Qt::Key_End);
    QTest::keyClick(number, Qt::Key_Backspace);
    QTest::keyClicks(number, QStringLiteral("9"));
    QTest::keyClick(number, Qt::Key_Left);
    ASSERT_EQ(number->value(), 19);
    expectAnswersAlike<SpinBoxAccessible>(number, "a whole number typed into");
    level->setFocus(Qt::TabFocusReason);
    // The step was left at its default of 1, so 87.5 goes to 88.5. The suffix stays in the text
    // and is part of what is compared.
    QTest::keyClick(level, Qt::Key_Up);
    expectAnswersAlike<SpinBoxAccessible>(level, "a decimal number stepped up");
}

TEST_F(ScreenPlacedControl, AComboBoxAndASliderAnswerAsQts)
{
    auto* effect = add<QComboBox>(QStringLiteral("&Effect order"));
    effect->addItems({QStringLiteral("Random"), QStringLiteral("In order")});
    effect->setCurrentIndex(1);
    auto* host = add<QComboBox>(QStringLiteral("Host"));
    // An editable box holds a line edit of its own, so it has another child and another way to its
    // text than the box above it.
    host->setEditable(true);
    host->addItems({QStringLiteral("127.0.0.1"), QStringLiteral("10.0.0.2")});
    // With no items the current index is -1 and there is no current text, the case where an
    // interface could ask for an item that does not exist.
    auto* emptyBox = add<QComboBox>(QStringLiteral("Nothing"));
    auto* slider = add<QSlider>(QStringLiteral("Fade"));
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(0, 255);
    slider->setSingleStep(5);
    slider->setValue(128);
    show();
    expectAnswersAlike<ComboBoxAccessible>(effect, "a combo box");
    expectAnswersAlike<ComboBoxAccessible>(host, "an editable combo box");
    expectAnswersAlike<ComboBoxAccessible>(emptyBox, "an empty combo box");
    expectAnswersAlike<SliderAccessible>(slider, "a slider");
    effect->setFocus(Qt::TabFocusReason);
    // The second item was the current one, so Up goes from index 1 to 0. Had the first been
    // current, the key would change nothing and the comparison would prove little.
    QTest::keyClick(effect, Qt::Key_Up);
    ASSERT_EQ(effect->currentIndex(), 0);
    expectAnswersAlike<ComboBoxAccessible>(effect, "a combo box changed by its key");
    slider->setFocus(Qt::TabFocusReason);
    // One single step of 5 takes the value from 128 to 133.
    QTest::keyClick(slider, Qt::Key_Right);
    ASSERT_EQ(slider->value(), 133);
    expectAnswersAlike<SliderAccessible>(slider, "a slider moved by its key");
}

TEST_F(ScreenPlacedControl, ADialAnswersAsQtsBeforeAndAfterKeys)
{
    auto* dial = add<QDial>(QStringLiteral("&Level"));
    dial->setRange(0, 100);
    dial->setSingleStep(5);
    dial->setValue(40);
    dial->setToolTip(QStringLiteral("The level of the zone"));
    auto* wrapping = add<QDial>(QStringLiteral("Angle"));
    // The dial starts at its highest value, where a wrapping dial joins its lowest, so the end of
    // the range is compared as well as the middle.
    wrapping->setRange(0, 359);
    wrapping->setWrapping(true);
    wrapping->setNotchesVisible(true);
    wrapping->setValue(359);
    show();
    expectAnswersAlike<SliderAccessible>(dial, "a dial");
    expectAnswersAlike<SliderAccessible>(wrapping, "a wrapping dial");
    dial->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dial, Qt::Key_Up);
    ASSERT_EQ(dial->value(), 45);
    expectAnswersAlike<SliderAccessible>(dial, "a dial turned by its key");
    wrapping->setFocus(Qt::TabFocusReason);
    // On a dial Page Down lowers the value: the default page step of 10 takes 359 to 349. A scroll
    // bar takes the same key the other way, as its own test shows.
    QTest::keyClick(wrapping, Qt::Key_PageDown);
    expectAnswersAlike<SliderAccessible>(wrapping, "a wrapping dial paged by its key");
}

TEST_F(ScreenPlacedControl, EachKindOfProgressBarAnswersAsQtsAsItsWorkGoesOn)
{
    auto* percent = add<QProgressBar>(QStringLiteral("Upload"));
    percent->setRange(0, 200);
    // The value is 50 of 200, so the text shown is 25 % while the value told is 50. An interface
    // that mixed up the two would be found out here.
    percent->setValue(50);
    auto* hidden = add<QProgressBar>(QStringLiteral("&Saving"));
    hidden->setTextVisible(false);
    hidden->setRange(0, 10);
    hidden->setValue(3);
    hidden->setToolTip(QStringLiteral("Saving the project"));
    auto* busy = add<QProgressBar>(QStringLiteral("Searching"));
    // A range from 0 to 0 makes the bar busy: there is no share of the work to tell, and dividing
    // by the length of the range would be dividing by zero.
    busy->setRange(0, 0);
    auto* counted = add<QProgressBar>(QStringLiteral("Fixtures"));
    counted->setRange(0, 12);
    counted->setFormat(QStringLiteral("%v of %m"));
    counted->setAccessibleName(QStringLiteral("Fixtures found"));
    auto* upright = add<QProgressBar>(QStringLiteral("Level"));
    upright->setOrientation(Qt::Vertical);
    upright->setInvertedAppearance(true);
    upright->setValue(70);
    auto* unstarted = add<QProgressBar>(QStringLiteral("Waiting"));
    // reset() puts the value one below the minimum, here -1, and the bar then shows no text. This
    // differs from a bar standing at 0.
    unstarted->reset();
    auto* disabled = add<QProgressBar>(QStringLiteral("Stopped"));
    disabled->setValue(20);
    disabled->setEnabled(false);
    show();
    // The bars are listed once and compared twice, as they open and after their values change, so
    // those left alone are checked to have stayed the same too.
    const std::vector<std::pair<QProgressBar*, const char*>> bars{
        {percent, "a percentage"},   {hidden, "a bar without its text"}, {busy, "a busy bar"},
        {counted, "a count, named"}, {upright, "an upright bar"},        {unstarted, "a bar not started"},
        {disabled, "a disabled bar"}};
    for (const auto& [bar, what] : bars)
        expectAnswersAlike<ProgressBarAccessible>(bar, what);
    // The work goes on and ends.
    percent->setValue(200);
    // With its format "%v of %m" the text now reads "7 of 12", while its accessible name stays as
    // it was set.
    counted->setValue(7);
    // A real range ends the busy state. At 1 of 4 the bar tells of 25 %, so the answers must be
    // read from the bar each time and not kept from before.
    busy->setRange(0, 4);
    busy->setValue(1);
    for (const auto& [bar, what] : bars)
        expectAnswersAlike<ProgressBarAccessible>(bar, std::string(what) + " as its work went on");
}

// Tool bars, splitters, their handles and frames hold other controls: Qt's
// interface of each is its plain widget interface in the role of the kind,
// which ours answers as, placed in the screen's pixels.
TEST_F(ScreenPlacedControl, EachKindOfContainerAnswersAsQts)
{
    auto* tools = add<QToolBar>(QStringLiteral("Tools"));
    // The three tool bars cover where a name can come from: a title alone, an accessible name
    // alone, and both at once, where the comparison settles which one is told.
    tools->setWindowTitle(QStringLiteral("Plan tools"));
    tools->addAction(QStringLiteral("Zoom in"));
    tools->addSeparator();
    tools->addAction(QStringLiteral("Zoom out"))->setCheckable(true);
    auto* untitled = add<QToolBar>(QStringLiteral("Untitled"));
    untitled->setAccessibleName(QStringLiteral("Playback"));
    auto* both = add<QToolBar>(QStringLiteral("Both"));
    both->setWindowTitle(QStringLiteral("Output"));
    both->setAccessibleName(QStringLiteral("Live output"));
    auto* split = add<QSplitter>(QStringLiteral("Panels"));
    split->addWidget(new QLabel(QStringLiteral("Browser")));
    split->addWidget(new QLineEdit);
    auto* box = add<QFrame>(QStringLiteral("Box"));
    box->setFrameShape(QFrame::StyledPanel);
    box->setToolTip(QStringLiteral("The canvas"));
    auto* line = add<QFrame>(QStringLiteral("Line"));
    line->setFrameShape(QFrame::HLine);
    show();
    // These are not run through expectAnswersAlike, because one class of ours stands for all of
    // these kinds and has to be given the role, and for a tool bar its title, when it is made.
    const struct
    {
        QWidget* widget;
        QAccessible::Role role;
        const char* what;
    } kinds[] = {{tools, QAccessible::ToolBar, "a tool bar"},
                 {untitled, QAccessible::ToolBar, "a named tool bar"},
                 {both, QAccessible::ToolBar, "a named tool bar with a title"},
                 {split, QAccessible::Splitter, "a splitter"},
                 {split->handle(1), QAccessible::Grip, "a splitter's handle"},
                 {box, QAccessible::Border, "a frame"},
                 {line, QAccessible::Border, "a line"}};
    for (const auto& kind : kinds) {
        QAccessibleInterface* qts = QAccessible::queryAccessibleInterface(kind.widget);
        ASSERT_NE(qts, nullptr) << kind.what;
        ASSERT_EQ(dynamic_cast<ScreenPlacedWidgetAccessible*>(qts), nullptr) << kind.what;
        // The title is handed over for tool bars only. The others get a null string, so their
        // names rest on the answers Qt's plain widget interface gives.
        ScreenPlacedWidgetAccessible ours(kind.widget, kind.role,
                                          kind.role == QAccessible::ToolBar ? kind.widget->windowTitle() : QString());
        EXPECT_EQ(differences(answersOf(ours), answersOf(*qts)), Answers()) << kind.what;
    }
    // The factory leaves Qt's own in place at scale 1.
    EXPECT_EQ(ScreenPlacedControls::create(QStringLiteral("QToolBar"), tools), nullptr);
    EXPECT_EQ(ScreenPlacedControls::create(QStringLiteral("QFrame"), box), nullptr);
}

// A scroll area's children are its viewport, the holders of its shown
// scroll bars and its corner widget: ours answers for them and for a point
// in each as Qt's own does, before and after its contents outgrow it.
TEST_F(ScreenPlacedControl, AScrollAreaAnswersAsQtsAsItsContentsGrow)
{
    auto* panel = add<QScrollArea>(QStringLiteral("Properties"));
    auto* contents = new QLabel(QStringLiteral("Canvas"));
    // The contents of 80x40 fit in the area of 160x90, so no scroll bar is shown and the area
    // starts with the fewest children.
    contents->setMinimumSize(80, 40);
    panel->setWidget(contents);
    panel->setFixedSize(160, 90);
    auto* cornered = add<QScrollArea>(QStringLiteral("Patch"));
    cornered->setFixedSize(160, 90);
    // Both bars are forced on though this area holds no contents. The corner widget sits where the
    // two bars meet, so it needs them both to be shown.
    cornered->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cornered->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cornered->setCornerWidget(new QLabel(QStringLiteral("1")));
    show();
    const auto expectAlike = [](QScrollArea* area, const std::string& what) {
        QAccessibleInterface* qts = QAccessible::queryAccessibleInterface(area);
        ASSERT_NE(qts, nullptr);
        ASSERT_EQ(dynamic_cast<ScrollAreaAccessible*>(qts), nullptr) << what;
        ScrollAreaAccessible ours(area);
        EXPECT_EQ(differences(answersOf(ours), answersOf(*qts)), Answers()) << what;
        // The interfaces found at a point are compared by address here, so ours must hand back the
        // very interface Qt's does, and not an equal one of its own making.
        for (int i = 0; i < qts->childCount(); ++i) {
            const QPoint inside = qts->child(i)->rect().center();
            EXPECT_EQ(ours.childAt(inside.x(), inside.y()), qts->childAt(inside.x(), inside.y())) << what << " " << i;
        }
        // This point is 5 pixels beyond the bottom right corner, outside the area and so outside
        // its children. Both must give the same answer for a miss.
        const QPoint outside = qts->rect().bottomRight() + QPoint(5, 5);
        EXPECT_EQ(ours.childAt(outside.x(), outside.y()), qts->childAt(outside.x(), outside.y())) << what;
    };
    expectAlike(panel, "a scroll area that holds its contents");
    expectAlike(cornered, "a scroll area with both bars and a corner");
    contents->setMinimumSize(400, 300);
    // The bars are worked out again only as the new size takes effect, so the test waits for one
    // to appear. Comparing at once could find the area still without its bars.
    ASSERT_TRUE(QTest::qWaitFor([panel] { return panel->verticalScrollBar()->isVisible(); }));
    expectAlike(panel, "a scroll area its contents outgrew");
    // The factory leaves Qt's own in place at scale 1.
    EXPECT_EQ(ScreenPlacedControls::create(QStringLiteral("QScrollArea"), panel), nullptr);
}

// A month calendar is a table of the bar of months and years, where shown,
// and the table of days, as Qt's own interface has it.
TEST_F(ScreenPlacedControl, AMonthCalendarAnswersAsQtsWithAndWithoutItsBar)
{
    auto* calendar = add<QCalendarWidget>(QStringLiteral("&Start"));
    calendar->setSelectedDate(QDate(2027, 1, 14));
    m_window->resize(520, 420);
    show();
    QAccessibleInterface* qts = QAccessible::queryAccessibleInterface(calendar);
    ASSERT_NE(qts, nullptr);
    ASSERT_EQ(dynamic_cast<CalendarAccessible*>(qts), nullptr);
    // One interface is kept over both comparisons, so the children cannot have been counted once
    // and stored: hiding the bar must be seen by an interface that already exists.
    CalendarAccessible ours(calendar);
    EXPECT_EQ(differences(answersOf(ours), answersOf(*qts)), Answers()) << "with its bar";
    for (int i = 0; i < qts->childCount(); ++i)
        EXPECT_EQ(ours.indexOfChild(qts->child(i)), qts->indexOfChild(qts->child(i))) << i;
    // The calendar's own interface is not among its children, so this compares what the two answer
    // for an interface that is no child.
    EXPECT_EQ(ours.indexOfChild(qts), qts->indexOfChild(qts));
    calendar->setNavigationBarVisible(false);
    EXPECT_EQ(differences(answersOf(ours), answersOf(*qts)), Answers()) << "without its bar";
    EXPECT_EQ(ScreenPlacedControls::create(QStringLiteral("QCalendarWidget"), calendar), nullptr);
}

TEST_F(ScreenPlacedControl, EachKindOfLabelAnswersAsQts)
{
    auto* name = add<QLineEdit>(QStringLiteral("&Name"));
    auto* bound = qobject_cast<QLabel*>(m_form->labelForField(name));
    ASSERT_NE(bound, nullptr);
    // In the caption "&&" stands for a real ampersand and "&s" for the letter used with Alt, so
    // the label reads "Fixtures & spaces". Dropping every "&" alike would lose the real one.
    auto* both = add<QSpinBox>(QStringLiteral("Fixtures && &spaces"));
    auto* boundWithAmpersand = qobject_cast<QLabel*>(m_form->labelForField(both));
    ASSERT_NE(boundWithAmpersand, nullptr);
    auto* rich = new QLabel(QStringLiteral("<b>Lobby</b> &amp; foyer"));
    auto* marked = new QLabel(QStringLiteral("Fixtures && spaces"));
    // With the format fixed as plain text, and no field bound to the label, its ampersands mark no
    // shortcut. This is the counterpart of the captions above, where they do.
    marked->setTextFormat(Qt::PlainText);
    auto* named = new QLabel(QStringLiteral("17"));
    named->setAccessibleName(QStringLiteral("Number"));
    named->setAccessibleDescription(QStringLiteral("The fixture's number"));
    auto* tipped = new QLabel(QStringLiteral("Universe 1"));
    tipped->setToolTip(QStringLiteral("The first universe"));
    // A label with a picture has no text of its own, so the tool tip is the only wording it holds.
    // The image's 24x16 pixels come out in the image answers.
    auto* picture = new QLabel;
    QPixmap pixmap(24, 16);
    pixmap.fill(Qt::darkGreen);
    picture->setPixmap(pixmap);
    picture->setToolTip(QStringLiteral("Connected"));
    auto* empty = new QLabel;
    // A row added with no caption gives the widget the full width and no label bound to it, so
    // these six differ from the two labels above that name a field. The form also passes them to
    // the window to own.
    for (QLabel* label : {rich, marked, named, tipped, picture, empty})
        m_form->addRow(label);
    show();
    for (QLabel* label : {bound, boundWithAmpersand, rich, marked, named, tipped, picture, empty})
        expectAnswersAlike<LabelAccessible>(label, str(label->text()));
}

TEST_F(ScreenPlacedControl, AScrollBarAnswersAsQtsBeforeAndAfterKeys)
{
    auto* across = add<QScrollBar>(QStringLiteral("Across"));
    across->setOrientation(Qt::Horizontal);
    across->setRange(0, 400);
    across->setPageStep(50);
    across->setValue(120);
    auto* down = add<QScrollBar>(QStringLiteral("Down"));
    down->setOrientation(Qt::Vertical);
    down->setRange(0, 1000);
    down->setSingleStep(20);
    show();
    expectAnswersAlike<SliderAccessible>(across, "a horizontal scroll bar");
    expectAnswersAlike<SliderAccessible>(down, "a vertical scroll bar");
    // The keys are sent straight to the bar, which does not take the focus by itself. Page Down
    // adds a page here: 120 and 50 make 170.
    QTest::keyClick(across, Qt::Key_PageDown);
    ASSERT_EQ(across->value(), 170);
    // Down adds one single step to a scroll bar, so its value goes from 0 to 20.
    QTest::keyClick(down, Qt::Key_Down);
    ASSERT_EQ(down->value(), 20);
    expectAnswersAlike<SliderAccessible>(across, "a horizontal scroll bar paged by its key");
    expectAnswersAlike<SliderAccessible>(down, "a vertical scroll bar stepped by its key");
}

TEST_F(ScreenPlacedControl, EachKindOfTextEditAnswersAsQtsBeforeAndAfterKeysTyped)
{
    auto* notes = add<QPlainTextEdit>(QStringLiteral("&Notes"));
    notes->setPlaceholderText(QStringLiteral("Anything to remember"));
    auto* rich = add<QTextEdit>(QStringLiteral("Description"));
    // Two paragraphs with bold, italic, coloured, underlined, larger and centred text make the
    // attributes change many times along it, so the ranges told for each offset are put to the
    // test and not just one range over the whole.
    rich->setHtml(QStringLiteral("<p>Lobby <b>east</b>. <i>Second</i> floor</p><p align=\"center\">"
                                 "<span style=\"color:#c00000; background:#ffff00\">Atrium</span> <u>stairs</u> "
                                 "<span style=\"text-decoration: underline; font-size:14pt\">up</span></p>"));
    auto* readOnly = add<QPlainTextEdit>(QStringLiteral("Log"));
    readOnly->setPlainText(QStringLiteral("Connected.\nUploaded 12 fixtures."));
    readOnly->setReadOnly(true);
    auto* empty = add<QTextEdit>(QStringLiteral("Empty"));
    empty->setAccessibleName(QStringLiteral("Comment"));
    show();
    // The nearest class that plain and rich text edits have in common is the scroll area, so the
    // list is made of pointers to that.
    for (QAbstractScrollArea* edit : std::initializer_list<QAbstractScrollArea*>{notes, rich, readOnly, empty})
        expectAnswersAlike<TextEditAccessible>(edit, str(edit->objectName()) + " as it opens");

    // Keys as a user types them, from the edit's own state as it opens.
    notes->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(notes, QStringLiteral("Lobby east. Second floor"));
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, QStringLiteral("Atrium"));
    expectAnswersAlike<TextEditAccessible>(notes, "typed into over two lines");
    // The text has 31 characters: 24 in the first line, the break, and 6 in "Atrium". The anchor
    // stays at 31 while the caret goes one left and then up into the text before the break, so the
    // selection runs over it with the caret at its start.
    QTest::keyClick(notes, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(notes, Qt::Key_Up, Qt::ShiftModifier);
    ASSERT_TRUE(notes->textCursor().hasSelection());
    expectAnswersAlike<TextEditAccessible>(notes, "a selection over its lines");
    rich->setFocus(Qt::TabFocusReason);
    // With Control the keys go to the ends of the whole text and not of one line, so " west" is
    // added after the last paragraph and the caret is then brought back to offset 0.
    QTest::keyClick(rich, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(rich, QStringLiteral(" west"));
    QTest::keyClick(rich, Qt::Key_Home, Qt::ControlModifier);
    expectAnswersAlike<TextEditAccessible>(rich, "rich text typed into");
    empty->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(empty, QStringLiteral("Foyer"));
    expectAnswersAlike<TextEditAccessible>(empty, "typed into while empty");
}

// A reader of the screen may ask for any offset: outside the text it is
// told there is nothing there, at once.
TEST_F(ScreenPlacedControl, ALineEditReadOutsideItsTextAnswersNothing)
{
    auto* field = add<QLineEdit>(QStringLiteral("Name"));
    field->setText(QStringLiteral("Lobby east"));
    show();
    LineEditAccessible ours(field);
    // The text has 10 characters, so 0 to 10 are good offsets and 11 is the first beyond them. -1
    // and -3 lie on either side of -2, which is left out because it means the caret. The very
    // large offset would show up any stepping towards it one character at a time.
    for (int offset : {-1, -3, 11, 12, 1 << 30})
        for (QAccessible::TextBoundaryType boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                                       QAccessible::SentenceBoundary, QAccessible::LineBoundary}) {
            // They start at 0 so that the -1 expected below can only have been written by the
            // call.
            int start = 0;
            int end = 0;
            EXPECT_EQ(ours.textAtOffset(offset, boundary, &start, &end), QString()) << offset;
            EXPECT_EQ(start, -1);
            EXPECT_EQ(end, -1);
            EXPECT_EQ(ours.textBeforeOffset(offset, boundary, &start, &end), QString()) << offset;
            EXPECT_EQ(ours.textAfterOffset(offset, boundary, &start, &end), QString()) << offset;
            EXPECT_EQ(ours.characterRect(offset), QRect()) << offset;
        }
}

// At the end of a field's text (where the caret is after typing) a reader
// asking for the word, sentence or line there hears the one ending there;
// Qt's own reading did not come back from it.
TEST_F(ScreenPlacedControl, ALineEditReadAtItsEndGivesTheLastItem)
{
    auto* field = add<QLineEdit>(QStringLiteral("Name"));
    show();
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, QStringLiteral("Lobby east"));
    LineEditAccessible ours(field);
    const struct
    {
        QAccessible::TextBoundaryType boundary;
        const char* text;
        int start;
        int end;
    } cases[] = {
        {QAccessible::WordBoundary, "east", 6, 10},
        {QAccessible::SentenceBoundary, "Lobby east", 0, 10},
        {QAccessible::LineBoundary, "Lobby east", 0, 10},
        {QAccessible::CharBoundary, "", -1, -1},
    };
    for (const auto& c : cases)
        for (int offset : {10, -2}) {
            int start = 0;
            int end = 0;
            EXPECT_EQ(ours.textAtOffset(offset, c.boundary, &start, &end), QLatin1String(c.text)) << c.boundary;
            EXPECT_EQ(start, c.start) << c.boundary;
            EXPECT_EQ(end, c.end) << c.boundary;
        }
}

// At scale 1 the factory leaves Qt's own interfaces of dials and progress
// bars in place: nothing a reader hears of them changes there. Fields, spin
// boxes and buttons are heard through ours at every scale (see the test
// below; Qt's buttons press a tool button inside the reader's call).
TEST_F(ScreenPlacedControl, AtScaleOneTheFactoryLeavesQtsInterfacesOfDialsAndBars)
{
    auto* field = add<QLineEdit>(QStringLiteral("Name"));
    auto* number = add<QSpinBox>(QStringLiteral("Number"));
    auto* button = add<QPushButton>(QStringLiteral("Save"));
    show();
    // The test holds for a screen at scale 1 only. Elsewhere the factory could rightly answer
    // otherwise for the dial and the bar, so the test stops here rather than report that as a
    // failure.
    ASSERT_EQ(field->devicePixelRatioF(), 1.0);
    // Qt offers a factory the widget's own class name first and then those of its base classes.
    // The factory must know a button by either name.
    for (const char* className : {"QPushButton", "QAbstractButton"}) {
        const std::unique_ptr<ButtonAccessible> face(
            dynamic_cast<ButtonAccessible*>(ScreenPlacedControls::create(QLatin1String(className), button)));
        EXPECT_NE(face, nullptr) << className;
    }
    auto* dial = add<QDial>(QStringLiteral("Level"));
    auto* bar = add<QProgressBar>(QStringLiteral("Saving"));
    EXPECT_EQ(ScreenPlacedControls::create(QStringLiteral("QDial"), dial), nullptr);
    EXPECT_EQ(ScreenPlacedControls::create(QStringLiteral("QProgressBar"), bar), nullptr);
    // Ours are owned here (the cache holds none of them).
    const std::unique_ptr<LineEditAccessible> fieldFace(
        dynamic_cast<LineEditAccessible*>(ScreenPlacedControls::create(QStringLiteral("QLineEdit"), field)));
    // The cast gives null both when the factory made nothing and when it made an interface of
    // another kind, so this one check covers the two.
    EXPECT_NE(fieldFace, nullptr);
    const std::unique_ptr<SpinBoxAccessible> numberFace(
        dynamic_cast<SpinBoxAccessible*>(ScreenPlacedControls::create(QStringLiteral("QSpinBox"), number)));
    EXPECT_NE(numberFace, nullptr);
}

// A reader of the screen asks for the word at the caret as the user types;
// after the last key the caret stands at the end of the text. Through the
// interfaces the program installs, at scale 1, the field and the spin box
// answer with the word ending there (Qt 6.4's own never returned from it,
// and the program froze).
TEST_F(ScreenPlacedControl, AtScaleOneAFieldAndASpinBoxReadByWordsAtTheirEndAnswer)
{
    auto* field = add<QLineEdit>(QStringLiteral("Name"));
    auto* number = add<QSpinBox>(QStringLiteral("Number"));
    number->setRange(0, 9999);
    // Installed before the controls are first asked about, so that the cache takes ours. The other
    // tests call the factory by hand; this one goes the way a running program does.
    QAccessible::installFactory(&ScreenPlacedControls::create);
    show();
    ASSERT_EQ(field->devicePixelRatioF(), 1.0);
    const struct
    {
        QWidget* control;
        QString typed;
        const char* word;
        int start;
    } cases[] = {
        {field, QStringLiteral("Lobby east"), "east", 6},
        {number, QStringLiteral("42"), "42", 0},
    };
    for (const auto& c : cases) {
        c.control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c.control, Qt::Key_End);
        // The field is empty and the spin box holds "0", so four presses are more than enough to
        // clear either, and a press on an empty text does nothing. What is typed next is then the
        // whole text.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(c.control, Qt::Key_Backspace);
        QTest::keyClicks(c.control, c.typed);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(c.control);
        ASSERT_NE(face, nullptr);
        QAccessibleTextInterface* text = face->textInterface();
        ASSERT_NE(text, nullptr) << str(c.typed);
        // The case under test is the caret at the very end. If the typing had left it elsewhere
        // the word would still be found, and the test would pass without having tried it.
        ASSERT_EQ(text->cursorPosition(), text->characterCount()) << str(c.typed);
        int start = 0;
        int end = 0;
        EXPECT_EQ(text->textAtOffset(text->cursorPosition(), QAccessible::WordBoundary, &start, &end),
                  QLatin1String(c.word));
        EXPECT_EQ(start, c.start) << str(c.typed);
        // The word ends where the text does: at 10 for "Lobby east", whose last word starts at 6,
        // and at 2 for "42".
        EXPECT_EQ(end, text->characterCount()) << str(c.typed);
    }
}

// Letters typed as a keyboard sends them: any text, one key a letter.
void typeLetters(QWidget* field, const QString& letters)
{
    // QTest's own keyClicks works out a key from each character's Latin code, which Hebrew letters
    // do not have, so the letter is sent as the event's text with no known key. It goes one UTF-16
    // unit at a time, so a character made of two units would arrive in halves.
    for (const QChar letter : letters)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

// A reader is told where a field draws each letter, left to right, right to
// left, scrolled past its width (at its end and back at its start), a
// password's marks and a spin box's figures; an empty field with a hint has
// no letter, and a point in it finds its start.
TEST_F(ScreenPlacedControl, AFieldsLettersArePlacedWhereItDrawsThem)
{
    auto* plain = add<QLineEdit>(QStringLiteral("Name"));
    auto* rightToLeft = add<QLineEdit>(QStringLiteral("Hebrew name"));
    rightToLeft->setLayoutDirection(Qt::RightToLeft);
    auto* longer = add<QLineEdit>(QStringLiteral("Notes"));
    auto* secret = add<QLineEdit>(QStringLiteral("Password"));
    secret->setEchoMode(QLineEdit::Password);
    auto* empty = add<QLineEdit>(QStringLiteral("Empty"));
    empty->setPlaceholderText(QStringLiteral("Type a name"));
    auto* joined = add<QLineEdit>(QStringLiteral("Space"));
    auto* number = add<QSpinBox>(QStringLiteral("Number"));
    number->setRange(0, 99999);
    show();
    // The lowest count of letters guards against an empty success: with no letter found to check,
    // there would be no misplaced one either.
    const auto check = [](QWidget* field, QAccessibleTextInterface& text, const std::string& what, int least) {
        int letters = 0;
        EXPECT_EQ(DrawnLetters::misplacedLetters(*field, text, field->mapToGlobal(QPoint(0, 0)), &letters),
                  std::vector<std::string>())
            << what;
        EXPECT_GE(letters, least) << what;
    };
    const struct
    {
        QLineEdit* field;
        QString letters;
        int least;
    } typed[] = {
        // The first letter apart from the frame; a password's first mark
        // stands against it, and is left out.
        {plain, QStringLiteral(" H E N M O"), 5},
        {rightToLeft, QString::fromUtf8("\xd7\xa9 \xd7\x9c \xd7\x95 \xd7\x94 \xd7\x91 "), 5},
        {longer, QStringLiteral("H E N M O ").repeated(12), 10},
        {secret, QStringLiteral("admin"), 4},
    };
    // The interface is made after the typing, when the field has scrolled to its caret. For the
    // long text, 120 characters of which 60 are letters, only a part is in view, so 10 are asked
    // for and not 60.
    for (const auto& [field, letters, least] : typed) {
        field->setFocus(Qt::TabFocusReason);
        typeLetters(field, letters);
        ASSERT_EQ(field->text(), letters);
        LineEditAccessible ours(field);
        check(field, ours, str(field->objectName()) + " typed into", least);
    }
    // If the text fitted the field there would be no scrolling, and the two checks of the long
    // text would be no different from those of the short one.
    ASSERT_GT(longer->fontMetrics().horizontalAdvance(longer->text()), longer->width());
    // Home brings the start of the text back into view, so the same letters are now drawn
    // elsewhere and the places told must have moved with them.
    QTest::keyClick(longer, Qt::Key_Home);
    LineEditAccessible scrolledBack(longer);
    check(longer, scrolledBack, "a long text back at its start", 10);

    // Letters drawn as one (the font's "fl") each have their own share of
    // it, in the order read.
    joined->setFocus(Qt::TabFocusReason);
    typeLetters(joined, QStringLiteral("floor"));
    LineEditAccessible ofJoined(joined);
    // The loop stops one short of the end because each letter is compared with the next one.
    for (int letter = 0; letter + 1 < ofJoined.characterCount(); ++letter) {
        const QRect place = ofJoined.characterRect(letter);
        EXPECT_FALSE(place.isEmpty()) << letter;
        // right() is the last column inside the rectangle: a letter 4 wide at 10 has its right at
        // 13. The next may start at 14, or share column 13, but may not start before it.
        EXPECT_LE(place.right(), ofJoined.characterRect(letter + 1).left()) << letter;
        // The way back must agree: the middle of a letter's place finds that letter, even where
        // two letters are drawn as one shape.
        EXPECT_EQ(ofJoined.offsetAtPoint(place.center()), letter);
    }

    // The hint is drawn in the field but is no part of its text, so it must not be counted or
    // given places as if it had been typed.
    LineEditAccessible hint(empty);
    EXPECT_EQ(hint.characterCount(), 0);
    EXPECT_EQ(hint.characterRect(0), QRect());
    EXPECT_EQ(hint.offsetAtPoint(hint.rect().center()), 0);

    number->setFocus(Qt::TabFocusReason);
    // Figures whose ink stands apart (a 0 and a 4 touch).
    typeLetters(number, QStringLiteral("11111"));
    ASSERT_EQ(number->text(), QStringLiteral("11111"));
    SpinBoxAccessible spinBox(number);
    ASSERT_NE(spinBox.textInterface(), nullptr);
    // The figures are drawn by the line edit inside the spin box, so the pixels are taken from it,
    // while the places come from the spin box's own text interface.
    auto* figures = number->findChild<QLineEdit*>();
    check(figures, *spinBox.textInterface(), "a spin box typed into", 5);
}

} // namespace ScreenPlacedControlsTestFile

namespace ScreenPlacedControlsHintTestFile {

// A field with no name and no caption bound to it (a search field) is
// named by its hint, the only words the screen shows for it, and not
// described by it a second time; a captioned field keeps its caption as its
// name and its hint as its description.
TEST(FieldHeardByItsHint, AFieldWithoutACaptionIsNamedByItsHint)
{
    QWidget window;
    auto* layout = new QFormLayout(&window);
    auto* search = new QLineEdit(&window);
    search->setPlaceholderText(QStringLiteral("Search cities"));
    // A row added without a caption has no label bound to the field, so the hint is the only
    // wording left to name it. The row below gets a label bound to its field.
    layout->addRow(search);
    auto* captioned = new QLineEdit(&window);
    captioned->setPlaceholderText(QStringLiteral("Type a name"));
    layout->addRow(QStringLiteral("&Name"), captioned);
    window.show();
    const LineEditAccessible searchFace(search);
    EXPECT_EQ(searchFace.text(QAccessible::Name), QStringLiteral("Search cities"));
    // The hint has already been used as the name. Giving it as the description too would have a
    // reader say the same words twice.
    EXPECT_EQ(searchFace.text(QAccessible::Description), QString());
    const LineEditAccessible captionedFace(captioned);
    // The "&" of the caption marks the letter used with Alt and is not part of the name a reader
    // hears.
    EXPECT_EQ(captionedFace.text(QAccessible::Name), QStringLiteral("Name"));
    EXPECT_EQ(captionedFace.text(QAccessible::Description), QStringLiteral("Type a name"));
}

} // namespace ScreenPlacedControlsHintTestFile
