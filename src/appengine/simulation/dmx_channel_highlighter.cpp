#include "appengine/simulation/dmx_channel_highlighter.h"

#include "appengine/simulation/dmx_channel_highlight_buffer.h"
#include "node_network/node_controller.h"
#include "output/live_output_frame.h"

#include <QTimer>

#include <cstring>

DmxChannelHighlighter::DmxChannelHighlighter(DmxChannelHighlightBuffer& buffer, NodeController& nodes, QObject* parent)
    : QObject(parent), m_buffer(buffer), m_nodes(nodes), m_timer(new QTimer(this))
{
    m_timer->setInterval(KeepAliveMs);
    m_timer->setSingleShot(true);
    // A coarse timer moves each expiry by up to 5 % (25 ms either way) to
    // group wake-ups: the node gets its record every KeepAliveMs instead.
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(&m_buffer, &DmxChannelHighlightBuffer::bufferChanged, this, &DmxChannelHighlighter::send);
    connect(m_timer, &QTimer::timeout, this, &DmxChannelHighlighter::send);
}

void DmxChannelHighlighter::send()
{
    if (!m_active)
        return;
    m_nodes.sendDmxOutput(m_key, m_buffer.record());
    m_timer->start();
}

void DmxChannelHighlighter::setActive(bool active)
{
    if (active == m_active)
        return;
    if (active) {
        m_active = true;
        send();
        return;
    }
    m_active = false;
    releaseOutput();
    m_timer->stop();
}

void DmxChannelHighlighter::releaseOutput()
{
    QByteArray released = m_buffer.record();
    std::memset(released.data() + LiveOutputFrame::MaskOffset, 0, LiveOutputFrame::MaskBytes);
    m_nodes.sendDmxOutput(m_key, released);
}
