#pragma once

// The tag sets a user creates, with the tags each kind starts with: the model
// operations add the set and its tags to the database, in the order given here,
// and list the tags' ids in the set.

#include "model/core/tag_set.h"

#include <memory>
#include <vector>

class Tag;

class TagSetBuilder
{
public:
    // A new set of the kind; null for a kind without a class (daylight, or an unknown value).
    static std::unique_ptr<TagSet> makeTagSet(std::uint8_t type);

    // The tags a new set of the kind starts with, user numbers counting from 1;
    // the first is the default tag where the kind has one. Rotary-dial and
    // custom sets start with `plainCount` unnamed plain tags; the other kinds
    // have a fixed list (none for the hardware-input, partner-output and plain kinds).
    static std::vector<std::unique_ptr<Tag>> makeTags(std::uint8_t type, std::uint32_t plainCount = 0);
};
