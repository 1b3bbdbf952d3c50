#include "model/programming/hue_name.h"

#include <iterator>

void HueName::initSortKey()
{
    static const char* const primaries[] = {"red", "green", "blue", "amber", "white"};
    sortKey = std::int32_t(std::size(primaries));
    for (std::size_t i = 0; i < std::size(primaries); ++i) {
        if (name.compare(QLatin1String(primaries[i]), Qt::CaseInsensitive) == 0) {
            sortKey = std::int32_t(i);
            return;
        }
    }
}
