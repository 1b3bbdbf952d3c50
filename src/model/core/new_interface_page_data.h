#pragma once

// The look of a new touch-interface page, as the touch-interface manager
// remembers it. The unnamed numbers, byte arrays and small values mirror the
// settings of a touch-interface page and are only stored and restored here.
//
// Stream form: string name, uint32 first number, first byte array, uint32
// second number, bool home page, string background text, the gradient, uint32
// third number, uint8 small value, second byte array, second string, two
// uint8 values, int32 value, uint32 page switcher; the identifier list (tag 6,
// uint32 count, uint32 values; archives up to version 439 store a set, tag 9,
// read as the ascending list); the navigation buttons (tag 6, uint32 count,
// each framed by tag 272). The owner frames it with tag 271.

#include "archive/record_code.h"
#include "model/core/gradient.h"
#include "model/core/navigation_button_data.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class NewInterfacePageData
{
public:
    ARCHIVE_RECORD_CODE(NewInterfacePageData, 271)

    static constexpr std::uint32_t None = 0xFFFFFFFFu;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const NewInterfacePageData&) const = default;

    // Buttons of the page kind (3) leading to the identifier lead nowhere
    // afterwards; buttons of other kinds keep their target.
    void clearNavigationTarget(std::uint32_t id);
    void clearPageSwitcher(std::uint32_t id);

    QString name;
    std::uint32_t firstNumber = None;
    QByteArray firstBytes;
    std::uint32_t secondNumber = None;
    bool homePage = false;
    QString backgroundText;
    Gradient gradient;
    std::uint32_t thirdNumber = None;
    std::uint32_t smallValue = 3; // one byte in the stream
    QByteArray secondBytes;
    QString secondText;
    std::uint32_t firstSmallValue = 0;  // one byte in the stream
    std::uint32_t secondSmallValue = 0; // one byte in the stream
    std::int32_t signedValue = 0;
    std::uint32_t pageSwitcher = None;
    std::vector<std::uint32_t> ids;
    std::vector<NavigationButtonData> navigationButtons;
};
