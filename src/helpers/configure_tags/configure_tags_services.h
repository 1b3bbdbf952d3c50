#pragma once

// What the tag helper and its pages, lists and editors use of the
// application: the tree of tag sets and tags, the undo framework that takes
// every edit, the services its commands need, and the running edition (the
// names of a rotary dial's positions). All outlive the helper.

#include "commands/command_services.h"

class FlavourDefinition;
class TagModel;
class UndoFramework;

struct ConfigureTagsServices
{
    TagModel& tags;
    UndoFramework& undo;
    CommandServices commands;
    const FlavourDefinition& flavour;
};
