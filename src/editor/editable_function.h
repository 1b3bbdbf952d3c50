#pragma once

// A function some selected fixture element has, with the kinds of element
// that have it and the ranges the front-ends offer for it.

#include "editor/edit_range.h"

#include <cstdint>
#include <vector>

struct EditableFunction
{
    enum KindState : std::uint32_t {
        NoElement = 0,
        Mixed = 1,   // DMX and DALI elements
        OneKind = 2, // every element of the kind `isDali` says
    };

    std::uint32_t functionId = 0;
    std::int32_t categoryBit = -1; // lowest set bit of the category mask; -1 without category
    bool isDali = false;
    std::uint32_t kindState = NoElement;
    std::vector<EditRange> ranges; // in order of first appearance; from DMX elements only

    bool allDmx() const { return kindState == OneKind && !isDali; }
    bool allDali() const { return kindState == OneKind && isDali; }
};
