#pragma once

// The project's location set as the set-location helper stores it for a city
// of the program's list (the first whose name starts with the given one),
// for the tests that need a site's clock: the location stored, or the
// unset location when no city of that name is listed (a test failure).

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/project_properties.h"
#include "scheduling/geo/city_model.h"

#include <QString>

#include <gtest/gtest.h>

namespace AppTest {

inline LocationData chooseProjectCity(Scheduling::Geo::CityModel& cities, Archive::DatabaseId database,
                                      const QString& name)
{
    const QModelIndexList found =
        cities.match(cities.index(0, 0), Qt::DisplayRole, name + QStringLiteral(", "), 1, Qt::MatchStartsWith);
    EXPECT_EQ(found.size(), 1) << name.toStdString();
    if (found.isEmpty())
        return {};
    const LocationData location = Scheduling::Geo::CityModel::locationAt(found.first());
    Archive::EditContext edit(database);
    auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId, database);
    EXPECT_TRUE(properties);
    if (!properties)
        return {};
    properties->setLocationData(location);
    edit.commit();
    return location;
}

} // namespace AppTest
