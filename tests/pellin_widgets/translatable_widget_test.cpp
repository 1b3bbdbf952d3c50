#include "pellin_widgets/translatable_widget.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace TranslatableWidgetTestFile {

std::vector<std::string> g_calls;

class Binding : public RetranslationBinding
{
public:
    explicit Binding(std::string name)
        : m_name(std::move(name))
    {
    }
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
    for (const bool blockedBefore : {false, true}) {
        ThrowingField field;
        field.blockSignals(blockedBefore);
        QEvent change(QEvent::LanguageChange);
        EXPECT_THROW(field.event(&change), std::runtime_error);
        EXPECT_EQ(field.signalsBlocked(), blockedBefore);
    }
}

} // namespace TranslatableWidgetTestFile
