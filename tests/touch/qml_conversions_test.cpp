/*
 * Fixes the number tables by which runtime enumerations and dates turn into the ones themes see,
 * and back. The two directions are tested apart because they are not inverses: a value without a
 * counterpart lands on a fallback, and that fallback may convert back to something else. The later
 * tests cover what themes reach through the QML engine: the registered enumerations, their values
 * under the Touch import, and the lifetime of program objects handed to scripts. Many tables use
 * plain integers, so a renumbered enumerator shows up here even though everything still compiles.
 */
#include "qml_test_engine.h"
#include "model/stations/page_template_entry.h"
#include "model/stations/touch_enumerations.h"
#include "model/stations/touch_station.h"
#include "model/stations/welcome_page_zone_settings.h"
#include "touch/v1/qml_conversions.h"

#include <QMetaEnum>
#include <QPointer>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

namespace V1 = Touch::V1;

// Casts a plain number to an enumeration, also one that no enumerator names. The fallback branches
// can be reached only with such values.
template <class To, class From>
To as(From value)
{
    return static_cast<To>(value);
}

TEST(QmlConversions, RuntimeValuesTakeTheirQmlValuesAndUnknownOnesTheFallback)
{
    // Orientation: the runtime counts Landscape 0, Portrait 1; themes see 1 and 2.
    EXPECT_EQ(V1::toQmlEnum(Touch::Orientation::Portrait), V1::Orientation::Portrait);
    EXPECT_EQ(V1::toQmlEnum(Touch::Orientation::Landscape), V1::Orientation::Landscape);
    EXPECT_EQ(V1::toQmlEnum(Touch::Orientation::Unspecified), V1::Orientation::Unspecified);
    EXPECT_EQ(V1::toQmlEnum(as<Touch::Orientation>(9)), V1::Orientation::Unspecified);

    EXPECT_EQ(V1::toQmlEnum(Touch::GraphicsQuality::Low), V1::GraphicsQuality::Low);
    EXPECT_EQ(V1::toQmlEnum(Touch::GraphicsQuality::High), V1::GraphicsQuality::High);
    // 2 is one past High on the runtime side and must not slip through as a theme value of the
    // same number.
    EXPECT_EQ(V1::toQmlEnum(as<Touch::GraphicsQuality>(2)), V1::GraphicsQuality::Unspecified);

    // Two runtime ranges close up into one: 0 to 4 become 1 to 5 and 200 to 204 become 6 to 10.
    // The numbers between and above them, such as 5, 199 and 205, read as 0.
    const std::vector<std::pair<int, int>> templates{{0, 1},   {1, 2},   {4, 5},   {5, 0},   {199, 0},
                                                     {200, 6}, {201, 7}, {203, 9}, {204, 10}, {205, 0}, {255, 0}};
    for (const auto& [runtime, qml] : templates)
        EXPECT_EQ(V1::toQmlEnum(as<Touch::PageTemplateType>(runtime)), as<V1::PageTemplateType>(qml)) << runtime;

    // Only the two lowest bits are known options, so unknown bits are dropped one by one and the
    // rest kept. From 6, binary 110, bit 1 survives and gives 2.
    EXPECT_EQ(V1::toQmlEnum(Touch::PageTemplateOptionFlags::fromInt(0xFFFFFFFF)).toInt(), 3);
    EXPECT_EQ(V1::toQmlEnum(Touch::PageTemplateOptionFlags::fromInt(6)).toInt(), 2);

    // States 0 to 4 move up by one because 0 is the theme's value for an unknown state.
    const std::vector<std::pair<int, int>> states{{0, 1}, {1, 2}, {4, 5}, {5, 0}, {7, 0}, {255, 0}};
    for (const auto& [runtime, qml] : states)
        EXPECT_EQ(V1::toQmlEnum(as<Touch::SceneState>(runtime)), as<V1::SceneState>(qml)) << runtime;

    EXPECT_EQ(V1::toQmlEnum(Scheduling::RecurrenceType::Once), V1::RecurrenceType::None);
    EXPECT_EQ(V1::toQmlEnum(Scheduling::RecurrenceType::MonthlyByDate), V1::RecurrenceType::MonthlyOnDate);
    EXPECT_EQ(V1::toQmlEnum(Scheduling::RecurrenceType::YearlyByDay), V1::RecurrenceType::YearlyOnWeekDaysOfMonths);
    EXPECT_EQ(V1::toQmlEnum(as<Scheduling::RecurrenceType>(8)), V1::RecurrenceType::None);

    // The runtime stores a day as a bit, themes count days from 1: 4 is the third bit and gives 3,
    // 64 the seventh and gives 7. No bit, several bits (3) or a bit beyond Sunday (128) give 0.
    const std::vector<std::pair<int, int>> days{{1, 1}, {2, 2}, {4, 3}, {64, 7}, {0, 0}, {3, 0}, {128, 0}};
    for (const auto& [bits, qml] : days)
        EXPECT_EQ(V1::toQmlEnum(as<Scheduling::DayFlag>(bits)), as<V1::DayFlag>(qml)) << bits;
    // Weeks follow the same scheme with five bits, so 16 is the fifth week and 32 is already out
    // of range. 5 has two bits set and names no single week.
    const std::vector<std::pair<int, int>> weeks{{0, 0}, {1, 1}, {2, 2}, {4, 3}, {8, 4}, {16, 5}, {32, 0}, {5, 0}};
    for (const auto& [bits, qml] : weeks)
        EXPECT_EQ(V1::toQmlEnum(as<Scheduling::WeekFlag>(bits)), as<V1::WeekFlag>(qml)) << bits;

    EXPECT_EQ(V1::toQmlEnum(Scheduling::RecurrenceEndType::Forever), V1::RecurrenceEndType::Forever);
    // This conversion has no fallback: an unknown number keeps its value, so 9 stays 9. Callers
    // that need a named value have to check the range themselves.
    EXPECT_EQ(V1::toQmlEnum(as<Scheduling::RecurrenceEndType>(9)), as<V1::RecurrenceEndType>(9));

    EXPECT_EQ(V1::toQmlEnum(Scheduling::TimeType::Astronomical), V1::TimeType::Astronomical);
    // None has no counterpart among the theme's time types and reads as a clock time.
    EXPECT_EQ(V1::toQmlEnum(Scheduling::TimeType::None), V1::TimeType::Time);

    EXPECT_EQ(V1::toQmlEnum(Scheduling::AstroType::NauticalDusk), V1::AstroType::NauticalDusk);
    // Two different defaults apply here. None is a known runtime value and reads as Sunrise, while
    // a number outside the enumeration reads as NauticalDawn.
    EXPECT_EQ(V1::toQmlEnum(Scheduling::AstroType::None), V1::AstroType::Sunrise);
    EXPECT_EQ(V1::toQmlEnum(as<Scheduling::AstroType>(7)), V1::AstroType::NauticalDawn);

    EXPECT_EQ(V1::toQmlEnum(Scheduling::EventEndType::Duration), V1::EventEndType::Duration);
    EXPECT_EQ(V1::toQmlEnum(Scheduling::EventEndType::DateTime), V1::EventEndType::DateTime);
    EXPECT_EQ(V1::toQmlEnum(Scheduling::EventEndType::Astronomical), V1::EventEndType::AstronomicalEvent);
    // Themes have no automatic end, so Auto becomes Invalid. Written back, Invalid turns into
    // Duration, so Auto does not survive a round trip.
    EXPECT_EQ(V1::toQmlEnum(Scheduling::EventEndType::Auto), V1::EventEndType::Invalid);

    EXPECT_EQ(V1::toQmlEnum(Touch::WelcomePageZoneMode::TagsPanel), V1::WelcomePageZoneMode::TagsPanel);
    EXPECT_EQ(V1::toQmlEnum(as<Touch::WelcomePageZoneMode>(6)), V1::WelcomePageZoneMode::Nothing);
}

TEST(QmlConversions, QmlValuesTakeTheirRuntimeValuesAndUnknownOnesTheFallback)
{
    EXPECT_EQ(V1::fromQmlEnum(V1::Orientation::Portrait), Touch::Orientation::Portrait);
    EXPECT_EQ(V1::fromQmlEnum(V1::Orientation::Landscape), Touch::Orientation::Landscape);
    EXPECT_EQ(V1::fromQmlEnum(as<V1::Orientation>(-4)), Touch::Orientation::Unspecified);

    EXPECT_EQ(V1::fromQmlEnum(V1::GraphicsQuality::High), Touch::GraphicsQuality::High);
    // Unspecified exists only on the theme side. An unknown runtime quality therefore comes back
    // as Low after being read and written.
    EXPECT_EQ(V1::fromQmlEnum(V1::GraphicsQuality::Unspecified), Touch::GraphicsQuality::Low);

    // The reverse of the two ranges above: 5 goes back to 4 and 6 to 200. Everything else,
    // including 0 and negative numbers, becomes 255, which in turn reads as 0.
    const std::vector<std::pair<int, int>> templates{{1, 0},   {5, 4},   {6, 200}, {9, 203},
                                                     {10, 204}, {0, 255}, {11, 255}, {-1, 255}};
    for (const auto& [qml, runtime] : templates)
        EXPECT_EQ(V1::fromQmlEnum(as<V1::PageTemplateType>(qml)), as<Touch::PageTemplateType>(runtime)) << qml;

    // -1 has all bits set, and again only the two known options may pass.
    EXPECT_EQ(V1::fromQmlEnum(V1::PageTemplateOptionFlags::fromInt(-1)).toInt(), 3u);
    EXPECT_EQ(V1::fromQmlEnum(V1::PageTemplateOptionFlags(V1::PageTemplateOption::SecondOption)).toInt(), 2u);

    // The fallback shares its number with a real state: theme values 0, 6 and -2 all give runtime
    // state 0, the same as theme value 1. An unknown state is thus not kept when written back.
    const std::vector<std::pair<int, int>> states{{1, 0}, {2, 1}, {5, 4}, {0, 0}, {6, 0}, {-2, 0}};
    for (const auto& [qml, runtime] : states)
        EXPECT_EQ(V1::fromQmlEnum(as<V1::SceneState>(qml)), as<Touch::SceneState>(runtime)) << qml;

    EXPECT_EQ(V1::fromQmlEnum(V1::RecurrenceType::Weekly), Scheduling::RecurrenceType::Weekly);
    EXPECT_EQ(V1::fromQmlEnum(as<V1::RecurrenceType>(8)), Scheduling::RecurrenceType::Once);
    EXPECT_EQ(V1::fromQmlEnum(as<V1::RecurrenceType>(-1)), Scheduling::RecurrenceType::Once);

    // Day n becomes bit n - 1, so 3 gives 4 and 7 gives 64. The range has to be checked before
    // shifting: 40 would shift a 32-bit int by 39, which is undefined in C++.
    const std::vector<std::pair<int, int>> days{{1, 1}, {3, 4}, {7, 64}, {0, 0}, {8, 0}, {-1, 0}, {40, 0}};
    for (const auto& [qml, bits] : days)
        EXPECT_EQ(V1::fromQmlEnum(as<V1::DayFlag>(qml)).toInt(), bits) << qml;
    const std::vector<std::pair<int, int>> weeks{{1, 1}, {2, 2}, {3, 4}, {4, 8}, {5, 16}, {0, 0}, {6, 0}, {-3, 0}};
    for (const auto& [qml, bits] : weeks)
        EXPECT_EQ(V1::fromQmlEnum(as<V1::WeekFlag>(qml)).toInt(), bits) << qml;

    EXPECT_EQ(V1::fromQmlEnum(V1::RecurrenceEndType::Count), Scheduling::RecurrenceEndType::Count);

    EXPECT_EQ(V1::fromQmlEnum(V1::TimeType::Time), Scheduling::TimeType::Time);
    EXPECT_EQ(V1::fromQmlEnum(V1::TimeType::Astronomical), Scheduling::TimeType::Astronomical);
    // Here an unknown value becomes None, although None itself reads as Time in the other
    // direction.
    EXPECT_EQ(V1::fromQmlEnum(as<V1::TimeType>(2)), Scheduling::TimeType::None);

    EXPECT_EQ(V1::fromQmlEnum(V1::AstroType::Sunset), Scheduling::AstroType::Sunset);

    EXPECT_EQ(V1::fromQmlEnum(V1::EventEndType::DateTime), Scheduling::EventEndType::DateTime);
    EXPECT_EQ(V1::fromQmlEnum(V1::EventEndType::AstronomicalEvent), Scheduling::EventEndType::Astronomical);
    // Invalid and unknown numbers both fall back to a duration, so a theme cannot store an end
    // type the runtime does not know.
    EXPECT_EQ(V1::fromQmlEnum(V1::EventEndType::Invalid), Scheduling::EventEndType::Duration);
    EXPECT_EQ(V1::fromQmlEnum(as<V1::EventEndType>(4)), Scheduling::EventEndType::Duration);

    EXPECT_EQ(V1::fromQmlEnum(V1::WelcomePageZoneMode::Image), Touch::WelcomePageZoneMode::Image);
    EXPECT_EQ(V1::fromQmlEnum(as<V1::WelcomePageZoneMode>(6)), Touch::WelcomePageZoneMode::Nothing);
}

TEST(QmlConversions, DatesCrossAsUtcMidnight)
{
    const QDateTime midnight = V1::toUtcDateTime(QDate(2024, 3, 10));
    EXPECT_EQ(midnight.timeSpec(), Qt::UTC);
    EXPECT_EQ(midnight.date(), QDate(2024, 3, 10));
    EXPECT_EQ(midnight.time(), QTime(0, 0));
    // An invalid date must stay invalid and not turn into midnight of some default day.
    EXPECT_FALSE(V1::toUtcDateTime(QDate()).isValid());

    // The zone is one hour ahead of UTC. 23:30 there is 22:30 UTC on the same day, but 00:30 is
    // 23:30 UTC on the day before, so the 10th becomes the 9th.
    const QTimeZone ahead(3600);
    EXPECT_EQ(V1::toUtcDate(QDateTime(QDate(2024, 3, 10), QTime(23, 30), ahead)), QDate(2024, 3, 10));
    EXPECT_EQ(V1::toUtcDate(QDateTime(QDate(2024, 3, 10), QTime(0, 30), ahead)), QDate(2024, 3, 9));
    EXPECT_FALSE(V1::toUtcDate(QDateTime()).isValid());
}

TEST(QmlEnumerations, MetaObjectListsTheEnumerationsInOrder)
{
    const QMetaObject& meta = V1::staticMetaObject;
    EXPECT_STREQ(meta.className(), "Touch::V1");
    // The order counts because the checks below address entries by index: 3 is the single option,
    // 4 the flags type built from it.
    const std::vector<const char*> names{"Orientation",      "GraphicsQuality", "PageTemplateType",
                                         "PageTemplateOption", "PageTemplateOptionFlags", "SceneState",
                                         "TimeType",          "AstroType",       "EventEndType",
                                         "RecurrenceType",    "DayFlag",         "WeekFlag",
                                         "RecurrenceEndType", "WelcomePageZoneMode"};
    // Must stop the test on a mismatch, because the loop indexes names by the meta-object's count.
    ASSERT_EQ(meta.enumeratorCount(), static_cast<int>(names.size()));
    for (int i = 0; i < meta.enumeratorCount(); ++i) {
        EXPECT_STREQ(meta.enumerator(i).name(), names[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(meta.enumerator(i).isScoped()) << names[static_cast<std::size_t>(i)];
    }
    EXPECT_TRUE(meta.enumerator(4).isFlag());
    EXPECT_FALSE(meta.enumerator(3).isFlag());
}

TEST(QmlEnumerations, ThemesReadTheValuesThroughTheTouchNamespace)
{
    TestSupport::QmlTestEngine qml;
    const auto theme = qml.load(QStringLiteral("Enumerations"));
    ASSERT_TRUE(theme);
    const std::vector<std::pair<const char*, int>> expected{
        {"portrait", 2},  {"landscape", 1}, {"welcome", 9},  {"groups", 10},      {"alwaysShowMaster", 2},
        {"bothOptions", 3}, {"disabled", 5},  {"saturday", 6}, {"lastWeek", 5},     {"yearlyByDay", 7},
        {"tagsPanel", 5}};
    // A property missing from the theme converts to 0. No expected number is 0, so a misspelt or
    // undefined name fails instead of passing unnoticed.
    for (const auto& [name, value] : expected)
        EXPECT_EQ(theme->property(name).toInt(), value) << name;
}

TEST(QmlEnumerations, ThemesCannotCreateTheNamespace)
{
    TestSupport::QmlTestEngine qml;
    QQmlComponent component(&qml.engine());
    component.setData("import Touch 1.0\nTouch {}\n", QUrl(QStringLiteral("qrc:/touch_qml/inline.qml")));
    // The name Touch resolves through the import but cannot be instantiated. create() then returns
    // null and leaves the reason in the component's error string.
    std::unique_ptr<QObject> object(component.create());
    EXPECT_FALSE(object);
    EXPECT_TRUE(component.errorString().contains(QStringLiteral("Error: Cannot create enum")))
        << component.errorString().toStdString();
}

// Hands out a parentless object from an invokable: QML takes such objects
// into its own ownership unless the program has claimed them.
class WrapperSource : public QObject
{
    Q_OBJECT
public:
    // The object is claimed before it is returned, because the engine decides about ownership when
    // the pointer reaches the script.
    Q_INVOKABLE QObject* claimed() { return m_claimed = V1::keepProgramOwnership(new QObject); }
    Q_INVOKABLE QObject* unclaimed() { return m_unclaimed = new QObject; }

    // QPointer turns null when its object is destroyed, so the test can ask whether the collector
    // deleted something without touching freed memory.
    QPointer<QObject> m_claimed;
    QPointer<QObject> m_unclaimed;
};

TEST(QmlOwnership, GarbageCollectionLeavesProgramObjectsAlive)
{
    TestSupport::QmlTestEngine qml;
    WrapperSource source;
    qml.rootContext()->setContextProperty(QStringLiteral("source"), &source);
    {
        // The inner scope destroys the theme before the collection. The script stores neither
        // result, so afterwards nothing in QML refers to the two objects.
        const auto theme = qml.loadText("import QtQml\nQtObject { Component.onCompleted: { source.claimed(); "
                                        "source.unclaimed() } }\n");
        ASSERT_TRUE(theme);
    }
    qml.engine().evaluate(QStringLiteral("gc()"));
    qml.collectGarbage();
    // The unclaimed object shows that the collector ran.
    EXPECT_FALSE(source.m_unclaimed);
    ASSERT_TRUE(source.m_claimed);
    // A claimed object has no parent and the engine will not delete it, so the test has to.
    delete source.m_claimed.data();
}

} // namespace

#include "qml_conversions_test.moc"
