#include "pellin_widgets/input/whole_text_tool_tip.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace WholeTextToolTipTestFile {

namespace {

// The tool tip the widget shows as the mouse rests on it; empty when none.
QString toolTipOver(QWidget& widget)
{
    QToolTip::hideText();
    const QPoint middle = widget.rect().center();
    QHelpEvent hover(QEvent::ToolTip, middle, widget.mapToGlobal(middle));
    QApplication::sendEvent(&widget, &hover);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

} // namespace

// A password never shows in a tool tip, however long; a text with the marks
// of rich text shows as it was typed, not as markup.
TEST(WholeTextToolTip, APasswordIsNeverShownAndATextShowsAsTyped)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* password = new QLineEdit(&window);
    auto* name = new QLineEdit(&window);
    column->addWidget(password);
    column->addWidget(name);
    window.resize(200, 80);
    WholeTextToolTip::install(*password);
    WholeTextToolTip::install(*name);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    password->setEchoMode(QLineEdit::Password);
    password->setFocus();
    QTest::keyClicks(password, QString(100, QLatin1Char('s')));
    EXPECT_TRUE(toolTipOver(*password).isEmpty());
    name->setFocus();
    const QString typed = QStringLiteral("<b>bold</b> ") + QString(60, QLatin1Char('n'));
    QTest::keyClicks(name, typed);
    const QString tip = toolTipOver(*name);
    EXPECT_TRUE(tip.contains(QStringLiteral("&lt;b&gt;bold&lt;/b&gt;"))) << tip.toStdString();
    EXPECT_FALSE(tip.contains(QStringLiteral("(")));
}

// A label's text that fits its width is shown whole, wrapped, with no tool
// tip; one word wider than the label is cut short with an ellipsis, and the
// tool tip gives the whole text. So is a text longer than a tool tip shows,
// which the tool tip cuts short, saying how long it is.
TEST(WholeTextToolTip, ALabelIsCutShortOnlyWhereItsTextHasNoRoom)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* label = new QLabel(&window);
    column->addWidget(label);
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QString words = QStringLiteral("The west wing of the gallery, lit in the evenings");
    WholeTextToolTip::elide(*label, words);
    EXPECT_EQ(label->text(), words);
    EXPECT_TRUE(label->toolTip().isEmpty());

    const QString word(200, QLatin1Char('w'));
    WholeTextToolTip::elide(*label, word);
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026)));
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
    EXPECT_EQ(label->toolTip(), WholeTextToolTip::toolTipFor(word));
    EXPECT_TRUE(label->toolTip().contains(word.left(WholeTextToolTip::lineLength)));
    EXPECT_LE(window.width(), 300);

    // Wider, the word fits and is shown whole.
    window.resize(4000, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(label->text(), word);
    EXPECT_TRUE(label->toolTip().isEmpty());

    const QString huge(10000, QLatin1Char('h'));
    WholeTextToolTip::elide(*label, huge);
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026)));
    EXPECT_LT(label->toolTip().size(), 1000);
    // Without the program's catalogue the count reads in its source words.
    EXPECT_TRUE(label->toolTip().contains(QStringLiteral("(10000 character(s) in all)")));
}

} // namespace WholeTextToolTipTestFile
