#pragma once

// Sends the DMX highlight record to the project's controller while active:
// at once on every change and again at least every 500 ms, so that the
// controller keeps the highlight while it lasts; on deactivation one record
// overriding no channel gives the channels back to the controller.

#include "appengine/simulation/highlight_keep_alive_timer.h"
#include "controller_messages/live_output_overrides.h"
#include "model/output/node_key.h"

#include <QObject>

#include <memory>

class DmxChannelHighlightBuffer;
class NodeController;

class DmxChannelHighlighter : public QObject
{
    Q_OBJECT

public:
    // Inside the time a controller holds a highlight without news.
    static constexpr int KeepAliveMs = int(LiveOutputOverrides::KeepAliveMs);

    // Neither the buffer nor the node controller is owned. The keep-alive
    // timer is taken over; none: the event loop's. (Its class is complete
    // here: the default argument is made and destroyed at every call.)
    DmxChannelHighlighter(DmxChannelHighlightBuffer& buffer, NodeController& nodes, QObject* parent = nullptr,
                          std::unique_ptr<HighlightKeepAliveTimer> keepAlive = nullptr);

    const NodeKey& nodeKey() const { return m_key; }
    // Stored only: the next send goes there.
    void setNodeKey(const NodeKey& key) { m_key = key; }
    void setActive(bool active);
    bool isActive() const { return m_active; }
    // The record with no channel overridden.
    void releaseOutput();

private:
    void send();

    DmxChannelHighlightBuffer& m_buffer;
    NodeController& m_nodes;
    NodeKey m_key;
    bool m_active = false;
    HighlightKeepAliveTimer* m_keepAlive;
};
