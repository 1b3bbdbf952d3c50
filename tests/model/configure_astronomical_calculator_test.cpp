/*
 * Sets up a database with a single project array and checks that configureAstronomicalCalculator
 * first clears a calculator's location when the project has no properties, then fills in location
 * and zone from properties added in an open edit. A sunrise calculated with them confirms that
 * both arrive in usable form.
 */
#include "archive/access.h"
#include "model/core/configure_astronomical_calculator.h"
#include "model/core/project_properties.h"
#include "scheduling/astro/astronomical_event_calculator.h"

#include <gtest/gtest.h>

namespace ConfigureAstronomicalCalculatorTestFile {

// The table is static so that the returned pointer stays valid, and its last row, with NO_ID,
// marks the end.
const Archive::ArrayInitialiser* projectArrays()
{
    static const Archive::ArrayInitialiser table[] = {
        {0, Archive::StorageBinary, "project", 32},
        {Archive::NO_ID, 0, "", 0},
    };
    return table;
}

class CalculatorDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), projectArrays());
        // The first configure call and addObject name no database, so the new one has to be the
        // current one.
        Archive::setCurrentDatabase(db);
    }
    void TearDown() override { Archive::cleanupDatabase(db); }

    Archive::DatabaseId db = Archive::NO_ID;
};


// The calculator takes the project's location and zone as the calling thread
// sees them, its own pending edits included; without properties it has none.
TEST_F(CalculatorDatabase, TakesTheProjectLocationAndZone)
{
    AstronomicalEventCalculator calculator;
    const GeoCoord north{0, 47, 0, 0};
    // Gives the calculator a location beforehand, so that None below shows it was cleared and not
    // merely never set.
    calculator.setLatitudeLongitude(north, north);
    configureAstronomicalCalculator(calculator);
    EXPECT_EQ(calculator.getLongitude(), AstronomicalEventCalculator::None);
    EXPECT_FALSE(calculator.getTimeZoneRule().has_value());

    // Stays open and uncommitted to the end of the test, which makes the properties a pending
    // edit.
    Archive::EditContext edit;
    auto properties = std::make_shared<ProjectProperties>();
    LocationData location;
    location.latitude = GeoCoord{1, 33, 52, 0};
    location.longitude = GeoCoord{0, 151, 12, 0};
    location.gmtOffset = 600;
    properties->setLocationData(location);
    Archive::ObjectId id = ProjectProperties::SingletonId;
    Archive::addObject(ProjectProperties::_getArrayId(), id, Archive::PointerBase(properties));

    configureAstronomicalCalculator(calculator, db);
    EXPECT_EQ(calculator.getLongitude(), location.longitude.toFixedDegrees());
    ASSERT_TRUE(calculator.getTimeZoneRule().has_value());
    EXPECT_EQ(calculator.getTimeZoneRule()->getOffsetMinutes(), 600);
    // Sydney's midwinter sunrise, near 07:00 local time.
    const QDateTime sunrise = calculator.getSunrise(QDateTime(QDate(2025, 6, 21), QTime(12, 0), Qt::UTC));
    // Seven in the morning at offset 600 is 21:00 UTC on the day before, so an answer in UTC would
    // fail both the date and the hour.
    EXPECT_EQ(sunrise.date(), QDate(2025, 6, 21));
    EXPECT_NEAR(sunrise.time().msecsSinceStartOfDay() / 3600000.0, 7.0, 0.25);
}

} // namespace ConfigureAstronomicalCalculatorTestFile
