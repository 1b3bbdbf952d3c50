/*
 * Packs the numbers behind an output into a key's kind and 32-bit number, and changes the port
 * part afterwards. setPort relies on the bit layout that createJdzOfType builds, so the two must
 * change together.
 */
#include "model/output/universe_key_helper.h"

namespace Rdm {
namespace Detail {

UniverseKey UniverseKeyHelper::createDmx(std::uint32_t output)
{
    return UniverseKey(UniverseKey::DmxKind, output);
}

UniverseKey UniverseKeyHelper::createArtnet(std::uint32_t universe)
{
    return UniverseKey(UniverseKey::ArtNetKind, universe);
}

UniverseKey UniverseKeyHelper::createJdzOfType(std::uint8_t hardwareType, std::uint8_t deviceNumber,
                                               std::uint8_t output)
{
    // Type 110, device 2 and output 3 give 0x0302006E. The casts widen to unsigned first, so an
    // output of 128 or more does not reach the sign bit of an int.
    return UniverseKey(UniverseKey::JdzKind,
                       hardwareType | (std::uint32_t(deviceNumber) << 16) | (std::uint32_t(output) << 24));
}

std::uint32_t UniverseKeyHelper::getPort(const UniverseKey& key)
{
    return key.port();
}

void UniverseKeyHelper::setPort(UniverseKey& key, std::uint32_t port)
{
    switch (key.m_kind) {
    case UniverseKey::DmxKind:
    case UniverseKey::ArtNetKind:
        key.m_number = port;
        break;
    case UniverseKey::JdzKind:
        // Type and device bytes stay; a port of 256 is cut to 0.
        key.m_number = (key.m_number & 0x00FFFFFFu) | ((port & 0xFF) << 24);
        break;
    default:
        break;
    }
}

} // namespace Detail
} // namespace Rdm
