#include "model/core/rgb_data.h"

#include "archive/stream.h"

Archive::OutStream& operator<<(Archive::OutStream& out, const RGBData& colour)
{
    return out << colour.red << colour.green << colour.blue << colour.alpha << colour.temperature << colour.mask;
}

Archive::InStream& operator>>(Archive::InStream& in, RGBData& colour)
{
    in >> colour.red >> colour.green >> colour.blue >> colour.alpha >> colour.temperature >> colour.mask;
    if (in.version <= 102)
        colour.mask = colour.mask == 1 ? 31 : 0;
    return in;
}
