#pragma once

// Sends the addresses set in a highlight buffer to one node while it is
// active: each change as it happens, everything again when it becomes active
// or the node changes, and the node's release when the buffer empties. How
// an address is driven is the subclass's (a DALI ballast to full, for one).

#include "model/output/node_key.h"

#include <QObject>

class ChannelHighlightBuffer;

class ChannelHighlighter : public QObject
{
    Q_OBJECT

public:
    // The buffer is not owned and must outlive the highlighter.
    explicit ChannelHighlighter(ChannelHighlightBuffer& buffer, QObject* parent = nullptr);

    const NodeKey& nodeKey() const { return m_key; }
    // The old node (while active) lets go first; the new one gets every set
    // address.
    void setNodeKey(const NodeKey& key);
    void setActive(bool active);
    bool isActive() const { return m_active; }

signals:
    void activeChanged(bool active);

protected:
    virtual void highlightChannel(unsigned address, bool on) = 0;
    virtual void clearOutput() = 0;
    ChannelHighlightBuffer& buffer() const { return m_buffer; }

private:
    void onBufferChanged(unsigned address, bool on);
    void onBufferCleared();
    void sendAll();

    ChannelHighlightBuffer& m_buffer;
    NodeKey m_key;
    bool m_active = false;
};
