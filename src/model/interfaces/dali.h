#pragma once

// DALI interfaces, groups and scenes, DALI project settings, emergency-test schedules, ballast
// monitoring, DALI element values and macros.

#include "model/core/dali_el.h"
#include "model/interfaces/dali_interface.h"
#include "model/interfaces/dali_macro.h"
#include "model/interfaces/dali_monitoring.h"
#include "model/interfaces/dali_integration_settings.h"
#include "model/interfaces/dali_test_schedule.h"
