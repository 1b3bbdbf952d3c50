/*
 * Checks the style in three stages: palette files turned into colours, rectangles and sizes worked
 * out for controls, and pixels painted. The palette tests write a temporary file, load it and read
 * it back through color for Qt's standard roles and colour for the style's own. Tests of the style
 * itself take it from a ThemeFixture, which starts with the dark theme and can be switched to
 * another. Painting tests fill in a style option by hand, draw one element onto a transparent
 * image and compare pixels with colours from the palette.
 */
#include "application/look_test_support.h"
#include "style/tarnel_palette.h"
#include "style/vesko_style.h"
#include "support/temp_dir.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QStyleOption>

#include <gtest/gtest.h>

namespace StyleTestFile {

using LookTest::ThemeFixture;

// Writes the text to a temporary file and loads that. Failures are reported with EXPECT because
// the ASSERT macros need a function returning void. The file is closed before loading, so that
// buffered text has reached it.
VeskoStyle::Palette paletteFrom(const QByteArray& text)
{
    TestSupport::TempDir folder;
    QFile file(folder.file(QStringLiteral("palette.csv")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    VeskoStyle::Palette palette;
    EXPECT_TRUE(palette.load(file.fileName()));
    return palette;
}

// Each line on its own: a bad field or line is skipped and the rest applies.
TEST(StylePalette, LinesOfThePaletteFile)
{
    const VeskoStyle::Palette palette = paletteFrom("#0000ff, blue\n"
                                                    "#ff0000, blue\n"    // defined twice: the first stays
                                                    "#123, \n"           // too few fields
                                                    "#nocolour, broken\n"
                                                    "Window, blue\n"
                                                    "Base, red\n"        // not defined: parsed as a colour text
                                                    "Text, nearblack\n"  // defined only below: skipped
                                                    "#141414, nearblack\n"
                                                    "Positive, #36dd42, nearblack\n"
                                                    "Negative, nosuchcolour, blue\n"
                                                    "NoSuchRole, blue\n"
                                                    "Button\n"
                                                    "garbage line without separators\n"
                                                    "Link,blue\n"        // no whitespace after the comma
                                                    "\n"
                                                    "Highlight, broken\n");
    // A palette nobody has touched is the reference for skipped lines: Text, Link and Highlight
    // must still have its colours.
    const QPalette defaults;
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Window), QColor(Qt::blue));
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Window), QColor(Qt::blue));
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Text), defaults.color(QPalette::Active, QPalette::Text));
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Link), defaults.color(QPalette::Active, QPalette::Link));
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Highlight), defaults.color(QPalette::Active, QPalette::Highlight));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        EXPECT_EQ(palette.colour(group, VeskoStyle::Positive), QColor(0x36, 0xdd, 0x42));
    // The third field is for the disabled group alone: "Positive, #36dd42, nearblack" gives 36dd42
    // to the active and inactive groups and 141414 to the disabled one.
    EXPECT_EQ(palette.colour(QPalette::Disabled, VeskoStyle::Positive), QColor(0x14, 0x14, 0x14));
    // Fields are judged one by one. The unknown name leaves the active colour of Negative unset,
    // yet the blue in the third field still applies to the disabled group.
    EXPECT_FALSE(palette.colour(QPalette::Active, VeskoStyle::Negative).isValid());
    EXPECT_EQ(palette.colour(QPalette::Disabled, VeskoStyle::Negative), QColor(Qt::blue));
    EXPECT_FALSE(palette.colour(QPalette::Active, VeskoStyle::Back).isValid());
    // Not a palette file at all.
    VeskoStyle::Palette missing;
    EXPECT_FALSE(missing.load(QStringLiteral("/nonexistent/palette.csv")));
}

// A palette that knows only the standard roles.
class StandardPalette : public TarnelPalette<VeskoStyle::ColourRole, VeskoStyle::ColourRoleCount>
{
protected:
    // Knows no name beyond Qt's roles, so a line such as "Positive, accent" is passed over as one
    // with an unknown role.
    std::optional<VeskoStyle::ColourRole> roleFromName(const QString&) const override { return std::nullopt; }
};

TEST(StylePalette, FieldsKeepTheirSpacesAndNamesTheirCase)
{
    // Names are matched with their case and spaces: "accent" is 0080ff, "Accent" is ff8000, and "
    // Text" is not the role Text. The literal becomes a byte array through a C string, so a zero
    // byte placed in it would cut the file off at that point.
    QByteArray text = "#0080ff, accent\n"
                      "#ff8000, Accent\n"          // another name
                      "#00ff00, accent\n"          // defined again: no effect
                      ", #ff00ff, Window\n"        // not a definition: a role line of an unknown role
                      " Text, accent\n"            // a role name with a space in front
                      "Base,  accent\n"            // a colour field with a space in front
                      "Highlight, Accent\n"
                      "Link, accent\r\n"
                      "\x01\xff\xfe, accent\n"    // bytes that are no text
                      "Positive, accent\n";
    // The long field is no colour, so ToolTipBase keeps its default. LinkVisited comes after it to
    // show that reading goes on with the next line.
    text += "ToolTipBase, " + QByteArray(100000, 'x') + "\n"; // a very long line
    text += "LinkVisited, Accent\n";
    TestSupport::TempDir folder;
    QFile file(folder.file(QStringLiteral("palette.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    VeskoStyle::Palette palette;
    ASSERT_TRUE(palette.load(file.fileName()));
    const QPalette defaults;
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Text, QPalette::Base, QPalette::ToolTipBase})
        EXPECT_EQ(palette.color(QPalette::Active, role), defaults.color(QPalette::Active, role)) << int(role);
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Highlight), QColor(0xff, 0x80, 0x00));
    // The line for Link ends in a carriage return and newline; the return must not become part of
    // the name "accent".
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Link), QColor(0x00, 0x80, 0xff));
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::LinkVisited), QColor(0xff, 0x80, 0x00));
    EXPECT_EQ(palette.colour(QPalette::Inactive, VeskoStyle::Positive), QColor(0x00, 0x80, 0xff));

    // A palette with only the standard roles passes the style's own by.
    StandardPalette standard;
    ASSERT_TRUE(standard.load(file.fileName()));
    EXPECT_FALSE(standard.colour(QPalette::Active, VeskoStyle::Positive).isValid());
    // Shows that the file was really applied, without which the invalid colour above would prove
    // little.
    EXPECT_EQ(standard.color(QPalette::Active, QPalette::Highlight), QColor(0xff, 0x80, 0x00));
}

TEST(StylePalette, ALineWithoutADisabledColourSetsEveryGroup)
{
    ThemeFixture fixture;
    // "PlaceholderText, grey" in the dark file has no third field.
    const QPalette palette = fixture.style().stylePalette();
    // The disabled group is the point here: without a third field it takes the second one, so
    // grey, 8c8b90, is expected in all three groups.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        EXPECT_EQ(palette.color(group, QPalette::PlaceholderText), QColor(0x8c, 0x8b, 0x90)) << int(group);
}

TEST(StylePalette, ShippedColours)
{
    ThemeFixture fixture;
    const VeskoStyle& dark = fixture.style();
    QPalette palette = dark.stylePalette();
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Text), QColor(0xc9, 0xc9, 0xc9));
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Text), QColor(0xc9, 0xc9, 0xc9));
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Text), QColor(0x8c, 0x8b, 0x90));
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Window), palette.color(QPalette::Active, QPalette::Window));
    EXPECT_EQ(dark.colour(QPalette::Active, VeskoStyle::Positive), QColor(0x36, 0xdd, 0x42));
    EXPECT_EQ(dark.colour(QPalette::Disabled, VeskoStyle::Positive), QColor(0x14, 0x14, 0x14));
    EXPECT_EQ(dark.acceptButtonPalette().color(QPalette::Active, QPalette::Button), QColor(0x36, 0xdd, 0x42));
    EXPECT_EQ(dark.destructiveButtonPalette().color(QPalette::Active, QPalette::Button), QColor(0xd6, 0x2e, 0x2e));
    // The style is fetched again after the switch and the earlier reference is not used any more,
    // so the test does not depend on both themes sharing one style object.
    fixture.use(VeskoAppTheme::lightThemeName);
    const VeskoStyle& light = fixture.style();
    EXPECT_EQ(light.stylePalette().color(QPalette::Active, QPalette::Button), QColor(0x00, 0x6e, 0xdc));
    EXPECT_EQ(light.stylePalette().color(QPalette::Disabled, QPalette::WindowText), QColor(0x69, 0x69, 0x69));
    EXPECT_EQ(light.colour(QPalette::Disabled, VeskoStyle::Positive), QColor(0xEA, 0xEB, 0xED));
}

QStyleOptionSlider scrollBar(int length, int minimum, int maximum, int pageStep, int position)
{
    QStyleOptionSlider option;
    option.rect = QRect(0, 0, 16, length);
    option.orientation = Qt::Vertical;
    option.minimum = minimum;
    option.maximum = maximum;
    option.pageStep = pageStep;
    option.sliderPosition = position;
    return option;
}

TEST(StyleGeometry, ScrollBarsSpinBoxesLineEditsAndIndicators)
{
    ThemeFixture fixture;
    const VeskoStyle& style = fixture.style();
    struct BarCase
    {
        int minimum, maximum, pageStep, position;
        QRect slider;
    };
    const int minimumLength = style.pixelMetric(QStyle::PM_ScrollBarSliderMin);
    // The slider takes the page's share of the bar: 200 * 100 / (100 + 100) = 100 pixels, at y 0
    // for position 0 and y 100 for position 100. An empty range, 5 to 5, fills the whole 200. A
    // page of 1 in 100000 would round to nothing and is raised to the minimum length. Two pixels
    // stay free on both sides, 16 - 4 = 12.
    for (const BarCase& c : {BarCase{0, 100, 100, 0, QRect(2, 0, 12, 100)}, BarCase{0, 100, 100, 100, QRect(2, 100, 12, 100)},
                             BarCase{5, 5, 10, 5, QRect(2, 0, 12, 200)},
                             BarCase{0, 100000, 1, 0, QRect(2, 0, 12, minimumLength)}}) {
        const QStyleOptionSlider option = scrollBar(200, c.minimum, c.maximum, c.pageStep, c.position);
        EXPECT_EQ(style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider), c.slider)
            << c.maximum << " " << c.position;
    }
    const QStyleOptionSlider bar = scrollBar(200, 0, 100, 100, 0);
    // The page area begins where the slider ends, at 100, and has the bar's full width of 16. The
    // line-step area is null, so sliders have the whole length to themselves.
    EXPECT_EQ(style.subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarAddPage), QRect(0, 100, 16, 100));
    EXPECT_TRUE(style.subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarAddLine).isNull());

    QStyleOptionSpinBox spin;
    spin.rect = QRect(0, 0, 100, 30);
    // Corner points of a QRect are inclusive: x 78 to 90 is 13 pixels and y 0 to 14 is 15, the
    // upper half of 30. The edit field runs up to and including column 78.
    EXPECT_EQ(style.subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxUp), QRect(QPoint(78, 0), QPoint(90, 14)));
    EXPECT_EQ(style.subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxEditField),
              QRect(QPoint(0, 0), QPoint(78, 29)));
    spin.buttonSymbols = QAbstractSpinBox::NoButtons;
    EXPECT_TRUE(style.subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxUp).isNull());
    EXPECT_EQ(style.subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxEditField), spin.rect);

    QStyleOptionFrame frame;
    frame.rect = QRect(10, 5, 120, 40);
    // Ten pixels go on every side: 120 - 20 = 100 and 40 - 20 = 20. The origin (10, 5) is not
    // zero, so a result that ignored the frame's position would fail.
    EXPECT_EQ(style.subElementRect(QStyle::SE_LineEditContents, &frame), QRect(20, 15, 100, 20));
    frame.rect = QRect(0, 0, 120, 40);
    frame.direction = Qt::RightToLeft;
    // The margins are equal left and right, so mirroring gives the same rectangle again, (10, 10,
    // 100, 20).
    EXPECT_EQ(style.subElementRect(QStyle::SE_LineEditContents, &frame),
              QStyle::visualRect(Qt::RightToLeft, frame.rect, QRect(10, 10, 100, 20)));
    // A plain option is not a frame option, and the style must notice this by its type and answer
    // with a null rectangle.
    QStyleOption plain;
    plain.rect = frame.rect;
    EXPECT_TRUE(style.subElementRect(QStyle::SE_LineEditContents, &plain).isNull());

    QStyleOptionButton button;
    // For contents 10 pixels wide, the check box adds 32 and the radio button 18. The tool button
    // adds 8 both ways and must manage without an option.
    EXPECT_EQ(style.sizeFromContents(QStyle::CT_CheckBox, &button, QSize(10, 16)).width(), 42);
    EXPECT_EQ(style.sizeFromContents(QStyle::CT_RadioButton, &button, QSize(10, 16)).width(), 28);
    EXPECT_EQ(style.sizeFromContents(QStyle::CT_ToolButton, nullptr, QSize(24, 24)), QSize(32, 32));
    EXPECT_EQ(style.pixelMetric(QStyle::PM_ScrollBarExtent), 16);
    EXPECT_EQ(style.styleHint(QStyle::SH_LineEdit_PasswordCharacter), 0x2022);
}

TEST(StyleGeometry, ArrowIconsAreCachedPerRatio)
{
    ThemeFixture fixture;
    const VeskoStyle& style = fixture.style();
    const QIcon first = style.cachedArrowIcon(1, 2.0);
    // Copies of one icon share their cache key, so equal keys mean that the stored icon was
    // returned and not a newly drawn one.
    EXPECT_EQ(style.cachedArrowIcon(1, 2.0).cacheKey(), first.cacheKey());
    const QIcon other = style.cachedArrowIcon(1, 1.0);
    EXPECT_NE(other.cacheKey(), first.cacheKey());
    EXPECT_EQ(style.cachedArrowIcon(1, 1.0).cacheKey(), other.cacheKey());
    EXPECT_EQ(style.standardIcon(QStyle::SP_ArrowUp).cacheKey(), style.cachedArrowIcon(1, qApp->devicePixelRatio()).cacheKey());
    // Disabled arrows are drawn in the disabled WindowText.
    const QImage disabled = other.pixmap(16, QIcon::Disabled).toImage();
    // One exact match is enough, since smoothed edges blend the colour with transparency.
    EXPECT_GT(LookTest::countColour(disabled, style.stylePalette().color(QPalette::Disabled, QPalette::WindowText)), 0);
    EXPECT_FALSE(style.standardIcon(QStyle::SP_DirIcon).isNull());
}

// Paints one element of the style on a transparent image.
template <typename Paint>
QImage render(QSize size, Paint paint)
{
    QImage image = LookTest::transparentImage(size.width(), size.height());
    // Declared after the image so that it is destroyed first: a painter must not outlive the
    // device it paints on.
    QPainter painter(&image);
    paint(painter);
    return image;
}

TEST(StylePainting, PushButtonPanels)
{
    ThemeFixture fixture;
    const VeskoStyle& style = fixture.style();
    const QPalette palette = style.standardPalette();
    const QColor accent = palette.color(QPalette::Active, QPalette::Button);
    struct Case
    {
        QStyle::State state;
        QColor fill;
    };
    // Without State_Enabled, hovering and pressing make no difference and the disabled colour is
    // used. When enabled, pressing gives darker(133) and hovering darker(114). darker divides the
    // brightness by the factor over 100, so a value of 200 becomes about 150 when pressed and 175
    // when hovered.
    for (const Case& c : {Case{QStyle::State_MouseOver, palette.color(QPalette::Disabled, QPalette::Button)},
                          Case{QStyle::State_Sunken, palette.color(QPalette::Disabled, QPalette::Button)},
                          Case{QStyle::State_Enabled | QStyle::State_Sunken, accent.darker(133)},
                          Case{QStyle::State_Enabled | QStyle::State_MouseOver, accent.darker(114)},
                          Case{QStyle::State_Enabled, accent}}) {
        QStyleOptionButton option;
        option.rect = QRect(0, 0, 60, 30);
        option.palette = palette;
        option.state = c.state;
        const QImage image = render({60, 30}, [&](QPainter& p) { style.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &p); });
        EXPECT_EQ(image.pixelColor(30, 15).rgb(), c.fill.rgb()) << int(c.state);
        // The panel has 60 * 30 = 1800 pixels. Requiring more than 1000 in the exact fill colour
        // leaves room for rounded corners but rules out a fill limited to the middle.
        EXPECT_GT(LookTest::countColour(image, c.fill), 1000);
    }
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Button), QColor(0x14, 0x14, 0x14));
}

TEST(StylePainting, CheckBoxIndicators)
{
    ThemeFixture fixture;
    const VeskoStyle& style = fixture.style();
    const QPalette palette = style.standardPalette();
    QMenu menu;
    auto indicator = [&](QStyle::State state, const QWidget* widget) {
        QStyleOptionButton option;
        option.rect = QRect(0, 0, 20, 20);
        option.palette = palette;
        option.state = state;
        return render({20, 20}, [&](QPainter& p) { style.drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &p, widget); });
    };
    // Corners: radius 2 in menus, 6 elsewhere.
    const QImage inMenu = indicator(QStyle::State_Enabled | QStyle::State_On, &menu);
    const QImage elsewhere = indicator(QStyle::State_Enabled | QStyle::State_On, nullptr);
    // Pixel (1, 1) has its centre at (1.5, 1.5). With radius 2 that is 0.7 from the corner's
    // centre (2, 2), well inside. With radius 6 it is 6.4 from (6, 6), just outside, so little or
    // no paint reaches it.
    EXPECT_GT(qAlpha(inMenu.pixel(1, 1)), 200);
    EXPECT_LT(qAlpha(elsewhere.pixel(1, 1)), 60);
    // Checked: a tick in ButtonText; partial: a window-coloured bar and no tick.
    const QColor tick = palette.color(QPalette::Active, QPalette::ButtonText);
    EXPECT_GT(LookTest::countColour(elsewhere, tick), 0);
    const QImage partial = indicator(QStyle::State_Enabled | QStyle::State_NoChange, nullptr);
    EXPECT_EQ(LookTest::countColour(partial, tick), 0);
    // The bar covers the middle, while two pixels from the left edge the box still shows its
    // button fill.
    EXPECT_EQ(partial.pixelColor(10, 10), palette.color(QPalette::Window));
    EXPECT_EQ(partial.pixelColor(2, 10), palette.color(QPalette::Button));
}

TEST(StylePainting, ProgressBarsFillFromTheMinimumAndBusyBarsSweep)
{
    const QRect bar(0, 0, 200, 10);
    struct Case
    {
        qint64 minimum, maximum, progress;
        QRect chunk;
    };
    // The expected widths run from 10 to 200: halfway is 10 + 190 / 2 = 105. Progress counts from
    // the minimum, so 100 in 50 to 150 is also halfway, and values outside the range are held at
    // its ends. Equal limits mean busy, even 7 and 7; there 225 is on the way back, at 300 - 225 =
    // 75.
    for (const Case& c : {Case{0, 100, 50, QRect(0, 0, 105, 10)}, Case{50, 150, 100, QRect(0, 0, 105, 10)},
                          Case{0, 100, 500, QRect(0, 0, 200, 10)}, Case{0, 100, -5, QRect(0, 0, 10, 10)},
                          Case{0, 100, 100, QRect(0, 0, 200, 10)},
                          // Busy: a 50-pixel chunk from 0 to 150 and back over 300 steps.
                          Case{0, 0, 0, QRect(0, 0, 50, 10)}, Case{0, 0, 75, QRect(75, 0, 50, 10)},
                          Case{0, 0, 150, QRect(150, 0, 50, 10)}, Case{0, 0, 225, QRect(75, 0, 50, 10)},
                          Case{7, 7, 300, QRect(0, 0, 50, 10)},
                          // A negative value keeps the chunk inside the bar.
                          Case{0, 0, -75, QRect(0, 0, 50, 10)}})
        EXPECT_EQ(VeskoStyle::progressChunk(bar, c.minimum, c.maximum, c.progress), c.chunk)
            << c.minimum << ".." << c.maximum << " " << c.progress;

    ThemeFixture fixture;
    const VeskoStyle& style = fixture.style();
    QStyleOptionProgressBar option;
    option.rect = bar;
    option.palette = style.standardPalette();
    option.minimum = 0;
    option.maximum = 0;
    option.progress = 150;
    const QImage busy = render({200, 10}, [&](QPainter& p) { style.drawControl(QStyle::CE_ProgressBarContents, &option, &p); });
    const QColor accent = option.palette.color(QPalette::Button);
    const QRect chunk = LookTest::colourBounds(busy, accent);
    EXPECT_GE(chunk.left(), 150); // the pill's round ends are blended
    EXPECT_LE(chunk.left(), 152);
    EXPECT_GE(chunk.right(), 197);
    // The contents element paints just the chunk, so the 150 columns to its left must stay
    // transparent.
    EXPECT_EQ(LookTest::countPainted(busy.copy(0, 0, 150, 10)), 0);
}

TEST(StylePainting, SpinBoxesWithoutButtonsShowOnlyTheirFrame)
{
    ThemeFixture fixture;
    const VeskoStyle& style = fixture.style();
    QStyleOptionSpinBox option;
    option.rect = QRect(0, 0, 100, 30);
    option.palette = style.standardPalette();
    option.state = QStyle::State_Enabled;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.frame = true;
    const QColor arrow = style.stylePalette().color(QPalette::Active, QPalette::Text);
    const QImage withButtons = render({100, 30}, [&](QPainter& p) { style.drawComplexControl(QStyle::CC_SpinBox, &option, &p); });
    // Proves that the arrow colour can be found when buttons are drawn; otherwise the count of 0
    // below would say nothing.
    EXPECT_GT(LookTest::countColour(withButtons, arrow), 0);
    option.buttonSymbols = QAbstractSpinBox::NoButtons;
    const QImage bare = render({100, 30}, [&](QPainter& p) { style.drawComplexControl(QStyle::CC_SpinBox, &option, &p); });
    EXPECT_EQ(LookTest::countColour(bare, arrow), 0);
    EXPECT_EQ(bare.pixelColor(50, 15).rgb(), option.palette.color(QPalette::Base).rgb());
    // Row 0 holds the frame line. It is sampled at x 50, halfway along, where the corners cannot
    // affect the colour.
    EXPECT_EQ(bare.pixelColor(50, 0).rgb(), option.palette.color(QPalette::AlternateBase).rgb());
}

} // namespace StyleTestFile
