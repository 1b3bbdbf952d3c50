/*
 * Checks what the application's look is made of in each theme: which resource a search prefix
 * finds, the palette and its contrast, icons and how they are cached, tool tip texts, fonts, and
 * that the named files are compiled in. Most tests build a ThemeFixture, switch it with use(), and
 * compare the palette, style or drawn icons with resources read directly through ":/" paths or
 * with fixed colours. Palette, style, font and the registered override belong to the whole
 * process, so they are shared between tests. An override is put into force by
 * registerThemeResource, installSearchPaths and applyTheme in that order, and is taken out again
 * by unregistering and repeating the last two.
 */
#include "application/look_test_support.h"
#include "style/action_text.h"
#include "style/icons.h"
#include "style/lazy_svg_icon_engine.h"
#include "style/vesko_app_theme.h"
#include "style/vesko_style.h"
#include "support/built_path.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyleFactory>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#ifndef LOOK_TEST_OVERRIDES
// Folder of the override resources that two of the tests register. The fallback keeps the file
// compiling where the build passes no definition.
#define LOOK_TEST_OVERRIDES ""
#endif

namespace ThemeTestFile {

using LookTest::ThemeFixture;

// A path that cannot be opened gives the same empty array as an empty file, so comparing two
// results tells the paths apart only when at least one of them has content.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The prefix finds the theme's own file, and the common one where the
// theme has none.
TEST(Theme, PrefixesResolveToTheChosenThemeThenTheCommonFolder)
{
    // Each pass compares what a prefixed name yields with the file in the theme's own folder. In
    // the dark pass, "lmri:/theme/palette.csv" must equal ":/dark/theme/palette.csv".
    ThemeFixture fixture;
    for (const QString& theme : {VeskoAppTheme::lightThemeName, VeskoAppTheme::darkThemeName}) {
        fixture.use(theme);
        EXPECT_EQ(fixture.theme_->currentTheme(), theme);
        const QString folder = QStringLiteral(":/") + theme;
        EXPECT_EQ(contents(QStringLiteral("lmri:/theme/palette.csv")), contents(folder + "/theme/palette.csv"));
        EXPECT_EQ(contents(Icons::iconPath(QStringLiteral("checkmark"))), contents(folder + "/icons/checkmark.svg"));
        EXPECT_EQ(contents(QStringLiteral("pellin:/pellin_widgets/icons/search.svg")),
                  contents(folder + "/pellin_widgets/icons/search.svg"));
        // The active checkmark lies in the common folder, so this line covers the second step of
        // the search, where the theme's folder has no such file.
        EXPECT_EQ(contents(Icons::iconPath(QStringLiteral("checkmark_active"))),
                  contents(QStringLiteral(":/icons/checkmark_active.svg")));
        // On from the common folder, Off from the theme's.
        const QIcon checkmark =
            Icons::loadIcon(QStringLiteral("checkmark"), {{QIcon::Normal, QIcon::On}, {QIcon::Normal, QIcon::Off}});
        // Different pictures for On and Off show that the two variants come from two files. If the
        // On variant were dropped, the icon would fall back to the Off file and both pictures
        // would be equal.
        EXPECT_NE(checkmark.pixmap(24, QIcon::Normal, QIcon::On).toImage(),
                  checkmark.pixmap(24, QIcon::Normal, QIcon::Off).toImage());
        // The reference icon is built straight from the theme's file and drawn at the same size of
        // 24, so the pictures match pixel for pixel only if the same file was used.
        EXPECT_EQ(checkmark.pixmap(24, QIcon::Normal, QIcon::Off).toImage(),
                  QIcon(folder + "/icons/checkmark.svg").pixmap(24).toImage());
    }
    // Guards the comparisons in the loop: were both themes' palettes identical, a prefix stuck on
    // one theme would still pass them.
    EXPECT_NE(contents(":/light/theme/palette.csv"), contents(":/dark/theme/palette.csv"));
}

// The pixels a drawn form covers, whatever its colour.
std::vector<bool> coverage(const QIcon& icon, QIcon::Mode mode, QIcon::State state)
{
    // A pixel counts as covered from alpha 128 upwards, so faint antialiased edges count as
    // background. Colour is ignored. The result runs row by row, which lets two pictures of equal
    // size be compared index by index.
    const QImage image = icon.pixmap(24, mode, state).toImage();
    std::vector<bool> covered;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            covered.push_back(qAlpha(image.pixel(x, y)) > 127);
    return covered;
}

// Lists of choices draw this icon on every row: a row not chosen must not
// show a tick that only its colour tells from a chosen one.
TEST(Theme, AnUncheckedRowsMarkHasAnotherShapeThanACheckedRowsTick)
{
    // All four variants are loaded because a disabled row must also differ in shape between
    // checked and unchecked, not only an enabled one.
    ThemeFixture fixture;
    for (const QString& theme : {VeskoAppTheme::lightThemeName, VeskoAppTheme::darkThemeName}) {
        fixture.use(theme);
        const QIcon checkmark = Icons::loadIcon(QStringLiteral("checkmark"), {{QIcon::Normal, QIcon::Off},
                                                                              {QIcon::Disabled, QIcon::Off},
                                                                              {QIcon::Normal, QIcon::On},
                                                                              {QIcon::Disabled, QIcon::On}});
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            const std::vector<bool> on = coverage(checkmark, mode, QIcon::On);
            const std::vector<bool> off = coverage(checkmark, mode, QIcon::Off);
            // Both checks must stop the test: an empty picture would leave nothing to compare, and
            // the loop below uses the indexes of one list on the other.
            ASSERT_FALSE(on.empty());
            ASSERT_EQ(on.size(), off.size());
            std::size_t differing = 0;
            for (std::size_t i = 0; i < on.size(); ++i)
                differing += on[i] != off[i];
            // More than a tenth of the pixels must differ. A picture of 24 by 24 has 576 pixels,
            // so at least 58 of them have to be covered in one state and not in the other.
            EXPECT_GT(differing, on.size() / 10) << theme.toStdString() << " mode " << int(mode);
        }
    }
}

// The About page's links show these logos: each must carry a symbol, not
// only a coloured square.
TEST(Theme, EachSocialLogoDrawsASymbolOnItsColour)
{
    for (const char* name : {"facebook", "instagram", "linked_in", "twitter"}) {
        const QImage logo(QStringLiteral(":/icons/third_party/") + QString::fromLatin1(name) + QStringLiteral(".png"));
        // Stops the test on a picture that did not load, since the loops below would find no
        // pixels in it.
        ASSERT_FALSE(logo.isNull()) << name;
        QSet<QRgb> colours;
        int light = 0;
        for (int y = 0; y < logo.height(); ++y)
            for (int x = 0; x < logo.width(); ++x) {
                const QColor colour = logo.pixelColor(x, y);
                colours.insert(colour.rgba());
                // The alpha test keeps transparent pixels out of the count, as these can carry a
                // light colour that nobody sees.
                light += colour.alpha() > 200 && colour.lightness() > 200;
            }
        // A plain square with a transparent surround would give just two colours, so more than two
        // are needed to show that something is drawn on it.
        EXPECT_GT(colours.size(), 2) << name;
        // The symbol, drawn light on the logo's colour.
        EXPECT_GT(light, logo.width() * logo.height() / 20) << name;
    }
}

// Registers two overrides in turn. The first brings a palette, which must win in the light and in
// the dark theme; the second has an icon but no palette, so the theme's own palette must come
// back. The loop ends on the dark theme, and the colours and icon paths expected after it are the
// dark ones.
TEST(Theme, AnOverrideWithAPaletteReplacesBothThemesPalettesOneWithoutChangesNothing)
{
    ThemeFixture fixture;
    const QString overrides = TestSupport::builtPath(LOOK_TEST_OVERRIDES);
    const QColor overrideColour(0x12, 0x34, 0x56);
    ASSERT_TRUE(VeskoAppTheme::registerThemeResource(overrides + "/override_palette.rcc"));
    for (const QString& theme : {VeskoAppTheme::lightThemeName, VeskoAppTheme::darkThemeName}) {
        fixture.use(theme == VeskoAppTheme::lightThemeName ? theme : QStringLiteral("dark"));
        // The override was registered after the fixture had set up its theme, so the search paths
        // are installed anew first and the palette is applied from them afterwards.
        fixture.theme_->installSearchPaths();
        fixture.theme_->applyTheme();
        EXPECT_EQ(QApplication::palette().color(QPalette::Active, QPalette::Window), overrideColour) << theme.toStdString();
        EXPECT_EQ(QApplication::palette().color(QPalette::Disabled, QPalette::Text), QColor(0x65, 0x43, 0x21));
        // The style's own colours, which are no QPalette roles, must come from the override's
        // palette as well.
        EXPECT_EQ(fixture.style().colour(VeskoStyle::Positive), overrideColour);
    }
    // An override holding only an icon: the theme's palette, the override's icon.
    ASSERT_TRUE(VeskoAppTheme::registerThemeResource(overrides + "/override_icons.rcc"));
    // The second registration follows without an unregister in between. That the dark window
    // colour returns below shows that the first override's palette no longer takes part.
    fixture.theme_->installSearchPaths();
    fixture.theme_->applyTheme();
    EXPECT_EQ(QApplication::palette().color(QPalette::Active, QPalette::Window), QColor(0x1e, 0x21, 0x24));
    EXPECT_EQ(contents(Icons::iconPath(QStringLiteral("add"))), contents(":/theme/override_icons/icons/add.svg"));
    EXPECT_NE(contents(Icons::iconPath(QStringLiteral("add"))), contents(":/dark/icons/add.svg"));
    // The registration is static and outlives the fixture. Left in place, it would change the
    // icons and colours that later tests in this process see.
    VeskoAppTheme::unregisterThemeResource();
    fixture.theme_->installSearchPaths();
    fixture.theme_->applyTheme();
    EXPECT_EQ(contents(Icons::iconPath(QStringLiteral("add"))), contents(":/dark/icons/add.svg"));
    // A file that is no resource is reported and changes nothing.
    LookTest::LogCapture log;
    // The log capture begins just before this call, so the count below covers this failed
    // registration and none of the earlier ones.
    EXPECT_FALSE(VeskoAppTheme::registerThemeResource(overrides + "/none.rcc"));
    EXPECT_EQ(log.count("theme override"), 1);
}

TEST(Theme, OnlyTheThemePreferenceSwitchesTheTheme)
{
    ThemeFixture fixture;
    QSignalSpy switched(fixture.theme_.get(), &VeskoAppTheme::themeChanged);
    // Kept only to compare addresses. The application may delete the old style when a new one is
    // set, so this pointer must not be dereferenced after the switch.
    const QStyle* style = QApplication::style();
    // Writes the opposite of the stored value, so that the preference really changes whatever it
    // was before; writing an equal value would prove nothing.
    fixture.preferences.setValue(VeskoPreferences::SnapToGrid, !fixture.preferences.value(VeskoPreferences::SnapToGrid).toBool());
    EXPECT_EQ(switched.count(), 0);
    EXPECT_EQ(QApplication::style(), style);
    fixture.use(VeskoAppTheme::lightThemeName);
    EXPECT_EQ(switched.count(), 1);
    // A switch installs a new style object, which is why references to the style have to be
    // fetched again after each use().
    EXPECT_NE(QApplication::style(), style);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0xF7, 0xF7, 0xF7));
    EXPECT_EQ(QApplication::palette().color(QPalette::Disabled, QPalette::WindowText), QColor(0x69, 0x69, 0x69));
}

// A theme without a palette (a stored name no folder answers, or a name
// that is no plain folder name) is reported once and leaves the look.
TEST(Theme, AThemeWithoutAPaletteIsReportedOnceAndLeavesTheLook)
{
    ThemeFixture fixture(VeskoAppTheme::lightThemeName);
    const QColor window = QApplication::palette().color(QPalette::Window);
    // Created after the fixture, so the setting up of the light theme is not counted, only the
    // switches made below.
    QSignalSpy switched(fixture.theme_.get(), &VeskoAppTheme::themeChanged);
    LookTest::LogCapture log;
    // Checks palette, current theme name and icon lookup together, because a refused theme must
    // not leave one of them changed while the others stay light.
    const auto expectLightLook = [&](const char* asked) {
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), window) << asked;
        EXPECT_EQ(fixture.theme_->currentTheme(), "light") << asked;
        EXPECT_EQ(contents(Icons::iconPath(QStringLiteral("add"))), contents(":/light/icons/add.svg")) << asked;
    };
    fixture.use(QStringLiteral("blue"));
    expectLightLook("blue");
    // Two successful switches lie between the two requests for "blue", so the single report for it
    // also shows that a switch does not make the theme forget what it has already reported.
    fixture.use(VeskoAppTheme::darkThemeName);
    fixture.use(VeskoAppTheme::lightThemeName);
    fixture.use(QStringLiteral("blue"));
    expectLightLook("blue again");
    // Joined to a folder path, this name would lead to the dark theme's existing files. The look
    // must stay light, so the name itself has to be refused.
    fixture.use(QStringLiteral("../dark"));
    expectLightLook("../dark");
    EXPECT_EQ(log.count("\"blue\" has no palette"), 1);
    // One report for "blue", asked for twice, and one for "../dark", asked for once, make two.
    EXPECT_EQ(log.count("has no palette"), 2);
    EXPECT_EQ(switched.count(), 2); // to dark and back to light
}

// The ratio of the lighter colour's luminance to the darker's, each plus
// 0.05, as the readability guidelines define it (1 to 21).
double contrast(const QColor& one, const QColor& other)
{
    // Channels run from 0 to 1 and the three weights add up to 1, so black has luminance 0 and
    // white 1. The grey 0x69 comes to about 0.14 and the near-white 0xF7 to about 0.93, which
    // gives 0.98 / 0.19, a contrast of roughly 5.1.
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double channel) {
            return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
    };
    const double a = luminance(one) + 0.05;
    const double b = luminance(other) + 0.05;
    // Dividing the larger by the smaller makes the order of the arguments irrelevant: equal
    // colours give 1, and black with white gives 1.05 / 0.05 = 21 either way round.
    return std::max(a, b) / std::min(a, b);
}

// Every text of the palette reads on the ground it is drawn on: 4.5:1 in
// the light and dark themes, 7:1 in the high-contrast one, whose icons are
// the dark theme's (light on dark, as it is).
TEST(Theme, EveryTextReadsOnItsGroundAtItsThemesContrast)
{
    ThemeFixture fixture;
    const struct
    {
        QString theme;
        double least;
    } themes[] = {{VeskoAppTheme::lightThemeName, 4.5},
                  {VeskoAppTheme::darkThemeName, 4.5},
                  {VeskoAppTheme::highContrastThemeName, 7.0}};
    for (const auto& t : themes) {
        fixture.use(t.theme);
        // A theme without a palette leaves the previous look in force. Without this stop, the loop
        // could measure the theme before it a second time and pass.
        ASSERT_EQ(fixture.theme_->currentTheme(), t.theme);
        const QPalette palette = QApplication::palette();
        // Reads the Active group only, so the greys of disabled widgets are not held to these
        // limits.
        const auto role = [&](QPalette::ColorRole r) { return palette.color(QPalette::Active, r); };
        // Fetched inside the loop because each switch replaces the style object; a reference kept
        // from the pass before could point to a deleted one.
        const VeskoStyle& style = fixture.style();
        // Each entry names a text colour with the ground it is drawn on. The first seven come from
        // the palette's roles, the others take their text from the colours that only the style
        // knows.
        const struct
        {
            const char* pair;
            QColor text;
            QColor ground;
        } pairs[] = {
            {"Text on Base", role(QPalette::Text), role(QPalette::Base)},
            {"WindowText on Window", role(QPalette::WindowText), role(QPalette::Window)},
            {"ButtonText on Button", role(QPalette::ButtonText), role(QPalette::Button)},
            {"HighlightedText on Highlight", role(QPalette::HighlightedText), role(QPalette::Highlight)},
            {"ToolTipText on ToolTipBase", role(QPalette::ToolTipText), role(QPalette::ToolTipBase)},
            {"Link on Base", role(QPalette::Link), role(QPalette::Base)},
            {"PlaceholderText on Base (hints, other months' days)", role(QPalette::PlaceholderText),
             role(QPalette::Base)},
            {"PositiveText on Positive", style.colour(VeskoStyle::PositiveText), style.colour(VeskoStyle::Positive)},
            {"NegativeText on Negative", style.colour(VeskoStyle::NegativeText), style.colour(VeskoStyle::Negative)},
            {"BackText on Back", style.colour(VeskoStyle::BackText), style.colour(VeskoStyle::Back)},
            {"ErrorText on Window", style.colour(VeskoStyle::ErrorText), role(QPalette::Window)},
        };
        for (const auto& p : pairs)
            EXPECT_GE(contrast(p.text, p.ground), t.least)
                << t.theme.toStdString() << ": " << p.pair << " " << p.text.name().toStdString() << " on "
                << p.ground.name().toStdString();
    }
    fixture.use(VeskoAppTheme::highContrastThemeName);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(Qt::black));
    // The high-contrast theme has a palette of its own but takes its icons from the dark folder,
    // so its search goes through two theme folders.
    EXPECT_EQ(contents(QStringLiteral("lmri:/theme/palette.csv")), contents(":/highcontrast/theme/palette.csv"));
    EXPECT_EQ(contents(Icons::iconPath(QStringLiteral("add"))), contents(":/dark/icons/add.svg"));
    EXPECT_EQ(contents(QStringLiteral("pellin:/pellin_widgets/icons/search.svg")),
              contents(":/dark/pellin_widgets/icons/search.svg"));
}

// In the high-contrast theme every field shows its edge on the window (its
// frame was the window's black) and its value in the theme's text colour,
// a field that cannot be edited too (its value was grey): each field drawn
// by the theme's style as the program shows it.
TEST(Theme, InHighContrastEveryFieldShowsItsEdgeAndItsValueInTheTextColour)
{
    ThemeFixture fixture(VeskoAppTheme::highContrastThemeName);
    // Without this stop, a theme that was refused would leave another look in force, and the
    // fields would be measured in the wrong colours.
    ASSERT_EQ(fixture.theme_->currentTheme(), VeskoAppTheme::highContrastThemeName);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* name = new QLineEdit(QStringLiteral("Project Space"));
    auto* number = new QSpinBox;
    number->setValue(18);
    auto* colour = new QComboBox;
    colour->addItem(QStringLiteral("Red"));
    auto* fixedName = new QLineEdit(QStringLiteral("Project Space"));
    // Disabled fields are drawn from the palette's Disabled group, so they test colours that the
    // enabled fields do not touch.
    fixedName->setEnabled(false);
    auto* fixedX = new QSpinBox;
    fixedX->setValue(10);
    fixedX->setEnabled(false);
    const std::vector<std::pair<const char*, QWidget*>> fields = {
        {"a text field", name}, {"a spin box", number}, {"a combo box", colour},
        {"a disabled text field", fixedName}, {"a disabled spin box", fixedX}};
    // Adding a field to the layout makes it a child of the window, which then deletes it. The
    // window itself lives on the stack.
    for (const auto& field : fields)
        layout->addWidget(field.second);
    window.resize(320, 320);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QColor ground = QApplication::palette().color(QPalette::Window);
    const QColor base = QApplication::palette().color(QPalette::Base);
    for (const auto& [what, field] : fields) {
        // The format without alpha gives each pixel a plain opaque colour, which is what
        // contrast() compares.
        const QImage image = field->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Keeps the scan for the value from being empty: it runs from column 8 to half the width,
        // so a width of 41 still leaves columns 8 to 19.
        ASSERT_GT(image.width(), 40) << what;
        // The edge: the outermost columns at the middle height.
        double edge = 1.0;
        // Takes the strongest contrast among the four leftmost columns, so the frame may be inset
        // by a few pixels. The start value 1.0 is the contrast of a colour with itself: a frame in
        // the window's colour stays there and misses the limit of 3.
        for (int x = 0; x < 4; ++x)
            edge = std::max(edge, contrast(image.pixelColor(x, image.height() / 2), ground));
        EXPECT_GE(edge, 3.0) << what << ": no edge stands out from the window";
        // The value: the brightest pixel inside, away from the edge.
        double value = 1.0;
        // Looks at the middle half of the height and the left half of the width, away from the
        // frame and from the buttons at the right end of spin and combo boxes. One fully drawn
        // pixel of a letter is enough.
        for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y)
            for (int x = 8; x < image.width() / 2; ++x)
                value = std::max(value, contrast(image.pixelColor(x, y), base));
        // On a black ground, 15:1 needs a luminance of 0.70, since 0.75 / 0.05 = 15. A grey such
        // as 0x69 reaches only about 3.8 there and fails.
        EXPECT_GE(value, 15.0) << what << ": the value is not drawn in the text colour";
    }
}

// Asks twice for the same missing icon and expects one report, so a panel that asks again and
// again does not fill the log.
TEST(Icons, AMissingIconIsNullAndReportedOnce)
{
    ThemeFixture fixture;
    LookTest::LogCapture log;
    EXPECT_TRUE(Icons::loadIcon(QStringLiteral("no_such_icon")).isNull());
    EXPECT_TRUE(Icons::loadIcon(QStringLiteral("no_such_icon")).isNull());
    EXPECT_EQ(log.count("no_such_icon"), 1);
    // Missing variants are skipped without a word.
    const QIcon add = Icons::loadIcon(QStringLiteral("add"), {{QIcon::Normal, QIcon::Off}, {QIcon::Selected, QIcon::Off}});
    EXPECT_FALSE(add.isNull());
    // Counts all messages, not just those about the missing icon, so a word about the absent
    // Selected variant would show here.
    EXPECT_EQ(log.messages().size(), 1);

    // Pairs a mode and state with the ending that is put after an icon's name to find the file of
    // that variant.
    struct SuffixCase
    {
        QIcon::Mode mode;
        QIcon::State state;
        const char* suffix;
    };
    // Only the four combinations with an ending have files of their own. Disabled with On turns
    // "checkmark" into "checkmark_active_disabled", while Active with On and Selected with On give
    // no ending at all.
    for (const SuffixCase& c : {SuffixCase{QIcon::Normal, QIcon::On, "_active"},
                                SuffixCase{QIcon::Disabled, QIcon::On, "_active_disabled"},
                                SuffixCase{QIcon::Disabled, QIcon::Off, "_disabled"},
                                SuffixCase{QIcon::Selected, QIcon::Off, "_selected"},
                                SuffixCase{QIcon::Normal, QIcon::Off, ""}, SuffixCase{QIcon::Active, QIcon::On, ""},
                                SuffixCase{QIcon::Selected, QIcon::On, ""}})
        EXPECT_EQ(Icons::iconSuffix(c.mode, c.state), c.suffix);
}

// The panels ask for the same icons again and again: each is read from its
// files once for the theme in force, and read again once the theme's files
// change (another theme, an override registered again under the same name).
TEST(Icons, AnIconIsReadOncePerThemeAndAgainWhenItsFilesChange)
{
    ThemeFixture fixture;
    const auto drawn = [](const QIcon& icon) { return icon.pixmap(24).toImage(); };
    const QIcon dark = Icons::loadIcon(QStringLiteral("add"));
    // Copies of one QIcon share a cache key and an icon built anew gets another, so equal keys
    // show that the second request was answered without building the icon again.
    EXPECT_EQ(Icons::loadIcon(QStringLiteral("add")).cacheKey(), dark.cacheKey());
    // The list of variants is part of what is asked for: the same name with another list must not
    // return the icon kept for the first.
    EXPECT_NE(
        Icons::loadIcon(QStringLiteral("add"), {{QIcon::Normal, QIcon::Off}, {QIcon::Selected, QIcon::Off}}).cacheKey(),
        dark.cacheKey());
    EXPECT_EQ(drawn(dark), drawn(QIcon(QStringLiteral(":/dark/icons/add.svg"))));

    fixture.use(VeskoAppTheme::lightThemeName);
    const QIcon light = Icons::loadIcon(QStringLiteral("add"));
    EXPECT_NE(light.cacheKey(), dark.cacheKey());
    // The picture is compared as well as the key, because a new key alone would not show that the
    // light theme's file was read.
    EXPECT_EQ(drawn(light), drawn(QIcon(Icons::iconPath(QStringLiteral("add")))));
    EXPECT_NE(drawn(light), drawn(dark));

    // Two overrides of one name: the same folders, other files (the second
    // holds no icon under the name's folder).
    const QString overrides = TestSupport::builtPath(LOOK_TEST_OVERRIDES);
    // The override's files lie in a resource folder called after the file, here
    // ":/theme/override_icons". Two copies under one name, held in two temporary folders,
    // therefore give the same paths with different contents, and an icon remembered by its path
    // alone would be out of date.
    const QString name = QStringLiteral("override_icons.rcc");
    TestSupport::TempDir withIcon, withoutIcon;
    ASSERT_TRUE(QFile::copy(overrides + "/override_icons.rcc", withIcon.file(name)));
    ASSERT_TRUE(QFile::copy(overrides + "/override_palette.rcc", withoutIcon.file(name)));
    const auto applyOverride = [&fixture](const QString& file) {
        // A failed ASSERT leaves only this lambda; the test itself goes on to its comparisons.
        ASSERT_TRUE(VeskoAppTheme::registerThemeResource(file));
        fixture.theme_->installSearchPaths();
        fixture.theme_->applyTheme();
    };
    applyOverride(withIcon.file(name));
    const QIcon overridden = Icons::loadIcon(QStringLiteral("add"));
    EXPECT_EQ(drawn(overridden), drawn(QIcon(QStringLiteral(":/theme/override_icons/icons/add.svg"))));
    EXPECT_NE(drawn(overridden), drawn(light));
    applyOverride(withoutIcon.file(name));
    // The second override offers no icon here, so the light theme's must return and not the one
    // remembered from the first override.
    EXPECT_EQ(drawn(Icons::loadIcon(QStringLiteral("add"))), drawn(light));
    VeskoAppTheme::unregisterThemeResource();
    fixture.theme_->installSearchPaths();
    fixture.theme_->applyTheme();
}

// An icon of the theme reads its SVG files only once it is drawn or
// measured, and then draws, measures and paints as an icon QIcon::addFile
// made of the same files when the icon was made: another theme chosen in
// between changes nothing.
TEST(Icons, AnIconReadsItsFilesOnceDrawnAndDrawsAsTheFilesItWasMadeOf)
{
    ThemeFixture fixture;
    const QString off = Icons::iconPath(QStringLiteral("checkmark"));
    const QString on = Icons::iconPath(QStringLiteral("checkmark_active"));
    // The icon takes ownership of the engine and deletes it. The raw pointer is kept to add files
    // and to ask isRead(), and is valid only while the icon lives.
    auto* engine = new LazySvgIconEngine;
    const QIcon lazy(engine);
    engine->addFile(off, QSize(), QIcon::Normal, QIcon::Off);
    engine->addFile(on, QSize(), QIcon::Normal, QIcon::On);
    QIcon eager;
    eager.addFile(off, QSize(), QIcon::Normal, QIcon::Off);
    eager.addFile(on, QSize(), QIcon::Normal, QIcon::On);
    EXPECT_FALSE(lazy.isNull());
    // Asked after isNull(), so this also shows that testing the icon for null does not read the
    // files.
    EXPECT_FALSE(engine->isRead());

    // The switch lies between making the icon and drawing it first: an engine that looked its
    // files up only when drawing would now find the light theme's.
    fixture.use(VeskoAppTheme::lightThemeName);
    EXPECT_FALSE(engine->isRead());
    struct Variant
    {
        QIcon::Mode mode;
        QIcon::State state;
    };
    // Disabled, Selected and Active have no files of their own here, so these cases compare how a
    // substitute is chosen and altered with what QIcon itself does.
    for (const Variant v : {Variant{QIcon::Normal, QIcon::Off}, Variant{QIcon::Normal, QIcon::On},
                            Variant{QIcon::Disabled, QIcon::Off}, Variant{QIcon::Selected, QIcon::Off},
                            Variant{QIcon::Active, QIcon::On}}) {
        EXPECT_EQ(lazy.pixmap(24, v.mode, v.state).toImage(), eager.pixmap(24, v.mode, v.state).toImage());
        // The size asked for is wider than high, so a difference in how the proportions are kept
        // would show in the answer.
        EXPECT_EQ(lazy.actualSize(QSize(40, 24), v.mode, v.state), eager.actualSize(QSize(40, 24), v.mode, v.state));
        QImage lazyPainted(40, 24, QImage::Format_ARGB32_Premultiplied);
        QImage eagerPainted(40, 24, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels. Both are cleared first, otherwise the parts that
        // the icon leaves free could differ by chance.
        lazyPainted.fill(Qt::transparent);
        eagerPainted.fill(Qt::transparent);
        {
            // The block ends both painters before the images are compared, so that all drawing is
            // finished by then.
            QPainter lazyPainter(&lazyPainted);
            lazy.paint(&lazyPainter, QRect(0, 0, 40, 24), Qt::AlignCenter, v.mode, v.state);
            QPainter eagerPainter(&eagerPainted);
            eager.paint(&eagerPainter, QRect(0, 0, 40, 24), Qt::AlignCenter, v.mode, v.state);
        }
        EXPECT_EQ(lazyPainted, eagerPainted);
    }
    EXPECT_TRUE(engine->isRead());
    // Not the light theme's file, which draws otherwise.
    EXPECT_NE(lazy.pixmap(24).toImage(), QIcon(Icons::iconPath(QStringLiteral("checkmark"))).pixmap(24).toImage());
}

// An icon without files is null, as QIcon is; once it has one it is not.
TEST(Icons, AnIconWithoutFilesIsNull)
{
    auto* engine = new LazySvgIconEngine;
    QIcon icon(engine);
    EXPECT_TRUE(icon.isNull());
    // An empty file name adds no variant, so the icon must still count as null afterwards.
    engine->addFile(QString(), QSize(), QIcon::Normal, QIcon::Off);
    EXPECT_TRUE(icon.isNull());
    engine->addFile(QStringLiteral(":/icons/checkmark_active.svg"), QSize(), QIcon::Normal, QIcon::Off);
    EXPECT_FALSE(icon.isNull());
    EXPECT_FALSE(icon.pixmap(16).isNull());
}

// Every tool bar asks the style for its extension icon as it is made: the
// style makes it once per layout direction, as the base style draws it.
TEST(Theme, TheToolBarExtensionIconIsMadeOncePerDirection)
{
    // Equal cache keys show that an icon was made once; the drawn pictures are then compared with
    // a fresh Fusion style, so keeping the icon must not change how it looks.
    ThemeFixture fixture;
    const QStyle& style = fixture.style();
    for (const QStyle::StandardPixmap icon :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon leftToRight = style.standardIcon(icon);
        EXPECT_EQ(style.standardIcon(icon).cacheKey(), leftToRight.cacheKey());
        QStyleOption rightToLeft;
        rightToLeft.direction = Qt::RightToLeft;
        // The mirrored icon needs its own entry: kept under the icon's name alone, whichever
        // direction was asked for first would be served to both.
        const QIcon mirrored = style.standardIcon(icon, &rightToLeft);
        EXPECT_EQ(style.standardIcon(icon, &rightToLeft).cacheKey(), mirrored.cacheKey());
        EXPECT_NE(mirrored.cacheKey(), leftToRight.cacheKey());
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QStyleOption ownDirection;
        ownDirection.direction = Qt::LeftToRight;
        EXPECT_EQ(leftToRight.pixmap(16).toImage(), fusion->standardIcon(icon, &ownDirection).pixmap(16).toImage());
        EXPECT_EQ(mirrored.pixmap(16).toImage(), fusion->standardIcon(icon, &rightToLeft).pixmap(16).toImage());
    }
    QToolBar first;
    QToolBar second;
    const auto extensionIcon = [](const QToolBar& bar) {
        const auto* button = bar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        // Finds the button by the object name that Qt gives it inside the tool bar, and returns 0
        // when there is none.
        return button ? button->icon().cacheKey() : 0;
    };
    // Has to come before the comparison below, since two tool bars without such a button would
    // both give 0 and look equal.
    EXPECT_NE(extensionIcon(first), 0);
    EXPECT_EQ(extensionIcon(first), extensionIcon(second));
}

TEST(ActionText, TextsIconTextsAndToolTips)
{
    QAction open, save;
    setActionText(&open, QStringLiteral("Open Project..."), QString());
    EXPECT_EQ(open.text(), "Open Project...");
    // Left to itself, QAction derives the icon text from the text and drops the dots, so this
    // shows that the icon text was set explicitly.
    EXPECT_EQ(open.iconText(), "Open Project...");
    save.setIconText(QStringLiteral("kept"));
    // Set before setActionText() is called, because the tool tip built there carries the shortcut
    // in its title row.
    save.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    setActionText(&save, QStringLiteral("Save"), QStringLiteral("Save the project"));
    EXPECT_EQ(save.text(), "Save");
    EXPECT_EQ(save.iconText(), "kept");
    // Command is Ctrl in shortcut texts here.
    EXPECT_EQ(save.toolTip(), "<table cellpadding = \"4\"><tr><td><b>Save (Ctrl+S)</b></td></tr>"
                              "<tr><td>Save the project</td></tr></table>");
    // Without a shortcut the brackets are left out, and without a description the second row of
    // the table is left out.
    EXPECT_EQ(toolTipWithShortcut(QStringLiteral("Undo"), QKeySequence(), QString()),
              "<table cellpadding = \"4\"><tr><td><b>Undo</b></td></tr></table>");
    EXPECT_EQ(toolTipWithShortcut(QStringLiteral("Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), QString()),
              "<table cellpadding = \"4\"><tr><td><b>Undo (Ctrl+Z)</b></td></tr></table>");
}

// Every icon, palette, picture and font the look names is compiled in, and
// every SVG is one QtSvg can draw.
TEST(ThemeResources, EveryNamedFileIsPresent)
{
    // Icons that exist once per theme: each name is looked for in the dark and in the light
    // folder.
    const QStringList base = QStringLiteral(
        "add align_bottom align_h_center align_left align_right align_top align_v_center beacon broken_recurrence "
        "browser cancel change_orientation checkmark clear_edit close_popover cloud_not_configured commit "
        "configure_controller configure_fixture_models configure_interactions configure_schedule configure_tags "
        "delete discover_fixtures distribute_horizontally distribute_vertically edit edit_fixture_order "
        "edit_fixture_sampler equals filter finish fixtures folder go_to_schedule_end go_to_schedule_start groups "
        "hamburger_menu highlight_fixtures information knockout live_output log_in lower magic_wand media "
        "media_fast_backward media_fast_forward media_pause media_play media_stop notifications notifications_new "
        "properties raise randomise redo reflect_horizontally reflect_vertically repeat reset scenes send_to_back "
        "send_to_front set_location settings show_grid show_more show_more_active show_password snap spaces stations "
        "tag toggle_theme tools undo upload_firmware upload_project upload_project_dirty view_log view_web_interface "
        "zoom_fit zoom_in zoom_one_to_one zoom_out").split(' ');
    // Guards the joined text above: a space lost between two of its pieces would merge two names
    // into one and give 85. A name added to the list has to be counted here too.
    ASSERT_EQ(base.size(), 86);
    // Icons shared by all themes, looked for once under ":/icons/": mostly the variants for a
    // state, and some pictures without variants. A name with a slash lies in a subfolder.
    const QStringList common = QStringLiteral(
        "add_active add_disabled align_bottom_disabled align_h_center_disabled align_left_disabled "
        "align_right_disabled align_top_disabled align_v_center_disabled beacon_active beacon_disabled "
        "broken_recurrence_disabled broken_recurrence_selected browser_active cancel_disabled "
        "change_orientation_disabled checkmark_active checkmark_active_disabled checkmark_disabled "
        "checkmark_partial_active commit_disabled configure_controller_disabled delete_disabled "
        "discover_fixtures_disabled distribute_horizontally_disabled distribute_vertically_disabled edit_active "
        "edit_disabled edit_fixture_order_disabled edit_fixture_sampler_disabled filter_active "
        "fixture_clash_disabled fixtures_active highlight_fixtures_active information_active information_disabled "
        "live_output_active lower_disabled media_active media_fast_backward_disabled media_fast_forward_disabled "
        "media_play_disabled media_stop_disabled properties_active raise_disabled randomise_disabled redo_disabled "
        "reflect_horizontally_disabled reflect_vertically_disabled repeat_disabled repeat_selected reset_disabled "
        "scenes_active send_to_back_disabled send_to_front_disabled settings_disabled show_grid_active "
        "show_grid_disabled show_password_active snap_active snap_disabled spaces_active stations_active "
        "tools_active undo_disabled upload_firmware_disabled upload_project_dirty_disabled upload_project_disabled "
        "view_web_interface_disabled zoom_fit_disabled zoom_in_disabled zoom_out_disabled close_tooltip "
        "cloud_connected cloud_not_authenticated drag_handle fixture_clash log_out scan_order_down "
        "scan_order_down_up scan_order_left scan_order_left_right scan_order_right scan_order_right_left "
        "scan_order_up scan_order_up_down scene_dynamic scene_static scene_timeline start_corner_bottom_left "
        "start_corner_bottom_right start_corner_top_left start_corner_top_right suggestion_ignored "
        "fixture_array_tool/anti_clockwise_array fixture_array_tool/circle fixture_array_tool/clockwise_array "
        "fixture_array_tool/rect").split(' ');
    QStringList svgs;
    for (const QString& theme : {QStringLiteral("dark"), QStringLiteral("light")}) {
        for (const QString& name : base)
            svgs << ":/" + theme + "/icons/" + name + ".svg";
        svgs << ":/" + theme + "/images/app_logo.svg" << ":/" + theme + "/images/vendor_logo.svg"
             << ":/" + theme + "/pellin_widgets/icons/search.svg";
        EXPECT_TRUE(QFile::exists(":/" + theme + "/theme/palette.csv")) << theme.toStdString();
        // Loading is checked apart from existence, so a failure tells a palette that cannot be
        // read from one that is not there.
        EXPECT_TRUE(VeskoStyle::Palette().load(":/" + theme + "/theme/palette.csv"));
    }
    for (const QString& name : common)
        svgs << ":/icons/" + name + ".svg";
    for (const QString& svg : svgs) {
        QSvgRenderer renderer(svg);
        // A renderer is also invalid when its file is missing, so this one check covers both
        // presence and content.
        EXPECT_TRUE(renderer.isValid()) << svg.toStdString();
    }
    for (const char* logo : {"facebook", "linked_in", "twitter"})
        EXPECT_FALSE(QImage(QStringLiteral(":/icons/third_party/%1.png").arg(QLatin1String(logo))).isNull()) << logo;
    for (const char* font : {"regular", "bold", "italic", "bold_italic"})
        EXPECT_GT(QFile(QStringLiteral(":/fonts/noto_sans_%1.ttf").arg(QLatin1String(font))).size(), 100000) << font;
}

// Sizes given in points of a 72-dpi platform are set as pixels, so that
// metrics are the same on every screen; the fonts are the bundled ones.
TEST(Theme, BundledFontsAtPixelSizes)
{
    ThemeFixture fixture;
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Noto Sans")));
    const QFont application = QApplication::font();
    EXPECT_EQ(application.family(), "Noto Sans");
    // A QFont whose size was set in points answers -1 here, so the number also proves that the
    // size was set in pixels.
    EXPECT_EQ(application.pixelSize(), 13);
    // QFont only repeats the family that was asked for, while QFontInfo names the font really
    // found. A substitute for a font that did not load would show on this line alone.
    EXPECT_EQ(QFontInfo(application).family(), "Noto Sans");
    EXPECT_EQ(VeskoStyle::titleFont().pixelSize(), 24);
    EXPECT_EQ(VeskoStyle::titleFont().weight(), QFont::Light);
    EXPECT_EQ(VeskoStyle::subtitleFont().pixelSize(), 15);
    EXPECT_EQ(VeskoStyle::smallFont().pixelSize(), 12);
    EXPECT_EQ(VeskoStyle::smallFont().family(), "Noto Sans");
}

} // namespace ThemeTestFile

// Every picture the sources name through the theme prefixes ("lmri:" and
// "pellin:") is compiled in, at the resource root or in both built-in
// themes: a name without its file draws nothing and says nothing.
TEST(Theme, EveryPictureTheSourcesNameIsCompiledIn)
{
    // The delimiter "re" is needed because the pattern itself contains a bracket followed by a
    // quote, which would end a plain raw string. Capture 2 is the path after the prefix:
    // "lmri:/icons/add.svg" gives "icons/add.svg". Names put together at run time, such as those
    // with %1, do not match and are not checked.
    static const QRegularExpression quoted(QStringLiteral(R"re("(lmri|pellin):/([A-Za-z0-9_/.-]+\.(svg|png))")re"));
    QDirIterator files(TestSupport::builtPath(KIVORRA_SOURCE_DIR "/src"), {"*.cpp", "*.h", "*.qml"}, QDir::Files,
                       QDirIterator::Subdirectories);
    int named = 0;
    QStringList missing;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& match : quoted.globalMatch(text)) {
            ++named;
            const QString path = match.captured(2);
            // A picture present in only one of the two themes counts as missing, because it would
            // vanish after a switch to the other.
            const bool found = QFile::exists(":/" + path)
                               || (QFile::exists(":/dark/" + path) && QFile::exists(":/light/" + path));
            if (!found)
                missing << match.captured(0) + " in " + file.fileName();
        }
    }
    // Guards against a scan that finds nothing: with a wrong source folder or a pattern that no
    // longer matches, the list of missing pictures would be empty and the test would pass
    // unnoticed.
    EXPECT_GT(named, 20);
    EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString();
}
