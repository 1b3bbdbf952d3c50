#pragma once

// What a new touch interface and its new pages are to look like, as the touch-interface manager
// remembers it.

#include "archive/record_code.h"

#include <QString>

#include <cstdint>
#include <set>
#include <vector>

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

// The look of a new touch interface. Stream form: string name, uint8
// setting byte, two uint16 values (from archive version 373; older data
// leaves them 0), three strings, the pages as a growable array of records
// framed by tag 271, the ids as a set of uint32.
class NewInterfaceData
{
public:
    ARCHIVE_RECORD_CODE(NewInterfaceData, 296)

    // One default page.
    NewInterfaceData();

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    QString name;
    std::uint8_t settingByte = 1;
    std::uint16_t firstValue = 0;
    std::uint16_t secondValue = 0;
    QString firstText;
    QString secondText;
    QString thirdText;
    std::vector<NewInterfacePageData> pages;
    std::set<std::uint32_t> ids;
};
