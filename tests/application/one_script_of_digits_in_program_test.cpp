// One script of digits per locale in the texts the running program writes:
// the scene editor's intensity range, the simulation's rate, the plural
// texts of the shipped catalogues, the week view's day numbers, a date
// field's drop-down calendar under the British texts, and a touch panel's
// hour labels. Run under en-GB, en-US, de-DE, fr-FR and fa-IR
// (Persian digits), each set by the test: no Latin digit under fa-IR, no
// Persian one elsewhere.

#include "appengine/simulation/widgets/simulated_absolute_time_widget.h"
#include "helpers/about/about_texts.h"
#include "helpers/landing/landing_widget.h"
#include "project_file/build_info.h"
#include "application/scene_editor_window.h"
#include "application/tunable_scene_project.h"
#include "pellin_widgets/input/date_field_names.h"
#include "plan/vesko_plan_fixture_item.h"
#include "scheduling/scoped_default_locale.h"
#include "scheduling/views/event_summary_model.h"
#include "scheduling/views/full_week_date_mapper.h"
#include "scheduling/views/view_header.h"
#include "support/foreign_digits.h"
#include "support/keys_typed.h"
#include "support/wait_until.h"
#include "text_utils/text_utils.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "models/universe_model.h"
#include "touch/grid_line_geometry.h"
#include "widgets/scene/intensity_editor_card_widget.h"
#include "widgets/scene/static_scene_context_widget.h"
#include "widgets/vesko_schedule_column_view.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace OneScriptOfDigitsInProgramTestFile {

class OneScriptOfDigitsInProgram : public AppTest::SceneEditorWindow<AppTest::TunableSceneProject>,
                                   public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        AppTest::SceneEditorWindow<AppTest::TunableSceneProject>::SetUp();
        if (HasFatalFailure())
            return;
        // The program as though started in the locale, with the British
        // English texts it ships.
        ASSERT_TRUE(shipped.load(QStringLiteral("lang.en_GB"), QStringLiteral(":/i18n")));
        ASSERT_TRUE(Scheduling::loadSchedulingTranslation(plurals, QLocale(QLocale::English)));
        QCoreApplication::installTranslator(&plurals);
        QCoreApplication::installTranslator(&shipped);
        m_locale = std::make_unique<ScopedDefaultLocale>(QLocale(QString::fromLatin1(GetParam())));
        engine->gui().setLocale(QLocale());
        settle();
    }
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&shipped);
        QCoreApplication::removeTranslator(&plurals);
        if (engine)
            engine->gui().setLocale(m_windowLocale);
        m_locale.reset();
        AppTest::SceneEditorWindow<AppTest::TunableSceneProject>::TearDown();
    }
    // The text holds a digit, all of the locale's script.
    static void expectOneScript(const QString& text)
    {
        EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) << text.toStdString();
        EXPECT_EQ(TestSupport::foreignDigits(text), "") << text.toStdString();
    }
    static QString digitsOf(int number) { return QLocale().toString(number); }

    QTranslator shipped;
    QTranslator plurals;

private:
    std::unique_ptr<ScopedDefaultLocale> m_locale;
    QLocale m_windowLocale = QLocale();
};

TEST_P(OneScriptOfDigitsInProgram, TheIntensityRangeBesideATypedLevel)
{
    openScene();
    selectOnly(warms);
    IntensityEditorCardWidget& card = *context()->intensityCard();
    ASSERT_TRUE(card.isVisible());
    QSpinBox* box = card.findChild<QSpinBox*>();
    ASSERT_NE(box, nullptr);
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    TestSupport::typeKeys(*box, digitsOf(204));
    QTest::keyClick(box, Qt::Key_Return);
    settle();
    ASSERT_EQ(box->value(), 204);
    const QString range = card.rangeLabel()->text();
    EXPECT_TRUE(range.contains(digitsOf(255)) && range.contains(digitsOf(80))) << range.toStdString();
    expectOneScript(range);
}

TEST_P(OneScriptOfDigitsInProgram, TheSimulationRate)
{
    auto* play = engine->gui().findChild<QToolButton*>(QStringLiteral("simulationPlayButton"));
    ASSERT_NE(play, nullptr);
    QTest::mouseClick(play, Qt::LeftButton);
    auto* clock = engine->gui().findChild<SimulatedAbsoluteTimeWidget*>(QStringLiteral("simulatedTimeWidget"));
    ASSERT_NE(clock, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return clock->isVisible(); }, 10000));
    expectOneScript(clock->rateButton()->text());
    expectOneScript(clock->dateTimeButton()->text());
    // The time without its zone, and without brackets left empty for it.
    EXPECT_FALSE(clock->dateTimeButton()->text().contains(QStringLiteral("()")))
        << clock->dateTimeButton()->text().toStdString();
}

// Every plural text writes its count as the locale writes numbers.
TEST_P(OneScriptOfDigitsInProgram, PluralTextsOfTheShippedCatalogues)
{
    EXPECT_EQ(QCoreApplication::translate("SchedulePage", "%n event(s) scheduled", nullptr, 1),
              digitsOf(1) + QStringLiteral(" event scheduled"));
    EXPECT_EQ(QCoreApplication::translate("DeletionQuestion", "%n event(s)", nullptr, 5),
              digitsOf(5) + QStringLiteral(" events"));
    EXPECT_EQ(QCoreApplication::translate("Scheduling::EventSummaryModel", "%n hour(s)", nullptr, 3),
              digitsOf(3) + QStringLiteral(" hours"));
}

TEST_P(OneScriptOfDigitsInProgram, TheWeekViewsDayNumbers)
{
    VeskoScheduleColumnView week;
    week.setDateMapper(std::make_unique<Scheduling::FullWeekDateMapper>());
    week.useDayAndDateHeader();
    week.setDate(QDate(2027, 1, 6));
    week.resize(1600, 500);
    week.show();
    QCoreApplication::processEvents();
    const auto& cells = week.header(Qt::Horizontal)->cells();
    ASSERT_EQ(cells.size(), 7u);
    for (const auto& cell : cells)
        expectOneScript(cell.labels.at(0).text.text());
}

// The calendar of a date field takes its names from the British texts; its
// day numbers and year stay in the formats' digits.
TEST_P(OneScriptOfDigitsInProgram, ADateFieldsCalendar)
{
    QDateEdit edit(QDate(2027, 1, 14));
    edit.setCalendarPopup(true);
    DateFieldNames::useTextLanguage(edit);
    edit.show();
    QCalendarWidget& calendar = *edit.calendarWidget();
    calendar.show();
    QCoreApplication::processEvents();
    auto* days = calendar.findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(days, nullptr);
    auto* delegate = qobject_cast<QStyledItemDelegate*>(days->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const QAbstractItemModel& model = *days->model();
    int numbers = 0;
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column) {
            const QVariant shown = model.index(row, column).data();
            if (shown.typeId() != QMetaType::Int)
                continue;
            ++numbers;
            EXPECT_EQ(TestSupport::foreignDigits(delegate->displayText(shown, days->locale())), "");
        }
    EXPECT_GE(numbers, 28);
    auto* year = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
    ASSERT_NE(year, nullptr);
    expectOneScript(year->text());
}

// The hour labels of a panel's day grid, in the project's time format.
TEST_P(OneScriptOfDigitsInProgram, APanelsHourLabels)
{
    Touch::GridLineGeometry grid;
    grid.setTimeFormat(QStringLiteral("hh:mm"));
    ASSERT_EQ(grid.hourLabels().size(), 24u);
    for (const QString& label : grid.hourLabels())
        expectOneScript(label);
}

// The names the program gives what the user made and left unnamed (a
// fixture placed now, "14: Warm", on the plan's tip; a universe's output):
// the numbers in the locale's one script.
TEST_P(OneScriptOfDigitsInProgram, TheNamesTheProgramGivesOnThePlanAndToOutputs)
{
    openScene();
    const std::uint32_t added = addFixture(FixtureModelKey(41, 8, 1), hall, QPoint(400, 140));
    settle();
    const auto fixture = Archive::findObject<Fixture>(Archive::ObjectId(added));
    ASSERT_TRUE(fixture);
    const QString named = digitsOf(int(fixture->getUserNumber())) + QStringLiteral(": Warm");
    QStringList tips;
    // Each fixture's tip as the plan gives it when the pointer rests there.
    for (QGraphicsItem* item : engine->gui().planView()->scene()->items()) {
        if (item->type() == VeskoPlanFixtureItem::Type)
            static_cast<VeskoPlanFixtureItem*>(item)->refreshToolTip();
        tips << item->toolTip();
    }
    EXPECT_TRUE(tips.contains(named)) << named.toStdString() << " not on the plan: "
                                      << tips.join(QStringLiteral(" | ")).toStdString();
    expectOneScript(TextUtils::fixtureName(added, true));
    for (const Universe::Address& address :
         {Universe::Address(OutputProtocol::Dmx, 0), Universe::Address(OutputProtocol::Sacn, 11),
          Universe::Address(OutputProtocol::ArtNet, 0x123)})
        expectOneScript(TextUtils::outputDescription(address, false));
    // A universe as the patch lists it ("DMX 12"), and an Art-Net one's port
    // address.
    Universe sacn;
    sacn.setProtocol(OutputProtocol::Sacn);
    sacn.setDisplayNumber(12);
    expectOneScript(UniverseModel::universeName(sacn));
    expectOneScript(artNetPortAddressText(0x123));
}

// The program's version on the start page and in About: its numbers in the
// locale's script (the revision after it is the source's own name).
TEST_P(OneScriptOfDigitsInProgram, TheVersionOnTheStartPageAndInAbout)
{
    const auto versionOf = [](const QString& line) { return line.left(line.indexOf(QStringLiteral(" ("))); };
    expectOneScript(versionOf(AboutTexts::versionLine(BuildInfo::version, BuildInfo::commit())));
    auto* landing = engine->gui().findChild<LandingWidget*>();
    ASSERT_NE(landing, nullptr);
    // As the program writes its texts again when they change.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(landing, &change);
    settle();
    expectOneScript(versionOf(landing->versionLabel()->text()));
}

INSTANTIATE_TEST_SUITE_P(Locales, OneScriptOfDigitsInProgram,
                         ::testing::Values("en_GB", "en_US", "de_DE", "fr_FR", "fa_IR"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace OneScriptOfDigitsInProgramTestFile
