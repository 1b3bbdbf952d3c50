/*
 * Checks how a text is laid out in a rectangle with a limit on lines. planElidedText gives the
 * lines drawn in full and one last line that may end in an ellipsis, so most checks read the plan
 * and need no painting; one test draws and looks for ink.
 */
#include "pellin_core/gui/elided_text.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace ElidedTextTestFile {

using namespace Pellin;

// A pixel size keeps the font independent of the screen's resolution.
QFont testFont()
{
    QFont font;
    font.setPixelSize(12);
    return font;
}

TEST(ElidedText, FiveLinesWithALimitOfThreeDrawTwoFullLinesAndAnElidedRest)
{
    const QFont font = testFont();
    const QFontMetricsF metrics(font);
    const QString word = QStringLiteral("wwwwwwww");
    // Room for one word and its space with 2 pixels to spare, so two words cannot share a line and
    // five words need five lines.
    const double width = metrics.horizontalAdvance(word + QLatin1Char(' ')) + 2;
    const QString text = QStringList{word, word, word, word, word}.join(QLatin1Char(' '));
    const QRectF rect(5, 7, width, 20 * metrics.lineSpacing());

    const ElidedTextPlan plan = planElidedText(font, rect, text, Qt::AlignLeft, 3);
    ASSERT_EQ(plan.fullLines.size(), 2u);
    EXPECT_EQ(plan.fullLines[0].text.trimmed(), word);
    EXPECT_EQ(plan.fullLines[1].text.trimmed(), word);
    EXPECT_DOUBLE_EQ(plan.fullLines[1].origin.y() - plan.fullLines[0].origin.y(), metrics.lineSpacing());
    EXPECT_TRUE(plan.lastLine.endsWith(QChar(0x2026))) << plan.lastLine.toStdString();
    // The third line starts two line heights below the rectangle's own top, which is 7 and not 0.
    EXPECT_DOUBLE_EQ(plan.lastLineRect.top(), rect.top() + 2 * metrics.lineSpacing());
}

TEST(ElidedText, ARectangleLowerThanOneLineStillGetsOneElidedLine)
{
    const QFont font = testFont();
    const QRectF rect(0, 0, 30, 3);
    const ElidedTextPlan plan = planElidedText(font, rect, QStringLiteral("a long text that does not fit"), 0, 4);
    EXPECT_TRUE(plan.fullLines.empty());
    EXPECT_FALSE(plan.lastLine.isEmpty());
    EXPECT_EQ(plan.lastLineRect.top(), 0);
}

TEST(ElidedText, BottomAlignmentStartsTheLinesAtTheBottom)
{
    const QFont font = testFont();
    const QFontMetricsF metrics(font);
    const QRectF rect(0, 0, 400, 10 * metrics.lineSpacing());
    const ElidedTextPlan plan = planElidedText(font, rect, QStringLiteral("short"), Qt::AlignBottom | Qt::AlignRight, 3);
    EXPECT_TRUE(plan.fullLines.empty());
    // A text that fits is still the last line, just without an ellipsis.
    EXPECT_EQ(plan.lastLine, "short");
    EXPECT_DOUBLE_EQ(plan.lastLineRect.top(), 9 * metrics.lineSpacing());
    EXPECT_EQ(plan.lastLineFlags, int(Qt::AlignRight));
}

TEST(ElidedText, DrawsIntoAnImage)
{
    QImage image(120, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        painter.setFont(testFont());
        painter.setPen(Qt::black);
        drawElidedText(painter, QRectF(0, 0, 120, 40), QStringLiteral("some words to draw over lines"), 0, 2);
    }
    bool inked = false;
    for (int y = 0; y < image.height() && !inked; ++y)
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = image.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(inked);
}

} // namespace ElidedTextTestFile
