#pragma once

// DALI interfaces, groups and scenes, DALI project settings, emergency-test schedules, ballast
// monitoring, DALI element values and macros.

#include "archive/record_code.h"
#include "model/core/dali_el.h"
#include "model/interfaces/dali_interface.h"
#include "model/interfaces/dali_monitoring.h"
#include "model/interfaces/dali_settings.h"
#include "model/interfaces/dali_test_schedule.h"

// A DALI macro.
class DaliMacro
{
public:
    ARCHIVE_RECORD_CODE(DaliMacro, 403)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};
