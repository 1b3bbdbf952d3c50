#pragma once

// What the tag helper and its pages, lists and editors use of the
// application: the tree of tag sets and tags, the undo framework that takes
// every edit, the services its commands need, and the running edition (the
// names of a rotary dial's positions), and whether the program runs in
// developer mode (which shows options kept from users), and the colour
// palettes the tag-set colour picker shows. All outlive the helper.

#include "commands/command_services.h"

class ColourPaletteModel;
class FlavourDefinition;
class OpeningTimesModel;
class SpaceMetaData;
class TagModel;
class UndoFramework;

struct ConfigureTagsServices
{
    TagModel& tags;
    UndoFramework& undo;
    CommandServices commands;
    const FlavourDefinition& flavour;
    ColourPaletteModel& palettes;
    bool developerMode = false;
    // The opening-times week and the colours of what events schedule; the
    // opening-times editors show no periods without them.
    OpeningTimesModel* openingTimes = nullptr;
    const SpaceMetaData* spaceMetaData = nullptr;
};
