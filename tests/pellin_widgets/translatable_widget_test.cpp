/*
 * Checks when translatable widgets set their texts and what a language change may disturb. A
 * language change event runs the widget's own retranslate() with its signals blocked and then the
 * added bindings; the first polish sets the texts initially. Helper classes log their calls in one
 * shared list, which makes the order of calls and deletions visible.
 */
#include "pellin_widgets/input/enum_combo.h"
#include "pellin_widgets/translatable_widget.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace TranslatableWidgetTestFile {

// Shared by the tests here, so a test that compares the whole list has to empty it first.
std::vector<std::string> g_calls;

class Binding : public RetranslationBinding
{
public:
    explicit Binding(std::string name)
        : m_name(std::move(name))
    {
    }
    // The deletion is logged too, so the list also shows the order in which the widget drops its
    // bindings.
    ~Binding() override { g_calls.push_back("delete " + m_name); }
    void retranslate() override { g_calls.push_back(m_name); }

private:
    std::string m_name;
};

class Field : public TranslatableWidget<QLineEdit>
{
public:
    void retranslate() override
    {
        // Logs the state during the call, since the block is already lifted again when sendEvent()
        // returns.
        g_calls.push_back(signalsBlocked() ? "own, blocked" : "own");
        setText("translated"); // would emit textChanged without the block
    }
};

TEST(TranslatableWidget, LanguageChangeRetranslatesWithSignalsBlocked)
{
    g_calls.clear();
    {
        Field field;
        field.addRetranslationBinding(std::make_unique<Binding>("first"));
        field.addRetranslationBinding(std::make_unique<Binding>("second"));
        int edits = 0;
        QObject::connect(&field, &QLineEdit::textChanged, [&edits] { ++edits; });
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(&field, &change);
        EXPECT_EQ(edits, 0);
        EXPECT_FALSE(field.signalsBlocked());
        EXPECT_EQ(field.text(), QString("translated"));
        EXPECT_EQ(g_calls, (std::vector<std::string>{"own, blocked", "first", "second"}));
        // Emptied before the field goes out of scope, so that only the deletions are left to
        // compare. They come in reverse order of adding.
        g_calls.clear();
    }
    EXPECT_EQ(g_calls, (std::vector<std::string>{"delete second", "delete first"}));
}

// A text that cannot be made (it throws) leaves the widget's signals as
// they were before the language change, blocked or not.
class ThrowingField : public TranslatableWidget<QLineEdit>
{
public:
    void retranslate() override { throw std::runtime_error("no text"); }
    using TranslatableWidget<QLineEdit>::event;
};

TEST(TranslatableWidget, AThrowingRetranslationRestoresTheSignalBlocking)
{
    // Starting from blocked as well catches code that simply unblocks at the end instead of
    // restoring the former state.
    for (const bool blockedBefore : {false, true}) {
        ThrowingField field;
        field.blockSignals(blockedBefore);
        QEvent change(QEvent::LanguageChange);
        // Called directly, because Qt does not support exceptions passing through its event
        // delivery.
        EXPECT_THROW(field.event(&change), std::runtime_error);
        EXPECT_EQ(field.signalsBlocked(), blockedBefore);
    }
}

// Texts are set when the widget is first polished, not when it is made.
class Caption : public TranslatableWidget<QLabel>
{
public:
    // The number in the text tells which call set it, so a repeated or missing call shows.
    void retranslate() override
    {
        ++calls;
        setText(QStringLiteral("Caption %1").arg(calls));
    }
    int calls = 0;
};

TEST(TranslatableWidget, TextsAppearAtTheFirstPolishAndAgainOnlyOnALanguageChange)
{
    for (const bool byShow : {true, false}) {
        Caption caption;
        // A virtual call made while the base class is being constructed would not reach this
        // class's retranslate(), and the text is indeed still empty here.
        EXPECT_TRUE(caption.text().isEmpty());
        if (byShow)
            caption.show();
        else
            caption.ensurePolished();
        EXPECT_EQ(caption.text(), QStringLiteral("Caption 1")) << byShow;
        // Polishing again and repainting must not set the texts a second time.
        caption.ensurePolished();
        caption.update();
        QCoreApplication::processEvents();
        EXPECT_EQ(caption.calls, 1) << byShow;
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(&caption, &change);
        EXPECT_EQ(caption.calls, 2) << byShow;
        EXPECT_EQ(caption.text(), QStringLiteral("Caption 2")) << byShow;
    }
}

TEST(TranslatableWidget, ALanguageChangeKeepsTheFormerSignalBlocking)
{
    for (const bool blockedBefore : {false, true}) {
        Field field;
        field.blockSignals(blockedBefore);
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(&field, &change);
        EXPECT_EQ(field.signalsBlocked(), blockedBefore);
    }
    // The fields logged their calls while the loop ran; this leaves the list empty.
    g_calls.clear();
}

enum class Shade { Light, Dark };

TEST(TranslatableWidget, EnumComboNamesFollowTheLanguageWithoutTouchingTheChoice)
{
    // Stands for the language: the naming function holds it by reference, so changing it changes
    // the names the next retranslation gets. It is declared before the widget and outlives it.
    QString suffix = QStringLiteral(" (en)");
    TranslatableWidget<QWidget> widget;
    auto* combo = new QComboBox(&widget);
    widget.addEnumCombo(std::make_unique<EnumCombo<Shade>>(
        combo, [&suffix](Shade shade) { return (shade == Shade::Light ? QStringLiteral("Light") : QStringLiteral("Dark")) + suffix; },
        Shade::Light, Shade::Dark));
    // The second entry is chosen because refilling the combo from scratch would tend to end at the
    // first.
    combo->setCurrentIndex(1);
    int changes = 0;
    // The current text does change, from the (en) to the (fr) name, yet listeners must not take
    // that for a new choice.
    QObject::connect(combo, &QComboBox::currentTextChanged, [&changes] { ++changes; });
    suffix = QStringLiteral(" (fr)");
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&widget, &change);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Light (fr)"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Dark (fr)"));
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(changes, 0);
}

} // namespace TranslatableWidgetTestFile
