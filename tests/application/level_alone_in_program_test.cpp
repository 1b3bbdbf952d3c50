// A level set alone in the scene editor of the running program stores the
// level and nothing else: the library the program ships, its tunable white
// (the Lumo Tune, warm and cool white behind a master) in the form the
// library holds it, and the white of static_scene_project.h (intensity and a
// colour temperature). A level is typed into the intensity card's box as the
// user types it; the temperature card then shows no temperature, and the
// scene, committed, holds the level alone. A colour typed after the level
// (the colour card's R, over the colour washes) changes the colour, not the
// level.

#include "application/channel_output.h"
#include "application/scene_editor_window.h"
#include "application/static_scene_project.h"
#include "commands/add_and_remove_fixture_models_command.h"
#include "editors/icmy_editor.h"
#include "fixture_library/fixture_library.h"
#include "model/programming/fixture_model.h"
#include "pellin_widgets/colour/colour_picker.h"
#include "pellin_widgets/colour/colour_spin_box.h"
#include "pellin_widgets/input/refused_text.h"
#include "scheduling/scoped_default_locale.h"
#include "support/keys_typed.h"
#include "widgets/colour/colour_temperature_widget.h"
#include "widgets/scene/colour_temperature_editor_card_widget.h"
#include "widgets/scene/icmy_editor_widget.h"
#include "widgets/scene/intensity_editor_card_widget.h"
#include "widgets/scene/static_scene_context_widget.h"
#include "widgets/vesko_plan_view.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace LevelAloneInProgramTestFile {

// The Lumo Tune as the library holds it.
const FixtureModelKey LumoTune{201, 3, 0};

class LevelAloneInProgram : public AppTest::SceneEditorWindow<AppTest::StaticSceneProject>
{
protected:
    void SetUp() override
    {
        // The library the program ships, as an installed program finds it.
        ActivatedProject::fixture.options.systemLibraryFolder.clear();
        SceneEditorWindow::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(engine->services().fixtureLibrary().findDefinition(LumoTune));
        ASSERT_TRUE(push(std::make_unique<AddAndRemoveFixtureModelsCommand>(
            std::vector<FixtureModelKey>{LumoTune}, std::vector<FixtureModelKey>{}, engine->services().fixtureLibrary(),
            services())));
        tune = addFixture(LumoTune, hall, QPoint(300, 60));
        engine->onArchiveEdit();
        engine->gui().planView()->zoomToFit();
        settle();
    }

    // Clicked into the box, its number selected, the text typed and Return.
    void typeInto(QAbstractSpinBox& box, const QString& text, bool andReturn = true)
    {
        QLineEdit* line = box.findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() / 2, line->height() / 2));
        settle();
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        TestSupport::typeKeys(box, text);
        if (andReturn)
            QTest::keyClick(&box, Qt::Key_Return);
        settle();
    }
    QSpinBox& levelBox() const { return *context()->intensityCard()->spinBox(); }
    void TearDown() override
    {
        if (engine)
            engine->gui().setLocale(m_windowLocale);
        m_locale.reset();
        SceneEditorWindow::TearDown();
    }
    // The program as though started in the locale.
    void useLocale(const QLocale& locale)
    {
        m_locale.reset();
        m_locale = std::make_unique<ScopedDefaultLocale>(locale);
        engine->gui().setLocale(locale);
        settle();
    }

    std::uint32_t tune = NoId;

private:
    std::unique_ptr<ScopedDefaultLocale> m_locale;
    QLocale m_windowLocale = QLocale();
};

// A number written in the locale's digits, without separators.
QString inDigitsOf(const QLocale& locale, int number)
{
    const char32_t zero = locale.zeroDigit().toUcs4().front();
    QString written;
    for (const QChar c : QString::number(number)) {
        const char32_t digit = zero + char32_t(c.unicode() - u'0');
        written += QString::fromUcs4(&digit, 1);
    }
    return written;
}

TEST_F(LevelAloneInProgram, ALevelTypedAloneStoresTheLevelAlone)
{
    struct Case
    {
        const char* name;
        bool shipped;
    };
    std::size_t levels = 0;
    for (const Case& c : {Case{"the library's tunable white", true}, Case{"a white with a colour temperature", false}}) {
        SCOPED_TRACE(c.name);
        ++levels;
        openScene();
        selectOnly({c.shipped ? tune : whites.front()});
        ASSERT_TRUE(levelBox().isVisible());
        ColourTemperatureEditorCardWidget* temperature = context()->temperatureCard();
        const bool tunable = temperature->isVisible();
        typeInto(levelBox(), QStringLiteral("200"));
        IcmyEditor& icmy = *scenes().icmyEditor();
        ASSERT_TRUE(icmy.intensity().hasValue());
        EXPECT_EQ(int(icmy.intensity().value()), 200);
        EXPECT_TRUE(icmy.temperature().isEmpty()) << "a temperature was set: " << int(icmy.temperature().value());
        if (tunable)
            EXPECT_EQ(temperature->control()->spinBox()->text(), QString())
                << "the temperature card shows a temperature";
        ASSERT_TRUE(scenes().commitEdit());
        settle();
        // The scene holds the levels of this case and the one before.
        EXPECT_EQ(storedElementsOf(FunctionIntensity), levels);
        for (const std::uint32_t function :
             {FunctionCyan, FunctionMagenta, FunctionYellow, FunctionColourTemperature})
            EXPECT_EQ(storedElementsOf(function), 0u) << "the scene stores function " << function;
        scenes().clearCurrentScene();
        settle();
    }
}

TEST_F(LevelAloneInProgram, AColourTypedAfterALevelKeepsTheLevel)
{
    for (const bool levelReturned : {true, false}) {
        SCOPED_TRACE(levelReturned ? "the level taken with Return" : "the level left for the colour's box");
        openScene();
        selectOnly(washes);
        ASSERT_TRUE(context()->colourCard()->isVisible()) << "the washes mix no colour";
        typeInto(levelBox(), QStringLiteral("200"), levelReturned);
        ColourSpinBox* red = context()->colourCard()->picker()->spinBox(ColourPicker::RedLevel);
        ASSERT_NE(red, nullptr);
        ASSERT_TRUE(red->isVisible());
        typeInto(*red, QStringLiteral("128"));
        IcmyEditor& icmy = *scenes().icmyEditor();
        ASSERT_TRUE(icmy.intensity().hasValue());
        EXPECT_EQ(int(icmy.intensity().value()), 200) << "the colour changed the level";
        EXPECT_EQ(levelBox().value(), 200);
        EXPECT_FALSE(icmy.colours().empty()) << "the colour typed was not set";
        scenes().clearCurrentScene();
        settle();
    }
}

} // namespace LevelAloneInProgramTestFile

namespace LevelAloneInProgramTestFile {

// The level is typed as the card shows it: "80 %" beside "of 255" is 80 %
// of full, 204, in every locale, with its percent sign or the "%" of any
// keyboard, a space before it or none; a share past 100 % is refused in
// words naming the whole text, and nothing is set.
TEST_F(LevelAloneInProgram, ALevelTypedInPercentIsTakenInEveryLocale)
{
    for (const char* name : {"en_GB", "en_US", "de_DE", "fr_FR", "fa_IR"}) {
        const QLocale locale{QString::fromLatin1(name)};
        useLocale(locale);
        openScene();
        selectOnly(dimmers);
        ASSERT_TRUE(levelBox().isVisible());
        QStringList signs{QStringLiteral("%")};
        if (locale.percent() != QStringLiteral("%"))
            signs.push_back(locale.percent());
        IcmyEditor& icmy = *scenes().icmyEditor();
        for (const QString& sign : signs) {
            for (const QString& space : {QStringLiteral(" "), QString()}) {
                const QString typed = inDigitsOf(locale, 80) + space + sign;
                SCOPED_TRACE(QStringLiteral("%1: \"%2\"").arg(QString::fromLatin1(name), typed).toStdString());
                typeInto(levelBox(), inDigitsOf(locale, 10));
                ASSERT_EQ(int(icmy.intensity().value()), 10);
                typeInto(levelBox(), typed);
                EXPECT_EQ(RefusedText::reasonOf(levelBox()), QString());
                ASSERT_TRUE(icmy.intensity().hasValue());
                EXPECT_EQ(int(icmy.intensity().value()), 204);
                EXPECT_EQ(levelBox().value(), 204);
            }
        }
        SCOPED_TRACE(name);
        typeInto(levelBox(), inDigitsOf(locale, 200));
        EXPECT_EQ(int(icmy.intensity().value()), 200) << "a level without its sign";
        const QString over = inDigitsOf(locale, 150) + QStringLiteral(" %");
        typeInto(levelBox(), over);
        const QString reason = RefusedText::reasonOf(levelBox());
        EXPECT_TRUE(reason.contains(over)) << reason.toStdString();
        EXPECT_EQ(int(icmy.intensity().value()), 200) << "a refused share set a level";
        QTest::keyClick(&levelBox(), Qt::Key_Escape);
        settle();
        scenes().clearCurrentScene();
        settle();
    }
}

} // namespace LevelAloneInProgramTestFile
