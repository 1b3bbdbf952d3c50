#include "appengine/simulation/channel_highlighter.h"

#include "appengine/simulation/channel_highlight_buffer.h"

ChannelHighlighter::ChannelHighlighter(ChannelHighlightBuffer& buffer, QObject* parent)
    : QObject(parent), m_buffer(buffer)
{
    connect(&m_buffer, &ChannelHighlightBuffer::bufferChanged, this, &ChannelHighlighter::onBufferChanged);
    connect(&m_buffer, &ChannelHighlightBuffer::bufferCleared, this, &ChannelHighlighter::onBufferCleared);
}

void ChannelHighlighter::onBufferChanged(unsigned address, bool on)
{
    // The last address going off is the buffer's clearing, answered there.
    if (m_active && !m_buffer.isEmpty())
        highlightChannel(address, on);
}

void ChannelHighlighter::onBufferCleared()
{
    if (m_active)
        clearOutput();
}

void ChannelHighlighter::sendAll()
{
    for (unsigned address : m_buffer.setChannels())
        highlightChannel(address, true);
}

void ChannelHighlighter::setNodeKey(const NodeKey& key)
{
    if (key == m_key)
        return;
    if (m_active)
        clearOutput();
    m_key = key;
    if (m_active)
        sendAll();
}

void ChannelHighlighter::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    clearOutput();
    if (m_active)
        sendAll();
    emit activeChanged(m_active);
}
