#pragma once

// Names one project trigger, condition or action for the description and
// issues requests: database, array and object identifiers.

#include <cstdint>

struct IoMObjectAddress
{
    std::uint32_t databaseId = 0;
    std::uint32_t arrayId = 0;
    std::uint32_t objectId = 0;
};
