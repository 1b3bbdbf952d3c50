#pragma once

// Stations and touch stations with their models, page sets, welcome pages and themes.

#include "model/stations/page_set.h"
#include "model/stations/station.h"
#include "model/stations/theme.h"
