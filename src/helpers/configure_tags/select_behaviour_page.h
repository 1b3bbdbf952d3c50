#pragma once

// The choice of the kind of a new tag set: day or night, 24-hour rhythm,
// opening times, type of day, season, rotary dial and custom, each with what
// activates its tags. A kind of which the project holds as many sets as it
// may (one rotary dial; 40 of any other) is shown "Already added to the
// project" and cannot be chosen. The choice is reported by activated, its
// value the kind (a TagSet::Type in the QVariant).

#include "helpers/helper_menu_page.h"

#include <bitset>
#include <cstdint>

class SelectBehaviourPage : public HelperMenuPage
{
    Q_OBJECT

public:
    // The kinds offered, in their order.
    static const std::uint8_t OfferedKinds[7];

    explicit SelectBehaviourPage(HelperWidget& helper);

    void retranslate() override;
    void onActivated() override;
    bool isAvailable(std::uint8_t kind) const { return m_available.test(kind); }

private:
    std::bitset<255> m_available;
};
