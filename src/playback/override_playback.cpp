/*
 * Gives the override playback's destructor its one out-of-line definition.
 */
#include "playback/override_playback.h"

OverridePlayback::~OverridePlayback() = default;
