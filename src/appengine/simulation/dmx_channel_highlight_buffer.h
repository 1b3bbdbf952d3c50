#pragma once

// The DMX side of highlighting: one complete live-output record for the
// universe the patch view shows, overriding every channel of it; the
// highlighted fixtures' channels carry their highlight values, all others
// stay dark. Follows the patch view's universe; a DALI, Corvane Brevlox or
// missing universe makes it unusable (writes are ignored).

#include <QByteArray>
#include <QObject>

#include <cstdint>

namespace Archive {
class ArrayChangeSignal;
} // namespace Archive
class PatchModel;

class DmxChannelHighlightBuffer : public QObject
{
    Q_OBJECT

public:
    // The patch model is not owned and must outlive the buffer.
    explicit DmxChannelHighlightBuffer(PatchModel& patch, QObject* parent = nullptr);

    // -1 while the buffer is not usable.
    std::int32_t universeId() const { return m_universe; }
    // The universe's output kind; -1 before the first universe change.
    std::int32_t kind() const { return m_kind; }
    const QByteArray& record() const { return m_record; }

    // The fixture's highlight values (one byte per channel of its footprint,
    // from its 0-based start channel) when on, zeros over the same channels
    // when off. Values beyond the universe's last channel are dropped.
    void setPatchRecordHighlighted(std::uint16_t startChannel, const QByteArray& values, bool on);
    void clearChannels();
    // A KiNET universe's supply moved to another network address: the new
    // address is held, then the old one released.
    void onPowerSuppliesChanged(const Archive::ArrayChangeSignal& changes);

signals:
    void bufferChanged();
    // The universe the patch view left (or the address its KiNET supply
    // left), its record's mask empty: sent right after the new universe's
    // record, it ends the old one's override.
    void universeReleased(const QByteArray& record);

private:
    void onUniverseAboutToChange();
    void onUniverseChanged();
    void fillMask(bool on);
    // The record as it stands, its mask emptied, kept to release its
    // universe once the next one is held.
    void keepRelease();
    void releaseOldUniverse();
    int valuesOffset() const;

    PatchModel& m_patch;
    std::int32_t m_universe = -1;
    std::int32_t m_kind = -1;
    QByteArray m_record;
    // The left universe's release, held until the new universe is sent.
    QByteArray m_release;
};
