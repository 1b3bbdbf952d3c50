#pragma once

// What the user chose in the new-project helper, handed to the application
// when the helper finishes: the profile, the canvas with its background
// images, the location, the fixture types, the Remote Site connection and
// the controller with the addresses typed to find it. The application builds the new project from it; nothing
// here refers to a project.

#include "model/core/background_element.h"
#include "models/global_fixture_model_key.h"
#include "pellin_core/length_unit.h"
#include "scheduling/astro/location_data.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class CloudConnection;

struct NewProjectChoices
{
    QString name;
    QString author;
    QString notes;
    Pellin::LengthUnit unit = Pellin::LengthUnit::None;
    QSize canvasSize{8000, 6000};
    bool gridVisible = false;
    // Used for both directions.
    std::uint32_t gridSpacing = 100;
    // In drawing order, bottom first.
    std::vector<BackgroundElement> backgroundElements;
    // Blank (no coordinates) when the edition does not schedule.
    LocationData location;
    // The tz zone of the listed city at the location ("Europe/London"),
    // whose country gives the project its date and clock formats; empty for
    // a place of no listed city.
    QString zone;
    QList<GlobalFixtureModelKey> fixtureTypes;
    // Null without a Remote Site connection.
    std::shared_ptr<CloudConnection> cloudConnection;
    // Empty when no controller was chosen.
    QString controllerSerialNumber;
    // The chosen controller's patch capacity; 0 without one.
    std::uint32_t controllerSlotCount = 0;
    // The addresses typed to find controllers at, as the find dialog took
    // them (validated host or IPv4 address with an optional port).
    QStringList directConnectAddresses;
};
