/*
 * Streams, copies and compares background elements, with a tolerance on coordinates so that tiny
 * rounding differences do not make two elements unequal.
 */
#include "model/core/background_element.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/legacy_core_data.h"

#include <algorithm>
#include <cmath>

namespace {

// Equal when the difference, scaled by 10^12, is at most the smaller magnitude;
// against zero, when the difference is at most 10^-12.
bool fuzzyEqual(double a, double b)
{
    // The tolerance grows with the values: 1000 and 1000.0000000005 are equal (500 against 1000),
    // but a difference of 0.000000002 is not (2000 against 1000).
    const double difference = std::fabs(a - b);
    // Zero needs its own test, because the smaller magnitude would be 0 and only an exact match
    // would pass.
    if (a == 0.0 || b == 0.0)
        return difference <= 1e-12;
    return difference * 1e12 <= std::min(std::fabs(a), std::fabs(b));
}

} // namespace

void BackgroundElement::load(Archive::InStream& in)
{
    in >> image >> fileName >> scale >> position >> clip >> extraByte;
}

// The field order is the stream format and must stay the same as in load().
void BackgroundElement::save(Archive::OutStream& out) const
{
    out << image << fileName << scale << position << clip << extraByte;
}

std::unique_ptr<Archive::ObjectBase> BackgroundElement::clone() const
{
    return std::make_unique<BackgroundElement>(*this);
}

bool BackgroundElement::operator==(const BackgroundElement& other) const
{
    return image == other.image && fileName == other.fileName && extraByte == other.extraByte
           && scale == other.scale && fuzzyEqual(position.x(), other.position.x())
           && fuzzyEqual(position.y(), other.position.y()) && fuzzyEqual(clip.x(), other.clip.x())
           && fuzzyEqual(clip.y(), other.clip.y()) && fuzzyEqual(clip.width(), other.clip.width())
           && fuzzyEqual(clip.height(), other.clip.height());
}
