#pragma once

// What a new touch interface and its new pages are to look like, as the touch-interface manager
// remembers it.

#include "archive/record_code.h"

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

// The look of a new page.
class NewInterfacePageData
{
public:
    ARCHIVE_RECORD_CODE(NewInterfacePageData, 271)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// One navigation button of a new page.
class NavigationButtonData
{
public:
    ARCHIVE_RECORD_CODE(NavigationButtonData, 272)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// The look of a new touch interface.
class NewInterfaceData
{
public:
    ARCHIVE_RECORD_CODE(NewInterfaceData, 296)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};
