/*
 * Orders universe addresses by owner, then kind, then the words that count for that kind, so a map
 * finds addresses that differ in ignored words as one key.
 */
#include "appengine/usage_tracker/output_records.h"

namespace UsageRecords {

namespace {

// The part of the address that tells two addresses of one kind apart.
std::pair<std::uint32_t, std::uint32_t> addressBody(const UniverseAddressKey& address)
{
    switch (address.kind) {
    case 8:
    case 128:
    case 256:
        return {address.number, address.port};
    case 64:
    case 512:
        return {address.number, 0};
    default:
        // Other kinds compare the low 16 bits alone: numbers 0x10005 and 5 make the same address.
        return {address.number & 0xFFFFu, 0};
    }
}

} // namespace

bool UniverseUsage::AddressLess::operator()(const std::pair<std::uint32_t, UniverseAddressKey>& a,
                                            const std::pair<std::uint32_t, UniverseAddressKey>& b) const
{
    if (a.first != b.first)
        return a.first < b.first;
    if (a.second.kind != b.second.kind)
        return a.second.kind < b.second.kind;
    return addressBody(a.second) < addressBody(b.second);
}

} // namespace UsageRecords
