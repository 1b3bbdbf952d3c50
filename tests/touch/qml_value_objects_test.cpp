/*
 * Tests the objects through which a theme reads and writes single values: a flag, the date and
 * time format, the clock and the overrides. Except for the flag, each wraps a runtime object,
 * relays its signals and reads fallbacks when there is none. Override writes go through the
 * wrapper to the runtime override and on to a container that records what is sent. Some tests call
 * the wrappers directly, others go through a QML engine to check bindings and type conversion as
 * well.
 */
#include "qml_test_engine.h"
#include "recording_container.h"

#include "support/scoped_time_zone.h"
#include "touch/date_time_format.h"
#include "touch/remote_colour_override.h"
#include "touch/remote_intensity_override.h"
#include "touch/remote_colour_temperature_override.h"
#include "touch/system_time_monitor.h"
#include "touch/touch_project_data.h"
#include "touch/v1/qml_boolean.h"
#include "touch/v1/qml_colour_override.h"
#include "touch/v1/qml_colour_temperature_override.h"
#include "touch/v1/qml_date_time_format.h"
#include "touch/v1/qml_system_time_monitor.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace QmlValueObjectsTestFile {

using namespace Touch;
using TouchTest::RecordingContainer;

// NaN is unequal to itself, so a plain comparison of old and new value sees a change each time it
// is written.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(QmlBoolean, ToggleAlwaysAnnouncesAndSetValueOnlyChanges)
{
    V1::QmlBoolean flag;
    EXPECT_FALSE(flag.value());
    QSignalSpy changed(&flag, &V1::QmlBoolean::valueChanged);
    // The flag is false already, so this write must not signal.
    flag.setValue(false);
    EXPECT_EQ(changed.count(), 0);
    flag.toggle();
    flag.toggle();
    ASSERT_EQ(changed.count(), 2);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    EXPECT_FALSE(changed.at(1).at(0).toBool());
    flag.setValue(true);
    flag.setValue(true);
    // Two signals came from the toggles and one from the first write of true; the second write
    // changes nothing.
    EXPECT_EQ(changed.count(), 3);
}

TEST(QmlBoolean, ThemesWriteItThroughThePropertyAndTheInvokables)
{
    TestSupport::QmlTestEngine qml;
    V1::QmlBoolean flag;
    qml.rootContext()->setContextProperty(QStringLiteral("flag"), &flag);
    // The property shown is a binding, so it follows only if the flag signals its change. The
    // theme is declared after the flag and therefore destroyed before it.
    const auto theme = qml.loadText("import QtQml\nQtObject {\n"
                                    "  readonly property bool shown: flag.value\n"
                                    "  function flip() { flag.toggle() }\n"
                                    "  function write(v) { flag.value = v }\n}\n");
    ASSERT_TRUE(theme);
    QMetaObject::invokeMethod(theme.get(), "flip");
    EXPECT_TRUE(theme->property("shown").toBool());
    QMetaObject::invokeMethod(theme.get(), "write", Q_ARG(QVariant, QVariant(false)));
    EXPECT_FALSE(flag.value());
}

TEST(QmlDateTimeFormat, FormatsFollowTheProjectAndFallBackToDefaults)
{
    // An empty dateFormat is a project that sets none, which gives dd/MM/yyyy. The clock setting
    // decides only the time part, so the third case joins hh:mm with the project's own yyyy-MM-dd.
    struct Case
    {
        bool twelveHour;
        const char* dateFormat;
        const char* dateTime;
    };
    const Case cases[] = {
        {true, "", "h:mm ap dd/MM/yyyy"},
        {false, "", "hh:mm dd/MM/yyyy"},
        {false, "yyyy-MM-dd", "hh:mm yyyy-MM-dd"},
    };
    for (const Case& c : cases) {
        DateTimeFormat source;
        ProjectData data;
        data.use12HourClock = c.twelveHour;
        data.dateFormat = QString::fromLatin1(c.dateFormat);
        source.load(data);
        V1::QmlDateTimeFormat format(&source);
        EXPECT_EQ(format.dateTimeFormat(), QString::fromLatin1(c.dateTime)) << c.dateTime;
        EXPECT_EQ(format.isTwelveHourClock(), c.twelveHour);
    }
    // Without a source the wrapper gives the same text as a project with a 24-hour clock and no
    // date format.
    V1::QmlDateTimeFormat empty(nullptr);
    EXPECT_EQ(empty.dateTimeFormat(), QStringLiteral("hh:mm dd/MM/yyyy"));
}

TEST(QmlDateTimeFormat, ClockVisibilityIsRelayedWithoutItsArgument)
{
    DateTimeFormat source;
    V1::QmlDateTimeFormat format(&source);
    QSignalSpy changed(&format, &V1::QmlDateTimeFormat::systemClockVisibilityChanged);
    // Flipping the current value guarantees a change whatever the default is.
    source.setSystemClockVisible(!source.systemClockVisible());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(format.systemClockVisible(), source.systemClockVisible());
}

TEST(QmlSystemTimeMonitor, RelaysEveryMinuteWithItsTime)
{
    QDateTime now(QDate(2026, 3, 1), QTime(10, 0, 5));
    // The monitor asks this function for the time and the function reads now by reference, so the
    // test moves the clock by assigning to it.
    SystemTimeMonitor source([&now] { return now; }, nullptr);
    V1::QmlSystemTimeMonitor monitor(&source);
    QSignalSpy changed(&monitor, &V1::QmlSystemTimeMonitor::systemTimeChanged);
    source.check();
    now = now.addSecs(30);
    source.check();
    now = now.addSecs(30);
    source.check();
    // The checks fall at 10:00:05, 10:00:35 and 10:01:05. The first always announces, the second
    // is in the same minute and stays silent, and the third starts a new one: two signals.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).toDateTime(), now);
}

// The site's clock kept as UTC fields reaches the theme as the same fields
// in local time; its day and minute are the reading's own, also at 02:30 on
// the day this computer's clocks skip from 02:00 to 03:00.
TEST(QmlSystemTimeMonitor, GivesTheReadingsOwnDayAndMinuteInAnyZone)
{
    // Set before any date is built, because local times are resolved in the zone in force.
    const TestSupport::ScopedTimeZone zone("America/Los_Angeles");
    // The minute counts from midnight: 02:30 is 2 * 60 + 30 = 150, 23:59 is 1439 and 09:05 is 545.
    // The formattable flag tells whether that time exists on the local clock that day.
    struct Case
    {
        const char* what;
        QDateTime reading;
        int minute;
        bool formattable;
    };
    const QDate skipped(2027, 3, 14);
    const Case cases[] = {
        {"site time in the hour skipped here", QDateTime(skipped, QTime(2, 30, 10), Qt::UTC), 150, false},
        {"site time late in the evening", QDateTime(skipped, QTime(23, 59), Qt::UTC), 1439, true},
        {"this computer's own time", QDateTime(skipped, QTime(9, 5)), 545, true},
    };
    for (const Case& c : cases) {
        QDateTime now = c.reading;
        SystemTimeMonitor source([&now] { return now; }, nullptr);
        V1::QmlSystemTimeMonitor monitor(&source);
        // Before the first check there is no reading, and -1 cannot be confused with midnight,
        // which is minute 0.
        EXPECT_EQ(monitor.minuteOfDay(), -1) << c.what << ": nothing announced yet";
        EXPECT_FALSE(monitor.day().isValid()) << c.what;
        QSignalSpy changed(&monitor, &V1::QmlSystemTimeMonitor::systemTimeChanged);
        source.check();
        ASSERT_EQ(changed.count(), 1) << c.what;
        EXPECT_EQ(monitor.minuteOfDay(), c.minute) << c.what;
        // The day is given as midnight in UTC, which exists on every date, so it does not depend
        // on the local clock change.
        EXPECT_EQ(monitor.day(), QDateTime(skipped, QTime(0, 0), Qt::UTC)) << c.what;
        EXPECT_EQ(monitor.time().timeSpec(), Qt::LocalTime) << c.what;
        // Local 02:30 does not exist on this day, so the time is invalid while the day and the
        // minute above still hold. A theme that needs those must not derive them from the time.
        EXPECT_EQ(monitor.time().isValid(), c.formattable) << c.what;
        if (c.formattable) {
            EXPECT_EQ(monitor.time().time().toString(), c.reading.time().toString()) << c.what;
            EXPECT_EQ(changed.at(0).at(0).toDateTime(), monitor.time()) << c.what;
        }
    }
}

// Both overrides send to the same container, so its record mixes their entries and a test clears
// it between the two. The container comes first because the overrides hold on to it and must be
// destroyed before it.
class Overrides : public ::testing::Test
{
protected:
    RecordingContainer container;
    RemoteColourOverride colour{container};
    RemoteColourTemperatureOverride temperature{container};
};

TEST_F(Overrides, AnEmptyWrapperReadsTheFallbacksAndIgnoresWrites)
{
    V1::QmlColourOverride emptyColour(nullptr);
    V1::QmlColourTemperatureOverride emptyTemperature(nullptr);
    // An intensity of -1 means none; 0 would be a real level.
    EXPECT_EQ(emptyColour.intensity(), -1.0);
    EXPECT_FALSE(emptyColour.colour().isValid());
    EXPECT_EQ(emptyTemperature.intensity(), -1.0);
    EXPECT_EQ(emptyTemperature.colourTemperature(), -1.0);
    QSignalSpy intensity(&emptyColour, &V1::QmlColourOverride::intensityChanged);
    QSignalSpy hue(&emptyColour, &V1::QmlColourOverride::colourChanged);
    QSignalSpy warmth(&emptyTemperature, &V1::QmlColourTemperatureOverride::colourTemperatureChanged);
    emptyColour.setIntensity(0.5);
    emptyColour.setColour(Qt::red);
    emptyTemperature.setColourTemperature(0.2);
    // The writes have nowhere to go, so they must not signal either, or a theme would believe they
    // took effect.
    EXPECT_EQ(intensity.count() + hue.count() + warmth.count(), 0);
    EXPECT_EQ(emptyColour.intensity(), -1.0);
}

TEST_F(Overrides, WritesGoThroughTheOverrideAndOnlyItsSignalsAreRelayed)
{
    V1::QmlColourOverride wrapper(&colour);
    QSignalSpy intensity(&wrapper, &V1::QmlColourOverride::intensityChanged);
    QSignalSpy hue(&wrapper, &V1::QmlColourOverride::colourChanged);
    wrapper.setIntensity(0.5);
    ASSERT_EQ(intensity.count(), 1);
    EXPECT_EQ(intensity.at(0).at(0).toDouble(), 0.5);
    // One write makes exactly one message, even though no colour has been chosen yet.
    EXPECT_EQ(container.sent.size(), 1);
    wrapper.setColour(QColor(Qt::red));
    wrapper.setColour(QColor(Qt::red));
    // The second write of the same red is no change and is not announced.
    EXPECT_EQ(hue.count(), 1);
    EXPECT_EQ(wrapper.colour(), QColor(Qt::red));
    // A report from the station shows through the same relay once the hold is over.
    colour.intensity().setRemoteValue(0.25);
    // The reported 0.25 arrives while the local 0.5 is still held, so the wrapper keeps showing
    // 0.5.
    EXPECT_EQ(wrapper.intensity(), 0.5);

    V1::QmlColourTemperatureOverride warm(&temperature);
    QSignalSpy warmth(&warm, &V1::QmlColourTemperatureOverride::colourTemperatureChanged);
    warm.setColourTemperature(0.8);
    warm.setColourTemperature(0.8);
    EXPECT_EQ(warmth.count(), 1);
    EXPECT_EQ(warm.colourTemperature(), 0.8);
}

// The panel's Release takes the intensity back to none: the container is
// told no intensity (-1), which lets go of the override, where a colour
// chosen without an intensity is still sent at full.
TEST_F(Overrides, ReleasingTheIntensitySendsNoIntensity)
{
    V1::QmlColourOverride wrapper(&colour);
    wrapper.setColour(QColor(Qt::red));
    wrapper.setIntensity(0.6);
    wrapper.setIntensity(-1.0);
    // The colour comes before any intensity and goes out at 1. Later writes repeat the colour with
    // the new intensity, so the release is the colour with -1.
    const QStringList colourSent{QStringLiteral("colour #ff0000 1"), QStringLiteral("colour #ff0000 0.6"),
                                 QStringLiteral("colour #ff0000 -1")};
    EXPECT_EQ(container.sent, colourSent);

    container.sent.clear();
    V1::QmlColourTemperatureOverride warm(&temperature);
    warm.setIntensity(0.4);
    warm.setIntensity(-1.0);
    // No colour temperature was chosen here, and 0.5 is sent in its place both times.
    const QStringList warmSent{QStringLiteral("temperature 0.4 0.5"), QStringLiteral("temperature -1 0.5")};
    EXPECT_EQ(container.sent, warmSent);

    container.sent.clear();
    RemoteIntensityOverride level(container);
    level.setLocalValue(0.23);
    level.setLocalValue(-1.0);
    // Releasing twice sends once: three writes leave two entries.
    level.setLocalValue(-1.0);
    const QStringList levelSent{QStringLiteral("intensity 0.23"), QStringLiteral("intensity -1")};
    EXPECT_EQ(container.sent, levelSent);
}

TEST_F(Overrides, NanOverNanCountsAsAChange)
{
    V1::QmlColourOverride wrapper(&colour);
    V1::QmlColourTemperatureOverride warm(&temperature);
    QSignalSpy intensity(&wrapper, &V1::QmlColourOverride::intensityChanged);
    QSignalSpy warmIntensity(&warm, &V1::QmlColourTemperatureOverride::intensityChanged);
    wrapper.setIntensity(NaN);
    wrapper.setIntensity(NaN);
    warm.setIntensity(NaN);
    warm.setIntensity(NaN);
    // Each of the two writes signals, the second one over an equal-looking NaN included.
    EXPECT_EQ(intensity.count(), 2);
    EXPECT_EQ(warmIntensity.count(), 2);
    EXPECT_TRUE(std::isnan(wrapper.intensity()));
}

TEST_F(Overrides, AWrapperWhoseOverrideIsGoneReadsTheFallbacks)
{
    // Held by pointer so that the test can destroy the override while the wrapper, which does not
    // own it, lives on.
    auto source = std::make_unique<RemoteColourOverride>(container);
    V1::QmlColourOverride wrapper(source.get());
    source->intensity().setLocalValue(0.3);
    source.reset();
    // The fallback shows instead of the 0.3 set before, so the wrapper keeps no copy of the last
    // value.
    EXPECT_EQ(wrapper.intensity(), -1.0);
    // This write must be dropped without touching the destroyed override.
    wrapper.setIntensity(0.7);
    EXPECT_FALSE(wrapper.colour().isValid());
}

TEST_F(Overrides, AThemeBindsToTheValuesAndWrongTypesChangeNothing)
{
    TestSupport::QmlTestEngine qml;
    V1::QmlColourOverride colourWrapper(&colour);
    V1::QmlColourTemperatureOverride temperatureWrapper(&temperature);
    // The names have to be in the context before the theme is loaded, as its bindings are
    // evaluated on creation.
    qml.rootContext()->setContextProperty(QStringLiteral("colourOverride"), &colourWrapper);
    qml.rootContext()->setContextProperty(QStringLiteral("temperatureOverride"), &temperatureWrapper);
    const auto theme = qml.load(QStringLiteral("Overrides"));
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->property("intensity").toDouble(), -1.0);
    EXPECT_FALSE(theme->property("colourValid").toBool());
    EXPECT_EQ(theme->property("temperature").toDouble(), -1.0);

    QMetaObject::invokeMethod(theme.get(), "writeIntensity", Q_ARG(QVariant, QVariant(0.75)));
    EXPECT_EQ(theme->property("intensity").toDouble(), 0.75);
    // The value makes a full round through wrapper and override and comes back as one signal, not
    // one for the write and another for the relay.
    EXPECT_EQ(theme->property("intensitySignals").toInt(), 1);
    EXPECT_EQ(theme->property("lastIntensity").toDouble(), 0.75);
    QMetaObject::invokeMethod(theme.get(), "writeColour", Q_ARG(QVariant, QVariant(QStringLiteral("#00ff00"))));
    // QML turns the text into a colour before the wrapper sees it; Qt's green is #00ff00.
    EXPECT_EQ(colour.colour().value(), QColor(Qt::green));
    QMetaObject::invokeMethod(theme.get(), "writeTemperature", Q_ARG(QVariant, QVariant(0.4)));
    EXPECT_EQ(temperature.colourTemperature().value(), 0.4);

    // Text, a number for a colour and an object are refused by QML itself.
    QMetaObject::invokeMethod(theme.get(), "writeWrongTypes");
    // The three values are those of the valid writes above, which shows that no refused write
    // reached an override.
    EXPECT_EQ(colour.colour().value(), QColor(Qt::green));
    EXPECT_EQ(temperature.colourTemperature().value(), 0.4);
    EXPECT_EQ(colour.intensity().value(), 0.75);
}

} // namespace QmlValueObjectsTestFile
