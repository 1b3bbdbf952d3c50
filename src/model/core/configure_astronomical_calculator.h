#pragma once

// Sets an astronomical calculator to a project's location and time zone.

#include "archive/object_base.h"

class AstronomicalEventCalculator;

// From the project properties of the database (0 for the current one) as the
// calling thread sees them; a database without properties clears the location.
void configureAstronomicalCalculator(AstronomicalEventCalculator& calculator, Archive::DatabaseId databaseId = 0);
