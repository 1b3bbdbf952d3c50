// The scene editor's colour-temperature card in the running application (the
// real engine and main window on the project of tunable_scene_project.h),
// its "Warm" fixtures selected: DMX fixtures whose type gives no
// colour-temperature range. A temperature is typed as the user reads it on
// the screen, its unit too ("2700 K", "2700K", "2700 k"), in the locale's
// digits, into the field as it opens and over its number after Ctrl+A; a
// text the field cannot read is refused in words naming the whole text; the
// card says the fixtures take the standard range.

#include "application/scene_editor_window.h"
#include "application/tunable_scene_project.h"
#include "editors/icmy_editor.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "pellin_core/gui/black_body_colour.h"
#include "pellin_widgets/colour/colour_slider.h"
#include "pellin_widgets/input/refused_text.h"
#include "pellin_widgets/pellin_tool_button.h"
#include "style/colour_swatch_button.h"
#include "scheduling/scoped_default_locale.h"
#include "support/foreign_digits.h"
#include "support/keys_typed.h"
#include "support/wait_until.h"
#include "widgets/colour/colour_temperature_widget.h"
#include "widgets/scene/colour_temperature_editor_card_widget.h"
#include "widgets/scene/intensity_editor_card_widget.h"
#include "widgets/scene/static_scene_context_widget.h"

#include <QAccessible>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <optional>

namespace KelvinTypingInProgramTestFile {

// A number written in the locale's digits, without separators.
QString inDigitsOf(const QLocale& locale, int number)
{
    const QString zero = locale.zeroDigit();
    QString written;
    for (const QChar c : QString::number(number)) {
        const char32_t digit = zero.toUcs4().front() + char32_t(c.unicode() - u'0');
        written += QString::fromUcs4(&digit, 1);
    }
    return written;
}

class KelvinTypingInProgram : public AppTest::SceneEditorWindow<AppTest::TunableSceneProject>
{
protected:
    void TearDown() override
    {
        if (engine)
            engine->gui().setLocale(m_windowLocale);
        m_locale.reset();
        AppTest::SceneEditorWindow<AppTest::TunableSceneProject>::TearDown();
    }
    // The program as though started in the locale: the main window and the
    // fields made in it follow it.
    void useLocale(const QLocale& locale)
    {
        m_locale.reset();
        m_locale = std::make_unique<ScopedDefaultLocale>(locale);
        engine->gui().setLocale(locale);
        settle();
    }
    ColourTemperatureEditorCardWidget& card() const { return *context()->temperatureCard(); }
    QSpinBox& box() const { return *card().control()->spinBox(); }
    // The scene opened with its two warm fixtures selected.
    void openWithWarms()
    {
        openScene();
        selectOnly(warms);
        ASSERT_TRUE(card().isVisible());
        ASSERT_TRUE(box().isVisible());
    }
    // The card's Clear, clicked: the fixtures hold no temperature, and the
    // field is as it was on opening.
    void clickClear()
    {
        PellinToolButton* clear = card().clearButton();
        if (clear && clear->isVisible()) {
            QTest::mouseClick(clear, Qt::LeftButton);
            settle();
        }
    }
    // A click into the field, at the end of its text.
    void clickIntoField()
    {
        QLineEdit* line = box().findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() - 4, line->height() / 2));
        settle();
    }

    const Pellin::ColourTemperatureRange standard = Pellin::ColourTemperatureRange::standard();

private:
    std::unique_ptr<ScopedDefaultLocale> m_locale;
    QLocale m_windowLocale = QLocale();
};

TEST_F(KelvinTypingInProgram, ATemperatureTypedWithItsUnitIsTakenInEveryLocale)
{
    struct Form
    {
        const char* before; // between the number and the unit
        const char* unit;
        int kelvin;
    };
    const Form forms[] = {{" ", "K", 2700}, {"", "K", 4000}, {" ", "k", 6500}};
    for (const char* name : {"en_GB", "en_US", "de_DE", "fr_FR", "fa_IR"}) {
        const QLocale locale{QString::fromLatin1(name)};
        useLocale(locale);
        openWithWarms();
        for (const Form& form : forms) {
            for (const bool overSelection : {false, true}) {
                const QString typed =
                    inDigitsOf(locale, form.kelvin) + QString::fromLatin1(form.before) + QString::fromLatin1(form.unit);
                SCOPED_TRACE(QStringLiteral("%1: \"%2\"%3")
                                 .arg(QString::fromLatin1(name), typed,
                                      overSelection ? QStringLiteral(" after Ctrl+A") : QString())
                                 .toStdString());
                if (overSelection) {
                    // A temperature shown, its number selected with Ctrl+A.
                    box().setFocus(Qt::MouseFocusReason);
                    QTest::keyClick(&box(), Qt::Key_A, Qt::ControlModifier);
                    TestSupport::typeKeys(box(), inDigitsOf(locale, 5000));
                    QTest::keyClick(&box(), Qt::Key_Return);
                    settle();
                    ASSERT_TRUE(scenes().icmyEditor()->temperature().hasValue());
                    QTest::keyClick(&box(), Qt::Key_A, Qt::ControlModifier);
                } else {
                    clickClear();
                    ASSERT_TRUE(box().text().isEmpty()) << "the field as it opens: " << box().text().toStdString();
                    clickIntoField();
                }
                TestSupport::typeKeys(box(), typed);
                EXPECT_EQ(RefusedText::reasonOf(box()), QString()) << "refused as it was typed";
                QTest::keyClick(&box(), Qt::Key_Return);
                settle();
                EXPECT_EQ(RefusedText::reasonOf(box()), QString());
                const std::uint8_t level = *standard.levelOfKelvin(form.kelvin);
                const CommonValue<std::uint8_t>& held = scenes().icmyEditor()->temperature();
                ASSERT_TRUE(held.hasValue()) << "nothing was set";
                EXPECT_EQ(int(held.value()), int(level));
                EXPECT_EQ(box().text(), inDigitsOf(locale, int(standard.kelvinOfLevel(level))) + QStringLiteral(" K"));
            }
        }
        clickClear();
        scenes().clearCurrentScene();
        settle();
    }
}

// A text the field cannot read is held, marked, with a reason that names it
// whole; nothing is set.
// Up and Down in the field (as the arrows beside it) move the temperature
// one of the fixtures' steps each press, every press, both ways, and stop at
// the range's ends.
TEST_F(KelvinTypingInProgram, UpAndDownMoveTheTemperatureAStepEachPress)
{
    openWithWarms();
    box().setFocus(Qt::MouseFocusReason);
    QTest::keyClick(&box(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&box(), QStringLiteral("4000"));
    QTest::keyClick(&box(), Qt::Key_Return);
    settle();
    int shown = box().value();
    ASSERT_GT(shown, int(standard.warmest));
    for (const auto& [key, up] : {std::pair{Qt::Key_Up, true}, std::pair{Qt::Key_Down, false}}) {
        for (int press = 0; press < 5; ++press) {
            QTest::keyClick(&box(), key);
            settle();
            const int now = box().value();
            EXPECT_EQ(now > shown, up) << "press " << press + 1 << (up ? " up" : " down") << ": " << shown
                                       << " K became " << now << " K";
            EXPECT_NE(now, shown) << "press " << press + 1 << (up ? " up" : " down");
            shown = now;
        }
    }
    // At the coolest end, Up stays there.
    QTest::keyClick(&box(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&box(), QString::number(standard.coolest));
    QTest::keyClick(&box(), Qt::Key_Return);
    settle();
    QTest::keyClick(&box(), Qt::Key_Up);
    settle();
    EXPECT_EQ(box().value(), int(standard.coolest));
}

TEST_F(KelvinTypingInProgram, ATextThatIsNoTemperatureIsRefusedInWordsNamingItWhole)
{
    useLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    openWithWarms();
    clickClear();
    clickIntoField();
    TestSupport::typeKeys(box(), QStringLiteral("27x0 K"));
    QTest::keyClick(&box(), Qt::Key_Return);
    settle();
    const QString reason = RefusedText::reasonOf(box());
    EXPECT_TRUE(reason.contains(QStringLiteral("\u201c27x0 K\u201d"))) << reason.toStdString();
    EXPECT_FALSE(scenes().icmyEditor()->temperature().hasValue()) << "a temperature was set";

    // Over a shown temperature, a space inside the number is no unit's.
    QTest::keyClick(&box(), Qt::Key_Escape);
    box().setFocus(Qt::MouseFocusReason);
    QTest::keyClick(&box(), Qt::Key_A, Qt::ControlModifier);
    TestSupport::typeKeys(box(), QStringLiteral("3000"));
    QTest::keyClick(&box(), Qt::Key_Return);
    settle();
    ASSERT_TRUE(scenes().icmyEditor()->temperature().hasValue());
    const int level = scenes().icmyEditor()->temperature().value();
    QTest::keyClick(&box(), Qt::Key_A, Qt::ControlModifier);
    TestSupport::typeKeys(box(), QStringLiteral("27 00"));
    EXPECT_FALSE(RefusedText::reasonOf(box()).isEmpty()) << "\"27 00\" was taken";
    QTest::keyClick(&box(), Qt::Key_Return);
    settle();
    EXPECT_EQ(int(scenes().icmyEditor()->temperature().value()), level);
}

// Kelvin are whole numbers in every locale: a decimal typed as keys, with
// the locale's own decimal sign or another convention's ("4000.5",
// "4000,5", "4000٫5"), into the field as it opens or over a shown
// temperature after Ctrl+A, is refused in the same words naming the whole
// text, as each key is typed and after Return; nothing is set.
TEST_F(KelvinTypingInProgram, ADecimalIsRefusedAsNoWholeKelvinWhateverItsSign)
{
    for (const char* name : {"en_GB", "en_US", "de_DE", "fr_FR", "fa_IR"}) {
        const QLocale locale{QString::fromLatin1(name)};
        useLocale(locale);
        openWithWarms();
        QList<QChar> signs{QLatin1Char('.'), QLatin1Char(',')};
        if (!signs.contains(locale.decimalPoint().front()))
            signs << locale.decimalPoint().front();
        for (const QChar sign : signs)
            for (const bool overShown : {false, true}) {
                const QString typed = inDigitsOf(locale, 4000) + sign + inDigitsOf(locale, 5);
                SCOPED_TRACE(QStringLiteral("%1: \"%2\"%3")
                                 .arg(QString::fromLatin1(name), typed,
                                      overShown ? QStringLiteral(" after Ctrl+A") : QString())
                                 .toStdString());
                clickClear();
                std::optional<std::uint8_t> before;
                if (overShown) {
                    box().setFocus(Qt::MouseFocusReason);
                    QTest::keyClick(&box(), Qt::Key_A, Qt::ControlModifier);
                    TestSupport::typeKeys(box(), inDigitsOf(locale, 5000));
                    QTest::keyClick(&box(), Qt::Key_Return);
                    settle();
                    ASSERT_TRUE(scenes().icmyEditor()->temperature().hasValue());
                    before = scenes().icmyEditor()->temperature().value();
                    QTest::keyClick(&box(), Qt::Key_A, Qt::ControlModifier);
                } else {
                    clickIntoField();
                }
                const QString words = QStringLiteral("Colour temperature is a whole number of kelvin: \u201c%1\u201d cannot be kept.");
                TestSupport::typeKeys(box(), typed.left(5));
                EXPECT_EQ(RefusedText::reasonOf(box()).toStdString(), words.arg(typed.left(5)).toStdString()) << "as the sign is typed";
                TestSupport::typeKeys(box(), typed.mid(5));
                EXPECT_EQ(RefusedText::reasonOf(box()).toStdString(), words.arg(typed).toStdString()) << "as the digit after it is typed";
                EXPECT_EQ(box().text().toStdString(), typed.toStdString());
                QTest::keyClick(&box(), Qt::Key_Return);
                settle();
                EXPECT_EQ(RefusedText::reasonOf(box()).toStdString(), words.arg(typed).toStdString()) << "after Return";
                EXPECT_EQ(box().text().toStdString(), typed.toStdString());
                const CommonValue<std::uint8_t>& held = scenes().icmyEditor()->temperature();
                EXPECT_EQ(held.hasValue() ? std::optional<std::uint8_t>(held.value()) : std::nullopt, before)
                    << "the temperature changed";
                QTest::keyClick(&box(), Qt::Key_Escape);
                settle();
            }
        clickClear();
        scenes().clearCurrentScene();
        settle();
    }
}

// A temperature typed with a separator between its thousands and its unit
// right after it ("6,500K"), into the empty field or over a shown one after
// Ctrl+A, is refused and held as typed: the unit the field showed is not
// repeated after it, in the field nor in the reason, in locales whose group
// separator the comma is and in ones whose decimal sign it is.
TEST_F(KelvinTypingInProgram, ARefusedTemperatureIsQuotedOnceAsTyped)
{
    for (const auto& [name, overShown] : {std::pair{"en_GB", false}, std::pair{"en_GB", true}, std::pair{"en_US", true},
                                          std::pair{"de_DE", false}, std::pair{"de_DE", true}, std::pair{"fr_FR", true}}) {
        SCOPED_TRACE(QStringLiteral("%1%2")
                         .arg(QString::fromLatin1(name),
                              overShown ? QStringLiteral(", over a shown temperature after Ctrl+A") : QString())
                         .toStdString());
        useLocale(QLocale(QString::fromLatin1(name)));
        openWithWarms();
        clickClear();
        std::optional<std::uint8_t> before;
        if (overShown) {
            box().setFocus(Qt::MouseFocusReason);
            QTest::keyClick(&box(), Qt::Key_A, Qt::ControlModifier);
            TestSupport::typeKeys(box(), QStringLiteral("5000"));
            QTest::keyClick(&box(), Qt::Key_Return);
            settle();
            ASSERT_TRUE(scenes().icmyEditor()->temperature().hasValue());
            before = scenes().icmyEditor()->temperature().value();
            QTest::keyClick(&box(), Qt::Key_A, Qt::ControlModifier);
        } else {
            clickIntoField();
        }
        TestSupport::typeKeys(box(), QStringLiteral("6,500K"));
        const QString typing = RefusedText::reasonOf(box());
        EXPECT_FALSE(typing.isEmpty()) << "\"6,500K\" was taken";
        EXPECT_FALSE(typing.contains(QStringLiteral("K K"))) << typing.toStdString();
        // The field shows the text as typed, its unit once.
        EXPECT_EQ(box().text(), QStringLiteral("6,500K"));
        QTest::keyClick(&box(), Qt::Key_Return);
        settle();
        EXPECT_EQ(box().text(), QStringLiteral("6,500K"));
        const QString entered = RefusedText::reasonOf(box());
        EXPECT_FALSE(entered.contains(QStringLiteral("K K"))) << entered.toStdString();
        QTest::keyClick(&box(), Qt::Key_Tab);
        settle();
        const QString reason = RefusedText::reasonOf(box());
        EXPECT_FALSE(reason.isEmpty()) << "\"6,500K\" was taken";
        EXPECT_FALSE(reason.contains(QStringLiteral("K K"))) << reason.toStdString();
        EXPECT_EQ(box().text(), QStringLiteral("6,500K"));
        if (reason.contains(QStringLiteral("6,500")))
            EXPECT_TRUE(reason.contains(QStringLiteral("\u201c6,500K\u201d"))) << reason.toStdString();
        const CommonValue<std::uint8_t>& held = scenes().icmyEditor()->temperature();
        EXPECT_EQ(held.hasValue() ? std::optional<std::uint8_t>(held.value()) : std::nullopt, before)
            << "the temperature changed";
        QTest::keyClick(&box(), Qt::Key_Escape);
        clickClear();
        scenes().clearCurrentScene();
        settle();
    }
}

// The reason of a refused temperature stands at the field, on the screen,
// over none of the scene editor's other controls (the card's tiles and
// Clear, the cards around it, the editor's buttons), at 1024 x 768 and at
// 1600 x 1000.
TEST_F(KelvinTypingInProgram, TheReasonOfARefusedTemperatureCoversNoOtherControl)
{
    useLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        engine->gui().move(0, 0);
        engine->gui().resize(size);
        settle();
        openWithWarms();
        clickClear();
        clickIntoField();
        TestSupport::typeKeys(box(), QStringLiteral("27x0 K"));
        QCoreApplication::processEvents();
        ASSERT_FALSE(RefusedText::reasonOf(box()).isEmpty());
        QWidget* tip = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->inherits("QTipLabel") && top->isVisible())
                tip = top;
        ASSERT_NE(tip, nullptr) << "no reason at the field";
        const QRect at = tip->geometry();
        if (const QScreen* screen = box().screen())
            EXPECT_TRUE(screen->availableGeometry().contains(at)) << "off the screen";
        for (QWidget* control : engine->gui().findChildren<QWidget*>()) {
            const bool isControl = control->inherits("QAbstractButton") || control->inherits("QAbstractSpinBox")
                                   || control->inherits("QLineEdit") || control->inherits("QComboBox")
                                   || control->inherits("QAbstractSlider");
            if (!isControl || !control->isVisible() || control == &box() || box().isAncestorOf(control)
                || control->isAncestorOf(&box()))
                continue;
            const QRect area(control->mapToGlobal(QPoint(0, 0)), control->size());
            EXPECT_FALSE(at.intersects(area)) << control->metaObject()->className() << " \""
                                              << control->objectName().toStdString() << "\" lies under the reason";
        }
        QTest::keyClick(&box(), Qt::Key_Escape);
        QToolTip::hideText();
        scenes().clearCurrentScene();
        settle();
    }
}

// A colour temperature typed, or set by a drag on the card's bar, changes
// the temperature alone: the level the fixtures hold stays as the user set
// it, and fixtures that hold no level are given none.
TEST_F(KelvinTypingInProgram, ATemperatureTypedOrDraggedKeepsTheLevelAsItWas)
{
    useLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    openWithWarms();
    clickClear();
    QSpinBox& level = *context()->intensityCard()->spinBox();
    level.setFocus(Qt::MouseFocusReason);
    QTest::keyClick(&level, Qt::Key_A, Qt::ControlModifier);
    TestSupport::typeKeys(level, QStringLiteral("230"));
    QTest::keyClick(&level, Qt::Key_Return);
    settle();
    const CommonValue<std::uint8_t>& intensity = scenes().icmyEditor()->intensity();
    ASSERT_TRUE(intensity.hasValue());
    ASSERT_EQ(int(intensity.value()), 230);

    box().setFocus(Qt::MouseFocusReason);
    QTest::keyClick(&box(), Qt::Key_A, Qt::ControlModifier);
    TestSupport::typeKeys(box(), QStringLiteral("3000 K"));
    QTest::keyClick(&box(), Qt::Key_Return);
    settle();
    ASSERT_TRUE(scenes().icmyEditor()->temperature().hasValue()) << "nothing was set";
    ASSERT_TRUE(intensity.hasValue()) << "typed: the level went";
    EXPECT_EQ(int(intensity.value()), 230) << "typed";
    EXPECT_EQ(context()->intensityCard()->spinBox()->value(), 230) << "typed";

    // A press, a drag and a release on the bar.
    QWidget* bar = card().control()->slider();
    const int x = bar->width() / 2;
    const int before = int(scenes().icmyEditor()->temperature().value());
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(x, bar->height() / 2));
    for (int y = bar->height() / 2; y > bar->height() / 5; y -= 4) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), bar->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(x, bar->height() / 5));
    settle();
    ASSERT_NE(int(scenes().icmyEditor()->temperature().value()), before) << "the drag set no temperature";
    ASSERT_TRUE(intensity.hasValue()) << "dragged: the level went";
    EXPECT_EQ(int(intensity.value()), 230) << "dragged";

    // Fixtures that hold no level: a temperature gives them none.
    clickClear();
    ASSERT_TRUE(intensity.isEmpty());
    box().setFocus(Qt::MouseFocusReason);
    QTest::keyClick(&box(), Qt::Key_A, Qt::ControlModifier);
    TestSupport::typeKeys(box(), QStringLiteral("4000"));
    QTest::keyClick(&box(), Qt::Key_Return);
    settle();
    ASSERT_TRUE(scenes().icmyEditor()->temperature().hasValue()) << "nothing was set";
    EXPECT_FALSE(intensity.hasValue()) << "a level of " << int(intensity.value()) << " was set";
}

// The tip that holds a refusal's words, or null when none shows.
QWidget* shownTip()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible())
            return top;
    return nullptr;
}

// A refused text's words show as it is refused, and stay while the text is
// held: through the keys typed after it, the pointer moving over other
// controls and the time a tool tip would last; a reader is given them as the
// field's description. Put right, they go.
TEST_F(KelvinTypingInProgram, ARefusalsWordsShowWhileTheTextIsHeldAndAReaderIsToldThem)
{
    useLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    openWithWarms();
    clickClear();
    clickIntoField();
    TestSupport::typeKeys(box(), QStringLiteral("6,500K"));
    const QString reason = RefusedText::reasonOf(box());
    ASSERT_FALSE(reason.isEmpty()) << "\"6,500K\" was taken";
    const auto saysTheReason = [&reason] { return shownTip() && QToolTip::text() == reason; };
    // Time passes as the user reads, the pointer moved off the field.
    QWidget* elsewhere = card().rangeNote();
    ASSERT_TRUE(elsewhere->isVisible());
    QTest::mouseMove(elsewhere, QPoint(4, 4));
    TestSupport::waitUntil([] { return false; }, 800);
    EXPECT_TRUE(saysTheReason()) << "no words at the field after the keys and a pointer move: " << (shownTip() ? QToolTip::text().toStdString() : std::string("none"));
    QTest::mouseMove(&box(), QPoint(4, 4));
    QTest::mouseMove(elsewhere, QPoint(6, 6));
    TestSupport::waitUntil([] { return false; }, 11000);
    EXPECT_TRUE(saysTheReason()) << "the words went while the text is still held";
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&box());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->text(QAccessible::Description).contains(reason))
        << "a reader hears: " << read->text(QAccessible::Description).toStdString();

    // Put right: the words go, and the reader no longer hears them.
    QTest::keyClick(&box(), Qt::Key_A, Qt::ControlModifier);
    TestSupport::typeKeys(box(), QStringLiteral("3000"));
    QTest::keyClick(&box(), Qt::Key_Return);
    settle();
    ASSERT_TRUE(RefusedText::reasonOf(box()).isEmpty());
    TestSupport::waitUntil([] { return false; }, 400);
    EXPECT_FALSE(saysTheReason()) << "the words stayed after the text was put right";
    EXPECT_FALSE(read->text(QAccessible::Description).contains(reason));
}

// A text the kelvin field refuses names the selected fixtures' own range as
// its limits, in the locale's digits: the standard one for the warm
// fixtures, the one set in a white fixture's properties for it.
TEST_F(KelvinTypingInProgram, ARefusalNamesTheFixturesOwnRange)
{
    edit([&] {
        const auto fixture = Archive::editObject<Fixture>(Archive::ObjectId(whites.at(0)));
        DaliFixtureProperties properties = fixture->getDaliProperties();
        properties.minimumColourTemperature = 2700;
        properties.maximumColourTemperature = 6500;
        fixture->setDaliProperties(properties);
    });
    struct Case
    {
        const char* locale;
        bool white;
        int warmest, coolest;
    };
    for (const Case& c : {Case{"en_GB", false, 2500, 7000}, Case{"en_GB", true, 2700, 6500},
                          Case{"de_DE", true, 2700, 6500}, Case{"fa_IR", false, 2500, 7000}}) {
        const QLocale locale{QString::fromLatin1(c.locale)};
        SCOPED_TRACE(QStringLiteral("%1, %2").arg(QString::fromLatin1(c.locale), c.white ? "white" : "warm").toStdString());
        useLocale(locale);
        openScene();
        selectOnly(c.white ? whites : warms);
        ASSERT_TRUE(box().isVisible());
        clickClear();
        clickIntoField();
        // A separator between the thousands, and a number past every range.
        for (const QString& typed : {inDigitsOf(locale, 6) + QStringLiteral(",") + inDigitsOf(locale, 500),
                                     inDigitsOf(locale, 123456)}) {
            SCOPED_TRACE(typed.toStdString());
            QTest::keyClick(&box(), Qt::Key_A, Qt::ControlModifier);
            TestSupport::typeKeys(box(), typed);
            const QString reason = RefusedText::reasonOf(box());
            QTest::keyClick(&box(), Qt::Key_Escape);
            ASSERT_FALSE(reason.isEmpty()) << "taken";
            EXPECT_FALSE(reason.contains(QStringLiteral("99999")) || reason.contains(inDigitsOf(locale, 99999)))
                << reason.toStdString();
            // Where the comma is the decimal sign, "6,500" is no whole
            // number to read, and no range is named: only none but the
            // fixtures' is.
            const bool separator = typed.size() < 6;
            if (separator && locale.decimalPoint() == QStringLiteral(","))
                continue;
            if (separator)
                EXPECT_TRUE(reason.contains(inDigitsOf(locale, c.warmest) + QStringLiteral(" K")))
                    << reason.toStdString();
            EXPECT_TRUE(reason.contains(inDigitsOf(locale, c.coolest) + QStringLiteral(" K"))) << reason.toStdString();
        }
        scenes().clearCurrentScene();
        settle();
    }
}

// Every text the card writes (its range note, its tips, the words under a
// temperature typed outside the range or between two steps, a refusal's
// limits) is in the locale's one script of digits.
TEST_F(KelvinTypingInProgram, TheCardsWordsAreInTheLocalesDigits)
{
    for (const char* name : {"en_GB", "en_US", "de_DE", "fr_FR", "fa_IR"}) {
        const QLocale locale{QString::fromLatin1(name)};
        SCOPED_TRACE(name);
        useLocale(locale);
        openWithWarms();
        clickClear();
        QStringList texts{card().rangeNote()->text(), box().toolTip(), card().control()->slider()->toolTip()};
        for (const ColourSwatchButton* tile : card().control()->tiles())
            texts << tile->toolTip();
        for (const int typed : {8000, 2701}) {
            box().setFocus(Qt::MouseFocusReason);
            QTest::keyClick(&box(), Qt::Key_A, Qt::ControlModifier);
            TestSupport::typeKeys(box(), inDigitsOf(locale, typed));
            QTest::keyClick(&box(), Qt::Key_Return);
            settle();
            ASSERT_TRUE(card().control()->note()->isVisible()) << typed;
            texts << card().control()->note()->text();
        }
        QTest::keyClick(&box(), Qt::Key_A, Qt::ControlModifier);
        TestSupport::typeKeys(box(), inDigitsOf(locale, 123456));
        texts << RefusedText::reasonOf(box());
        QTest::keyClick(&box(), Qt::Key_Escape);
        for (const QString& text : texts) {
            ASSERT_FALSE(text.isEmpty());
            EXPECT_EQ(TestSupport::foreignDigits(text), "") << text.toStdString();
        }
        clickClear();
        scenes().clearCurrentScene();
        settle();
    }
}

// The warm fixtures' type gives no range: the card says so, and shows the
// standard one.
TEST_F(KelvinTypingInProgram, FixturesWhoseTypeGivesNoRangeAreSaidToTakeTheStandardOne)
{
    useLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    openWithWarms();
    QLabel* note = card().rangeNote();
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains(QStringLiteral("type gives no colour-temperature range")))
        << note->text().toStdString();
    EXPECT_TRUE(note->text().contains(QStringLiteral("2500 K to 7000 K"))) << note->text().toStdString();
    EXPECT_EQ(card().control()->range(), standard);
}

// A temperature typed outside the range names the range whose it is: the
// standard one for the warm fixtures, whose type gives none, and the one set
// in a white fixture's properties for it; the field's tip alike.
TEST_F(KelvinTypingInProgram, ATemperatureOutsideTheRangeNamesWhoseRangeItIs)
{
    edit([&] {
        const auto fixture = Archive::editObject<Fixture>(Archive::ObjectId(whites.at(0)));
        DaliFixtureProperties properties = fixture->getDaliProperties();
        properties.minimumColourTemperature = 2700;
        properties.maximumColourTemperature = 6500;
        fixture->setDaliProperties(properties);
    });
    useLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    struct Case
    {
        bool white;
        const char* words; // of the range, in the words under the field
        const char* tip;
    };
    for (const Case& c :
         {Case{false, "outside the standard range of 2500 K to 7000 K", "the standard range"},
          Case{true, "outside these fixtures' range of 2700 K to 6500 K", "the range of these fixtures"}}) {
        SCOPED_TRACE(c.white ? "white" : "warm");
        openScene();
        selectOnly(c.white ? whites : std::vector<std::uint32_t>{warms.at(0)});
        ASSERT_TRUE(box().isVisible());
        box().setFocus(Qt::MouseFocusReason);
        QTest::keyClick(&box(), Qt::Key_A, Qt::ControlModifier);
        TestSupport::typeKeys(box(), QStringLiteral("8000"));
        QTest::keyClick(&box(), Qt::Key_Return);
        settle();
        QLabel* note = card().control()->note();
        ASSERT_TRUE(note->isVisible());
        EXPECT_TRUE(note->text().contains(QString::fromUtf8(c.words))) << note->text().toStdString();
        EXPECT_EQ(note->text().contains(QStringLiteral("these fixtures' range")), c.white)
            << note->text().toStdString();
        EXPECT_TRUE(box().toolTip().contains(QString::fromUtf8(c.tip))) << box().toolTip().toStdString();
        scenes().clearCurrentScene();
        settle();
    }
}

// The fixtures' type, as the fixture library names it.
QString typeNameOf(std::uint32_t fixtureId)
{
    const auto fixture = Archive::findObject<Fixture>(Archive::ObjectId(fixtureId));
    const auto model = Archive::findObject<FixtureModel>(fixture ? fixture->getModelId() : Archive::INVALID_OBJECT);
    return model ? model->getSpec().displayName() : QString();
}

// A temperature typed outside the range is said in one whole sentence that
// names the temperature typed, the range and the fixtures' type, and shows
// whole under the field (not cut by the card), for the warm fixtures whose
// type gives no range and for a white one with a range of its own, in each
// locale, in a window of 1600 x 900 and of 1024 x 768.
TEST_F(KelvinTypingInProgram, ATemperatureOutsideTheRangeIsSaidInOneWholeSentenceNamingTheType)
{
    edit([&] {
        const auto fixture = Archive::editObject<Fixture>(Archive::ObjectId(whites.at(0)));
        DaliFixtureProperties properties = fixture->getDaliProperties();
        properties.minimumColourTemperature = 2700;
        properties.maximumColourTemperature = 6500;
        fixture->setDaliProperties(properties);
    });
    for (const QSize window : {QSize(1600, 900), QSize(1024, 768)})
    for (const char* name : {"en_GB", "en_US", "de_DE", "fr_FR", "fa_IR"}) {
        engine->gui().resize(window);
        const QLocale locale{QString::fromLatin1(name)};
        useLocale(locale);
        for (const bool white : {false, true}) {
            SCOPED_TRACE(std::string(name) + (white ? ", white" : ", warm") + " in a window of "
                         + std::to_string(window.width()) + " x " + std::to_string(window.height()));
            openScene();
            selectOnly(white ? whites : warms);
            ASSERT_TRUE(box().isVisible());
            clickClear();
            box().setFocus(Qt::MouseFocusReason);
            QTest::keyClick(&box(), Qt::Key_A, Qt::ControlModifier);
            TestSupport::typeKeys(box(), inDigitsOf(locale, 9000));
            QTest::keyClick(&box(), Qt::Key_Return);
            settle();
            QLabel* note = card().control()->note();
            ASSERT_TRUE(note->isVisible());
            const QString text = note->text();
            const QString type = typeNameOf(white ? whites.at(0) : warms.at(0));
            ASSERT_FALSE(type.isEmpty());
            EXPECT_TRUE(text.contains(inDigitsOf(locale, 9000) + QStringLiteral(" K"))) << text.toStdString();
            for (const int kelvin : white ? std::vector<int>{2700, 6500} : std::vector<int>{2500, 7000})
                EXPECT_TRUE(text.contains(inDigitsOf(locale, kelvin) + QStringLiteral(" K"))) << text.toStdString();
            EXPECT_TRUE(text.contains(type)) << text.toStdString() << " names no type \"" << type.toStdString() << "\"";
            // One sentence: a full stop at its end only.
            EXPECT_TRUE(text.endsWith(QLatin1Char('.'))) << text.toStdString();
            EXPECT_FALSE(text.chopped(1).contains(QStringLiteral(". "))) << text.toStdString();
            // Whole on the screen: as tall as its words need at its width,
            // and no part of it hidden by the card or the panel.
            EXPECT_GE(note->height(), note->heightForWidth(note->width())) << text.toStdString();
            const QRect seen = note->visibleRegion().boundingRect();
            EXPECT_EQ(seen, note->rect()) << seen.height() << " of " << note->height() << " px seen: "
                                          << text.toStdString();
            clickClear();
            scenes().clearCurrentScene();
            settle();
        }
    }
}

} // namespace KelvinTypingInProgramTestFile
