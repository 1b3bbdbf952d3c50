/*
 * Stores and restores the remembered look of new touch interfaces as nested records: an interface
 * holds pages, and a page holds navigation buttons. Each load reads its fields in the order the
 * matching save writes them, so the two must change together. The loads also accept older layouts
 * by testing the stream version, while the saves write a single layout. Two page methods remove
 * references to an identifier from a page.
 */
#include "model/core/navigation_button_data.h"
#include "model/core/new_interface_data.h"
#include "model/core/new_interface_page_data.h"

#include "archive/collection_io.h"
#include "archive/member_io.h"
#include "archive/stream.h"

#include <set>

namespace {

// The first archive version that stores the two 16-bit values.
constexpr quint16 TwoValuesVersion = 373;
// The last archive version that stores a page's identifiers as a set.
constexpr quint16 IdentifierSetVersion = 439;

// The least a stored button and page can take in a binary stream: a button
// is its tag, kind and target; a page its tag, every fixed field, the empty
// texts, byte arrays and gradient, and both empty lists.
constexpr quint64 MinStoredButtonSize = 2 + 1 + 4;
constexpr quint64 MinStoredPageSize = 66;

// Keeps the low eight bits only, so 300 would be stored as 44. Members that pass through here must
// stay within 0-255 to survive a save and load.
quint8 byteOf(std::uint32_t value)
{
    return static_cast<quint8>(value);
}

} // namespace

void NavigationButtonData::load(Archive::InStream& in)
{
    // Read through a one-byte variable because the member is 32 bits wide, and reading into it
    // directly would not match the single byte that save writes.
    quint8 storedKind = 0;
    in >> storedKind >> target;
    kind = storedKind;
}

void NavigationButtonData::save(Archive::OutStream& out) const
{
    out << byteOf(kind) << target;
}

void NewInterfacePageData::load(Archive::InStream& in)
{
    quint8 small = 0;
    quint8 firstSmall = 0;
    quint8 secondSmall = 0;
    in >> name >> firstNumber >> firstBytes >> secondNumber >> homePage >> backgroundText >> gradient >> thirdNumber
        >> small >> secondBytes >> secondText >> firstSmall >> secondSmall >> signedValue >> pageSwitcher;
    smallValue = small;
    firstSmallValue = firstSmall;
    secondSmallValue = secondSmall;

    // The old form comes back sorted and without duplicates; the newer one keeps the order of the
    // list as saved.
    if (in.version <= IdentifierSetVersion) {
        std::set<std::uint32_t> stored;
        Archive::readSet(in, stored);
        ids.assign(stored.begin(), stored.end());
    } else {
        Archive::readVector(in, ids);
    }

    in.beginTag(Archive::TagVector);
    const quint32 count = in.readCount(MinStoredButtonSize);
    // Replaces any buttons the page had, so loading into a used object leaves none of them behind.
    navigationButtons.assign(count, NavigationButtonData());
    for (NavigationButtonData& button : navigationButtons)
        Archive::readRecord(in, button);
    in.endTag(Archive::TagVector);
}

void NewInterfacePageData::save(Archive::OutStream& out) const
{
    out << name << firstNumber << firstBytes << secondNumber << homePage << backgroundText << gradient << thirdNumber
        << byteOf(smallValue) << secondBytes << secondText << byteOf(firstSmallValue) << byteOf(secondSmallValue)
        << signedValue << pageSwitcher;
    Archive::writeVector(out, ids);
    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(navigationButtons.size());
    for (const NavigationButtonData& button : navigationButtons)
        Archive::writeRecord(out, button);
    out.endTag(Archive::TagVector);
}

void NewInterfacePageData::clearNavigationTarget(std::uint32_t id)
{
    for (NavigationButtonData& button : navigationButtons) {
        // The kind is tested too because a target is only a number: a button of another kind may
        // hold the same value without meaning this page.
        if (button.kind == NavigationButtonData::PageButton && button.target == id)
            button.target = NavigationButtonData::NoTarget;
    }
}

void NewInterfacePageData::clearPageSwitcher(std::uint32_t id)
{
    if (pageSwitcher == id)
        pageSwitcher = None;
}

// Starts with one default page. Loading replaces the list, so a stored count of 0 leaves no page
// at all.
NewInterfaceData::NewInterfaceData()
    : pages(1)
{
}

void NewInterfaceData::load(Archive::InStream& in)
{
    quint8 setting = 0;
    in >> name >> setting;
    settingByte = setting;
    if (in.version >= TwoValuesVersion) {
        in >> firstValue >> secondValue;
    } else {
        // Reset explicitly, since the object may hold values from before the load.
        firstValue = 0;
        secondValue = 0;
    }
    in >> firstText >> secondText >> thirdText;

    in.beginTag(Archive::TagVector);
    const quint32 pageCount = in.readCount(MinStoredPageSize);
    pages.assign(pageCount, NewInterfacePageData());
    for (NewInterfacePageData& page : pages)
        Archive::readRecord(in, page);
    in.endTag(Archive::TagVector);

    // The identifiers follow the pages in the stream, so every page must be read in full before
    // this point.
    Archive::readSet(in, ids);
}

void NewInterfaceData::save(Archive::OutStream& out) const
{
    out << name << byteOf(settingByte) << firstValue << secondValue << firstText << secondText << thirdText;
    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(pages.size());
    for (const NewInterfacePageData& page : pages)
        Archive::writeRecord(out, page);
    out.endTag(Archive::TagVector);
    Archive::writeSet(out, ids);
}
