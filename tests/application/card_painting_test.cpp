/*
 * Draws shapes and cards into images that start transparent and judges the result by pixels: a
 * part is given a colour of its own, and that colour is then counted, bounded by a rectangle or
 * split into horizontal bands. The card tests start from one 400 by 70 card, change its flags,
 * state or layout, and compare what is painted with what the size and hit functions report for the
 * same card. A card holds a pointer to its style, so the theme fixture is created before the card
 * in each test. The last two tests turn to the card button that breaks its subtitle to its width.
 */
#include "application/look_test_support.h"
#include "style/card_style.h"
#include "style/shared_painting.h"
#include "style/wrapping_card_button.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace CardPaintingTestFile {

using LookTest::ThemeFixture;

// The callable gets a painter on a fully transparent image of the given size, so a pixel that is
// not transparent afterwards was painted by the callable.
template <typename Paint>
QImage render(QSize size, Paint paint)
{
    QImage image = LookTest::transparentImage(size.width(), size.height());
    QPainter painter(&image);
    paint(painter);
    return image;
}

TEST(SharedPainting, RoundedRectanglesKeepTheirStrokeInside)
{
    // Pen and fill of one colour, no radius: a 2-pixel outline of (0,0)-(9,9)
    // is drawn on (1,1,8,8) and covers the two outer rings only.
    const QColor red(Qt::red);
    // The miter join keeps the corners square, which the exact pixel counts below depend on.
    const QImage outline = render({12, 12}, [&](QPainter& p) {
        drawScaledRoundedRect(p, QRect(QPoint(0, 0), QPoint(9, 9)), QPen(red, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin),
                              Qt::NoBrush, 0);
    });
    // The outline takes the 10 by 10 square without its inner 6 by 6: 100 - 36 = 64 pixels. The
    // next check finds the same 64 in any colour, so nothing is half covered or painted elsewhere.
    EXPECT_EQ(LookTest::countColour(outline, red), 100 - 36);
    EXPECT_EQ(LookTest::countPainted(outline), 64);
    const QImage filled = render({12, 12}, [&](QPainter& p) {
        drawScaledRoundedRect(p, QRect(QPoint(0, 0), QPoint(9, 9)), Qt::NoPen, red, 0);
    });
    // With no pen there is no inset: the fill reaches the whole rectangle. Built from two corner
    // points, a QRect includes both, so (0,0) to (9,9) is 10 pixels wide.
    EXPECT_EQ(LookTest::colourBounds(filled, red), QRect(0, 0, 10, 10));
    EXPECT_EQ(LookTest::countPainted(filled), 100);
    // Without colours nothing shows; without a pen colour only the fill.
    EXPECT_EQ(LookTest::countPainted(render({12, 12}, [](QPainter& p) {
                  drawRoundedFrame(p, QRect(0, 0, 10, 10), QColor(), QColor(), 2);
              })),
              0);
    EXPECT_EQ(LookTest::countColour(render({12, 12}, [&](QPainter& p) {
                  drawRoundedFrame(p, QRect(0, 0, 10, 10), QColor(), red, 0);
              }),
                                    red),
              100);
}

TEST(SharedPainting, ChevronsDotsStripesAndTransparentColours)
{
    // Directions are 1 to 4. A number on either side of that range draws nothing instead of
    // falling back to some direction.
    for (int direction : {0, 5, -1})
        EXPECT_EQ(LookTest::countPainted(render({20, 20}, [&](QPainter& p) {
                      drawChevron(p, direction, QRectF(2, 2, 16, 16), QPen(Qt::black, 2));
                  })),
                  0)
            << direction;
    // This proves that each direction paints a visible stroke, not which way it points.
    for (int direction : {1, 2, 3, 4})
        EXPECT_GT(LookTest::countPainted(render({20, 20}, [&](QPainter& p) {
                      drawChevron(p, direction, QRectF(2, 2, 16, 16), QPen(Qt::black, 2));
                  })),
                  20)
            << direction;
    // The dot puts antialiasing back as it found it.
    QImage image = LookTest::transparentImage(20, 20);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    drawDot(painter, QPointF(10, 10), QBrush(Qt::red));
    EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
    // The painter is ended before the image is read, so that the drawing is finished and the image
    // is free.
    painter.end();
    // 8 pixels around the centre (10, 10) run from 10 - 4 = 6 up to 13, in both directions.
    EXPECT_EQ(LookTest::colourBounds(image, Qt::red), QRect(6, 6, 8, 8));

    for (double ratio : {1.0, 2.0}) {
        // The tile is 16 logical pixels on a side, twice the 8 passed in, whatever the ratio. Only
        // its device pixels grow: 16 at ratio 1 and 32 at ratio 2, so stripes keep their width on
        // a dense screen.
        const QBrush brush = stripedBrush(8, Qt::white, Qt::black, ratio);
        const QPixmap tile = brush.texture();
        EXPECT_EQ(tile.size(), QSize(int(16 * ratio), int(16 * ratio))) << ratio;
        EXPECT_EQ(tile.deviceIndependentSize(), QSizeF(16, 16));
    }
    // Three cases: an invalid colour stays invalid, so callers can still tell that none was set;
    // full transparency becomes the palette's alternate base; an opaque colour passes through
    // unchanged.
    EXPECT_FALSE(resolveTransparentColour(QColor()).isValid());
    EXPECT_EQ(resolveTransparentColour(Qt::transparent), QPalette().color(QPalette::AlternateBase));
    EXPECT_EQ(resolveTransparentColour(Qt::red), QColor(Qt::red));
    const QPainterPath pill = pillPath(QRectF(0, 0, 40, 10));
    EXPECT_EQ(pill.boundingRect(), QRectF(0, 0, 40, 10));
}

TEST(SharedPainting, ElidedTextStaysWithinItsRectangle)
{
    // Family and pixel size are fixed so that the text is far wider than the 80 pixels it gets.
    QFont font(QStringLiteral("Noto Sans"));
    font.setPixelSize(13);
    const QString text = QStringLiteral("Luminaire group on the north facade, second floor");
    QImage image = LookTest::transparentImage(200, 30);
    QPainter painter(&image);
    QRectF drawn;
    // The last argument receives the rectangle the text took, which is checked beside the ink
    // itself.
    drawElidedText(painter, text, QRectF(10, 5, 80, 20), font, Qt::red, Qt::AlignLeft | Qt::AlignVCenter, Qt::ElideRight,
                   &drawn);
    painter.end();
    const QRect ink = LookTest::colourBounds(image, Qt::red);
    EXPECT_GE(ink.left(), 10);
    // One pixel beyond the rectangle's 80 is tolerated, for the ink here and for the reported
    // width below.
    EXPECT_LE(ink.right(), 10 + 80 + 1);
    EXPECT_LE(drawn.width(), 81);
    // Confirms that the text really is too long even for 81 pixels: cut to that width it ends in
    // an ellipsis. A text that fitted would meet the bounds above without any eliding.
    EXPECT_EQ(QFontMetricsF(font).elidedText(text, Qt::ElideRight, 81).right(1), QString(QChar(0x2026)));
}

// The blue title and the red subtitle can be told apart by colour alone. Only the address of the
// style is stored, so the style must outlive the card.
CardStyle baseCard(const VeskoStyle& style, int layout)
{
    CardStyle card;
    card.style = &style;
    card.layout = layout;
    card.palette = style.standardPalette();
    card.state = QStyle::State_Enabled;
    card.rect = QRectF(0, 0, 400, 70);
    card.title = QStringLiteral("Foyer");
    card.titleColour = QColor(0, 0, 255);
    card.subtitleColour = QColor(255, 0, 0);
    return card;
}

// The image has 60 rows more than the card, so text that runs past the card's bottom edge is still
// seen and counted. Set the card's rectangle before calling, as it decides both the image size and
// the layout.
QImage paint(const CardStyle& card)
{
    return render({int(card.rect.width()), int(card.rect.height()) + 60}, [&](QPainter& p) { paintCard(p, card); });
}

TEST(CardPainting, SubtitleLinesAndPlacements)
{
    ThemeFixture fixture;
    const VeskoStyle& style = fixture.style();
    CardStyle large = baseCard(style, CardStyle::Large);
    large.flags = CardStyle::HasSubtitle;
    large.subtitle = QStringLiteral("Lobby\nArea 12\nNorth Wall");
    const int spacing = QFontMetrics(large.subtitleFont).lineSpacing();
    // The 70 pixels already hold one subtitle line; the two further lines of this text add one
    // line spacing each.
    EXPECT_EQ(cardSizeHint(large).height(), 70 + 2 * spacing);
    // The card is painted in the rectangle it has, not in its hint, so the rectangle is grown
    // first to give all three lines their room.
    large.rect.setHeight(cardSizeHint(large).height());
    EXPECT_EQ(LookTest::colourBands(paint(large), large.subtitleColour), 3);
    // The text still has its two line breaks; the flag alone brings the height back to 70 and the
    // painted lines to one.
    large.flags |= CardStyle::SingleLineSubtitle;
    EXPECT_EQ(cardSizeHint(large).height(), 70);
    large.rect.setHeight(70);
    EXPECT_EQ(LookTest::colourBands(paint(large), large.subtitleColour), 1);

    CardStyle medium = baseCard(style, CardStyle::Medium);
    medium.flags = CardStyle::HasSubtitle;
    medium.subtitle = QStringLiteral("Lobby");
    medium.rect.setHeight(44);
    EXPECT_EQ(cardSizeHint(medium).height(), 44);
    // Flag and text are both set, yet a medium card paints no subtitle until its placement is
    // changed to Beside.
    EXPECT_EQ(LookTest::countColour(paint(medium), medium.subtitleColour), 0);
    medium.subtitlePlacement = CardStyle::Beside;
    const QRect beside = LookTest::colourBounds(paint(medium), medium.subtitleColour);
    // In whole numbers 2 * 400 / 3 is 266, so the subtitle starts right of 226 and ends at least
    // 24 pixels before the card's edge.
    EXPECT_GT(beside.left(), 2 * 400 / 3 - 40);
    EXPECT_LE(beside.right(), 400 - 24);

    CardStyle plain = baseCard(style, CardStyle::Large);
    // The width is the title's advance between margins of 24 on both sides.
    EXPECT_EQ(cardSizeHint(plain), QSize(24 + 24 + QFontMetrics(plain.titleFont).horizontalAdvance(plain.title), 70));
    // While editing the texts are left to the editor.
    plain.state |= QStyle::State_Editing;
    EXPECT_EQ(LookTest::countColour(paint(plain), plain.titleColour), 0);
}

TEST(CardPainting, ExtraLargeCardsPaintTheirRowInTheBottom70Pixels)
{
    ThemeFixture fixture;
    CardStyle card = baseCard(fixture.style(), CardStyle::ExtraLarge);
    card.rect = QRectF(0, 0, 400, 150);
    EXPECT_EQ(cardSizeHint(card).height(), 150);
    // The row of 70 pixels sits at the bottom of the 150: 150 - 70 = 80 pixels lie above it, and
    // the title must be painted below that line.
    EXPECT_EQ(cardHeaderOffset(card), 80);
    const QRect title = LookTest::colourBounds(paint(card), card.titleColour);
    EXPECT_GE(title.top(), 80);
    EXPECT_LE(title.bottom(), 150);
    // The rectangle is still 150 high, so these results show that height and offset follow the
    // layout, not the rectangle.
    card.layout = CardStyle::Small;
    EXPECT_EQ(cardSizeHint(card).height(), 34);
    EXPECT_EQ(cardHeaderOffset(card), 0);
    // A layout number that is not known is measured with a height of 70, like a large card.
    card.layout = 9;
    EXPECT_EQ(cardSizeHint(card).height(), 70);
}

TEST(CardPainting, SelectionHoverAndBackgrounds)
{
    ThemeFixture fixture;
    const VeskoStyle& style = fixture.style();
    CardStyle card = baseCard(style, CardStyle::Large);
    card.backgroundColour = QColor(0, 128, 0);
    // A point well right of the short title, with no action there, so its pixel is pure
    // background.
    const QPointF empty(300, 35);
    EXPECT_EQ(paint(card).pixelColor(empty.toPoint()), card.backgroundColour);
    // Selection wins over the card's own background colour.
    card.state |= QStyle::State_Selected;
    EXPECT_EQ(paint(card).pixelColor(empty.toPoint()), card.palette.color(QPalette::Active, QPalette::Highlight));
    // Without a colour of its own the card takes it from the palette: alternate base while
    // hovered, base otherwise.
    card.backgroundColour = QColor();
    card.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    EXPECT_EQ(paint(card).pixelColor(empty.toPoint()), card.palette.color(QPalette::Active, QPalette::AlternateBase));
    card.state = QStyle::State_Enabled;
    EXPECT_EQ(paint(card).pixelColor(empty.toPoint()), card.palette.color(QPalette::Active, QPalette::Base));
}

TEST(CardPainting, ActionButtonsAndTheirHits)
{
    ThemeFixture fixture;
    const VeskoStyle& style = fixture.style();
    const int s = style.pixelMetric(QStyle::PM_ToolBarIconSize);
    for (bool arrow : {false, true}) {
        CardStyle card = baseCard(style, CardStyle::Large);
        card.actions = {{7, QIcon(), QStyle::State_Enabled}, {8, QIcon(), QStyle::State_None}};
        if (arrow)
            card.flags |= CardStyle::HasDisclosureArrow;
        // Actions are packed against the right end, 24 pixels before the edge. The disclosure
        // arrow takes 25 more, so they end at 376 without it and at 351 with it.
        const double end = 400 - (arrow ? 49 : 24);
        // Each action takes s + 10 pixels: a square of s + 8 and a gap of 2. Were s 24, without
        // the arrow, the first would start at 376 - 68 = 308 and the second at 342, both 32 pixels
        // square and 19 pixels from the top.
        const double x0 = end - 2 * (s + 10);
        const double y = (70 - (s + 8)) / 2.0;
        const CardActionHit first = cardActionAt(card, QPointF(x0, 35));
        EXPECT_EQ(first.id, 7);
        EXPECT_EQ(first.rect, QRectF(x0, y, s + 8, s + 8));
        // This point lies in the gap behind the first square and still counts for the first
        // action, so there is no dead strip between the two.
        EXPECT_EQ(cardActionAt(card, QPointF(x0 + s + 9, 35)).id, 7);
        // The disabled one is still reported; its owner does not act on it.
        const CardActionHit second = cardActionAt(card, QPointF(x0 + s + 10, 35));
        EXPECT_EQ(second.id, 8);
        EXPECT_EQ(second.rect.x(), x0 + s + 10);
        // Right of the last action, left of the first and above the squares the id is -1, which
        // callers must treat as no action.
        EXPECT_EQ(cardActionAt(card, QPointF(end + 1, 35)).id, -1);
        EXPECT_EQ(cardActionAt(card, QPointF(x0 - 1, 35)).id, -1);
        EXPECT_EQ(cardActionAt(card, QPointF(x0, y - 1)).id, -1);
        // The reserve is the margin, the arrow if shown, 9 pixels of distance and the actions.
        // With s as 24 that is 24 + 9 + 68 = 101, or 126 with the arrow.
        EXPECT_EQ(cardRightReserve(card), 24 + (arrow ? 25 : 0) + 9 + 2 * (s + 10));
    }
    // A hovered action shows its own hover background; a disabled one none.
    CardStyle card = baseCard(style, CardStyle::Large);
    const QColor hover = card.palette.color(QPalette::Active, QPalette::AlternateBase);
    card.actions = {{1, QIcon(), QStyle::State_Enabled | QStyle::State_MouseOver}};
    card.state |= QStyle::State_MouseOver;
    // The only action starts at 376 - (s + 10), so this point is 5 pixels inside it.
    const QRect button = cardActionAt(card, QPointF(400 - 24 - s - 5, 35)).rect.toRect();
    ASSERT_FALSE(button.isEmpty());
    const QImage hovered = paint(card);
    // The card itself is hovered too, yet its background stays at the base colour: while the mouse
    // is on an action, the highlight belongs to the action.
    EXPECT_EQ(hovered.pixelColor(300, 35).rgb(), card.palette.color(QPalette::Active, QPalette::Base).rgb());
    EXPECT_GT(LookTest::countColour(hovered.copy(button), hover), s * s / 2);
    // Without the enabled state the button area shows no hover colour at all, neither the action's
    // nor the card's.
    card.actions[0].state = QStyle::State_MouseOver;
    EXPECT_EQ(LookTest::countColour(paint(card).copy(button), hover), 0);
}

// A card filled for a widget without the application style measures with
// the application's style instead of reading metrics through no style.
TEST(CardPainting, ACardWithoutAStyleUsesTheApplicationStyle)
{
    ThemeFixture fixture;
    CardStyle card = baseCard(fixture.style(), CardStyle::Large);
    card.style = nullptr;
    card.actions = {{3, QIcon(), QStyle::State_Enabled}};
    // The expected numbers are measured with the application's style, the one the card has to fall
    // back to.
    const int s = QApplication::style()->pixelMetric(QStyle::PM_ToolBarIconSize);
    EXPECT_EQ(cardActionAt(card, QPointF(400 - 24 - (s + 10), 35)).id, 3);
    EXPECT_EQ(cardRightReserve(card), 24 + 9 + s + 10);
    const QImage image = paint(card);
    EXPECT_GT(LookTest::countPainted(image), 0);
}

TEST(CardPainting, TheAlertDotFollowsTheTitle)
{
    ThemeFixture fixture;
    const VeskoStyle& style = fixture.style();
    CardStyle card = baseCard(style, CardStyle::Large);
    card.flags = CardStyle::HasAlertDot;
    const QImage image = paint(card);
    // The dot is found by this colour, which neither the title nor the background of this card
    // uses.
    const QColor negative = style.colour(VeskoStyle::Negative);
    const QRect dot = LookTest::colourBounds(image, negative);
    // 8 pixels across, its antialiased rim at a fractional centre included.
    EXPECT_GE(dot.width(), 7);
    EXPECT_LE(dot.width(), 9);
    EXPECT_GE(dot.height(), 7);
    EXPECT_LE(dot.height(), 9);
    const QRect title = LookTest::colourBounds(image, card.titleColour);
    // The dot keeps a small distance behind the title's last painted column, and vertically it
    // stays within the height of the letters, give or take a pixel.
    EXPECT_GE(dot.left() - title.right(), 2);
    EXPECT_LE(dot.left() - title.right(), 10);
    EXPECT_GT(dot.top(), title.top());
    EXPECT_LT(dot.bottom(), title.bottom() + 2);
}

// A card button in a narrow column says its whole subtitle on as many lines
// as it needs: every line fits the width, no word is lost or split, a word
// wider than the width keeps a line of its own, and line breaks of its own
// are kept.
TEST(CardPainting, AWrappingCardBreaksItsSubtitleAtSpacesToItsWidth)
{
    QFont font = QApplication::font();
    font.setPixelSize(12);
    const QFontMetricsF metrics(font);
    const QString sentence = QStringLiteral("Not possible: at least 65 ballasts for 64 short addresses");
    struct Case
    {
        QString text;
        double width;
        int lines;
    };
    // In order: the width fits the whole sentence; it fits up to "ballasts", so the rest moves
    // down; no word fits, so each gets its own line; there is ample width but the text brings its
    // own break; and empty text, which splits into one empty line.
    const std::vector<Case> cases{
        {sentence, metrics.horizontalAdvance(sentence) + 1, 1},
        {sentence, metrics.horizontalAdvance(QStringLiteral("Not possible: at least 65 ballasts")) + 1, 2},
        {QStringLiteral("Restart discovery"), 1, 2},
        {QStringLiteral("K1234 is offline\nTry again"), 1000, 2},
        {QString(), 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " in " + std::to_string(c.width));
        const QString wrapped = WrappingCardButton::wrapped(c.text, font, c.width);
        const QStringList lines = wrapped.split(QLatin1Char('\n'));
        EXPECT_EQ(lines.size(), c.lines) << wrapped.toStdString();
        // Only lines with a space are measured, because a single word may be wider than the width.
        for (const QString& line : lines)
            if (line.contains(QLatin1Char(' ')))
                EXPECT_LE(metrics.horizontalAdvance(line), c.width) << line.toStdString();
        // With breaks turned back into spaces, both texts must hold the same words in the same
        // order.
        EXPECT_EQ(QString(wrapped).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified(), c.text.simplified());
    }
}

// Narrowed, the button asks for the height of its subtitle's lines; the
// card keeps the subtitle as it was set.
TEST(CardPainting, AWrappingCardAsksForTheHeightOfItsLines)
{
    WrappingCardButton button;
    button.card.layout = CardStyle::Large;
    button.card.flags |= CardStyle::HasSubtitle;
    button.card.subtitle = QStringLiteral("Not possible: at least 65 ballasts for 64 short addresses");
    // The size hint depends on the width the button has at the moment, so the button is resized
    // before each hint is read.
    button.resize(1000, button.sizeHint().height());
    const int wide = button.sizeHint().height();
    button.resize(160, wide);
    EXPECT_GT(button.sizeHint().height(), wide);
    // The breaks must not be written back into the card, or those of a narrow width would remain
    // after the button is widened.
    EXPECT_EQ(button.card.subtitle, QStringLiteral("Not possible: at least 65 ballasts for 64 short addresses"));
}

} // namespace CardPaintingTestFile
