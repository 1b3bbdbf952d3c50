#include "pellin_widgets/elided_label.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cmath>

namespace ElidedLabelTestFile {

const QString kLongText = QStringLiteral("Luminaire group on the north facade, second floor");

int fullWidth(const QWidget& widget, const QString& text)
{
    return static_cast<int>(std::ceil(QFontMetricsF(widget.font()).horizontalAdvance(text)));
}

TEST(ElidedLabel, ElidesToItsWidthAndShowsTheFullTextOnlyWhenElided)
{
    QWidget window;
    ElidedLabel label(kLongText, &window);
    label.resize(fullWidth(label, kLongText) + 10, 20);
    window.show();
    EXPECT_FALSE(label.isElided());
    EXPECT_EQ(label.elidedText(), kLongText);

    // A fitting text shows the frame's own tool tip (none), not the text.
    QHelpEvent request(QEvent::ToolTip, QPoint(5, 5), label.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&label, &request);
    EXPECT_FALSE(QToolTip::isVisible());

    label.resize(60, 20);
    EXPECT_TRUE(label.isElided());
    EXPECT_TRUE(label.elidedText().contains(QChar(0x2026)));
    // Measured as the label lays its text out: in whole pixels. Fractional
    // advances of some fonts exceed the width by a few hundredths without a
    // pixel more being drawn.
    EXPECT_LE(QFontMetrics(label.font()).horizontalAdvance(label.elidedText()), 60);
    EXPECT_TRUE(QApplication::sendEvent(&label, &request));
    EXPECT_EQ(QToolTip::text(), kLongText);
    QToolTip::hideText();

    // Widening shows more of the text again.
    const QString narrow = label.elidedText();
    label.resize(150, 20);
    EXPECT_GT(label.elidedText().size(), narrow.size());
    label.resize(fullWidth(label, kLongText) + 10, 20);
    EXPECT_EQ(label.elidedText(), kLongText);
    EXPECT_FALSE(label.isElided());
}

// Elided at words, the text ends with the last whole sentence that fits,
// else the last whole word; a first word wider than the label is cut as a
// plain label cuts it.
TEST(ElidedLabel, ElidedAtWordsItEndsAtAWholeSentenceOrWord)
{
    const QString text = QStringLiteral("Click to start. Click and drag to create a rectangle.");
    QWidget window;
    ElidedLabel label(text, &window);
    label.setElidesAtWords(true);
    window.show();
    const QString ellipsis(QChar(0x2026));
    const auto widthFor = [&](const QString& shown) { return fullWidth(label, shown) + 2; };

    label.resize(widthFor(QStringLiteral("Click to start. Click and drag") + ellipsis), 20);
    EXPECT_EQ(label.elidedText(), QStringLiteral("Click to start. ") + ellipsis);
    EXPECT_TRUE(label.isElided());

    label.resize(widthFor(QStringLiteral("Click to st") + ellipsis), 20);
    EXPECT_EQ(label.elidedText(), QStringLiteral("Click to") + ellipsis) << "no sentence fits: the last whole word";

    label.resize(widthFor(QStringLiteral("Cli") + ellipsis), 20);
    EXPECT_TRUE(label.elidedText().endsWith(ellipsis));
    EXPECT_LE(QFontMetrics(label.font()).horizontalAdvance(label.elidedText()), label.width());

    label.resize(widthFor(text), 20);
    EXPECT_EQ(label.elidedText(), text);
    EXPECT_FALSE(label.isElided());
}

TEST(ElidedLabel, SizeHintsFollowTheTextAndTheElideMode)
{
    ElidedLabel label(kLongText);
    EXPECT_EQ(label.sizeHint().width(), fullWidth(label, kLongText));
    EXPECT_EQ(label.minimumSizeHint().width(), 0);
    label.setElideMode(Qt::ElideNone);
    EXPECT_EQ(label.minimumSizeHint().width(), fullWidth(label, kLongText));
    label.updateSizePolicy();
    EXPECT_EQ(label.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);

    label.setText(QStringLiteral("Short"));
    EXPECT_EQ(label.text(), "Short");
    EXPECT_EQ(label.sizeHint().width(), fullWidth(label, QStringLiteral("Short")));
    label.clear();
    EXPECT_TRUE(label.text().isEmpty());
    EXPECT_EQ(label.sizeHint().width(), 0);
}

} // namespace ElidedLabelTestFile
