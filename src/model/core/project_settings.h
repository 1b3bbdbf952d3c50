#pragma once

// Project-wide singletons of object array 0: timecode buses, the web interface and integrations. The
// project properties, the audio buses and sources and the resource keys have headers of their own.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/core/timecode_buses.h"

