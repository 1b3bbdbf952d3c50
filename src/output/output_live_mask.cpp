#include "output/output_live_mask.h"

std::array<std::uint8_t, OutputLiveMask::Mask::Bytes> OutputLiveMask::Mask::toBytes() const
{
    std::array<std::uint8_t, Bytes> bytes{};
    for (unsigned b = 0; b < Bytes; ++b)
        bytes[b] = static_cast<std::uint8_t>(words[b / 8] >> ((b % 8) * 8));
    return bytes;
}

OutputLiveMask::OutputLiveMask()
{
    m_full.words.fill(~std::uint64_t(0));
}

OutputLiveMask& OutputLiveMask::instance()
{
    // Drivers on the engine thread and the DALI output may come first at
    // the same time: the static's initialisation is thread-safe.
    static OutputLiveMask mask;
    return mask;
}

const OutputLiveMask::Mask& OutputLiveMask::channelMask(Archive::ObjectId /*universeId*/) const
{
    return m_full;
}

const OutputLiveMask::Mask& OutputLiveMask::daliMask(Archive::ObjectId /*interfaceId*/) const
{
    return m_full;
}
