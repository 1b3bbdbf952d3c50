#pragma once

// One bit per output address (the 64 short addresses of a DALI bus): the
// addresses whose fixtures the user picked out to identify on site. The
// highlighters follow its signals.

#include <QObject>

#include <cstdint>
#include <vector>

class ChannelHighlightBuffer : public QObject
{
    Q_OBJECT

public:
    explicit ChannelHighlightBuffer(unsigned size, QObject* parent = nullptr);

    unsigned size() const { return m_size; }
    // Addresses at or beyond the size are ignored.
    void setChannel(unsigned address, bool on);
    void toggleChannel(unsigned address);
    bool isChannelSet(unsigned address) const;
    bool isEmpty() const;
    // The set addresses, ascending.
    std::vector<unsigned> setChannels() const;
    void clear();

signals:
    void bufferChanged(unsigned address, bool on);
    // No address is set any more.
    void bufferCleared();

private:
    void store(unsigned address, bool on);

    unsigned m_size;
    std::vector<std::uint64_t> m_words;
};
