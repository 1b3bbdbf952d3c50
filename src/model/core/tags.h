#pragma once

// Tags and tag sets: a tag set is a named group of tags of which at most one is active at a time;
// the time-rule tags switch themselves by schedule.

#include "model/core/open_period.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/core/tag_set_builder.h"
