/*
 * Converts single pixtures to and from their archive form, compares them, and packs an entry index
 * and container id into one key. Loading follows the stream's version, while saving writes a
 * single layout.
 */
#include "model/programming/pixture.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/programming/legacy_programming_data.h"

#include <algorithm>
#include <cstring>

// ---- pixtures ----

void Pixture::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    if (v >= 68) {
        quint32 number = 0;
        in >> number;
        userNumber = number & 0xFFFFFFu;
    }
    // Older archives hold no attribute, so the field keeps the value it had, 255 in a new pixture.
    if (v >= 198) {
        quint16 storedAttribute = 0;
        in >> storedAttribute;
        attribute = storedAttribute & 0xFFu;
    }
    in >> wordA >> wordB;
    if (v <= 299) {
        quint16 value = 0;
        in >> value;
        scalar = float(value);
    } else {
        in >> scalar;
    }
    in >> modelId;
}

void Pixture::save(Archive::OutStream& out) const
{
    out << static_cast<quint32>(userNumber) << static_cast<quint16>(attribute) << wordA << wordB << scalar
        << modelId;
}

bool Pixture::operator==(const Pixture& other) const
{
    // Comparing the float's bytes lets identical NaNs match and tells 0.0 from -0.0.
    return userNumber == other.userNumber && attribute == other.attribute && wordA == other.wordA
           && wordB == other.wordB && std::memcmp(&scalar, &other.scalar, sizeof scalar) == 0
           && modelId == other.modelId;
}

std::uint32_t pixtureKey(std::uint32_t index, std::uint32_t containerId)
{
    // Index 5 in container 2 gives 5 * 256 + 2 = 1282.
    return (std::min(index, 0xFFFFFFu) << 8) | std::min(containerId, 255u);
}

bool isPixtureKeyValid(std::uint32_t key)
{
    return key < 0xFFFFFF00u && (key & 0xFFu) != 0xFFu;
}
