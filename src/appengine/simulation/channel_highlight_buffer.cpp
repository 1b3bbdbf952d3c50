#include "appengine/simulation/channel_highlight_buffer.h"

#include <algorithm>

ChannelHighlightBuffer::ChannelHighlightBuffer(unsigned size, QObject* parent)
    : QObject(parent), m_size(size), m_words((size + 63) / 64, 0)
{
}

bool ChannelHighlightBuffer::isChannelSet(unsigned address) const
{
    return address < m_size && ((m_words[address / 64] >> (address % 64)) & 1u) != 0;
}

bool ChannelHighlightBuffer::isEmpty() const
{
    return std::all_of(m_words.begin(), m_words.end(), [](std::uint64_t word) { return word == 0; });
}

std::vector<unsigned> ChannelHighlightBuffer::setChannels() const
{
    std::vector<unsigned> result;
    for (unsigned address = 0; address < m_size; ++address) {
        if (isChannelSet(address))
            result.push_back(address);
    }
    return result;
}

void ChannelHighlightBuffer::store(unsigned address, bool on)
{
    const std::uint64_t bit = std::uint64_t(1) << (address % 64);
    if (on)
        m_words[address / 64] |= bit;
    else
        m_words[address / 64] &= ~bit;
    emit bufferChanged(address, on);
    if (isEmpty())
        emit bufferCleared();
}

void ChannelHighlightBuffer::setChannel(unsigned address, bool on)
{
    if (address >= m_size || isChannelSet(address) == on)
        return;
    store(address, on);
}

void ChannelHighlightBuffer::toggleChannel(unsigned address)
{
    if (address >= m_size)
        return;
    store(address, !isChannelSet(address));
}

void ChannelHighlightBuffer::clear()
{
    if (isEmpty())
        return;
    std::fill(m_words.begin(), m_words.end(), 0);
    emit bufferCleared();
}
