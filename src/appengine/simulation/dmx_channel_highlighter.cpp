/*
 * Both the buffer's change signal and the timer's expiry lead into send(), which passes on the
 * current record and rearms the single-shot timer, so the repeats sustain themselves while
 * m_active holds.
 */
#include "appengine/simulation/dmx_channel_highlighter.h"

#include "appengine/simulation/dmx_channel_highlight_buffer.h"
#include "appengine/simulation/highlight_keep_alive_timer.h"
#include "node_network/node_controller.h"
#include "output/live_output_frame.h"

#include <cstring>

DmxChannelHighlighter::DmxChannelHighlighter(DmxChannelHighlightBuffer& buffer, NodeController& nodes, QObject* parent,
                                             std::unique_ptr<HighlightKeepAliveTimer> keepAlive)
    : QObject(parent)
    , m_buffer(buffer)
    , m_nodes(nodes)
    , m_keepAlive(keepAlive ? keepAlive.release() : new HighlightKeepAliveTimer)
{
    // The pointer released above has no owner until this line; as a child, the timer is deleted
    // with the highlighter.
    m_keepAlive->setParent(this);
    connect(&m_buffer, &DmxChannelHighlightBuffer::bufferChanged, this, &DmxChannelHighlighter::send);
    connect(&m_buffer, &DmxChannelHighlightBuffer::universeReleased, this, [this](const QByteArray& release) {
        if (m_active)
            m_nodes.sendDmxOutput(m_key, release);
    });
    connect(m_keepAlive, &HighlightKeepAliveTimer::expired, this, &DmxChannelHighlighter::send);
}

void DmxChannelHighlighter::send()
{
    if (!m_active)
        return;
    m_nodes.sendDmxOutput(m_key, m_buffer.record());
    m_keepAlive->start(KeepAliveMs);
}

void DmxChannelHighlighter::setActive(bool active)
{
    if (active == m_active)
        return;
    if (active) {
        // Set before the call, since send() returns at once while the flag is false.
        m_active = true;
        send();
        return;
    }
    m_active = false;
    releaseOutput();
    m_keepAlive->stop();
}

void DmxChannelHighlighter::releaseOutput()
{
    QByteArray released = m_buffer.record();
    // The non-const data() detaches this copy, so the buffer's own record keeps its mask.
    std::memset(released.data() + LiveOutputFrame::MaskOffset, 0, LiveOutputFrame::MaskBytes);
    m_nodes.sendDmxOutput(m_key, released);
}
