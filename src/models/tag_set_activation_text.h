#pragma once

// What switches a tag set of a ready-made kind on, in one sentence, for the
// tag-set pages of the tag and schedule helpers; null for the kinds that say
// nothing (occupancy, hardware input, partner output, none).

#include <QString>

#include <cstdint>

QString tagSetActivationText(int tagSetType);
