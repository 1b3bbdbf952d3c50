#pragma once

// The display names of universes: which physical output each universe drives
// (the controller's own DMX port, a port of a remote device or node, an
// Art-Net address, a DALI bus). Texts are made on first read and kept until
// the universe, the devices they name, the controller's mirroring or the
// language change; each change is announced per universe.

#include "archive/archive_error.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <map>

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
template <class T>
class ArrayChange;
} // namespace Archive
class KinetPowerSupply;
class RemoteDevice;

class UniverseNameCache : public QObject
{
    Q_OBJECT

public:
    explicit UniverseNameCache(QObject* parent = nullptr);
    ~UniverseNameCache() override;

    // The full text, for lists and labels; empty for a universe without an
    // entry (unknown, or no project active).
    QString description(Archive::ObjectId universeId);
    // Without the owning device or the word for local outputs.
    QString shortDescription(Archive::ObjectId universeId);

    // One empty entry per universe of the current project, and which kinds
    // of remote output devices it has (at activation).
    void rebuild();
    // No entries (at deactivation).
    void clear();
    // Texts follow the language in use: every text is made again on its
    // next read, and every universe is announced.
    void retranslate();

    // Follow the open project's edits.
    void onControllerChanged(const Archive::ObjectChangeSignal& signal);
    void onRemoteDeviceArrayChanged(const Archive::ArrayChange<RemoteDevice>& changes);
    // A supply renamed, renumbered or given another address announces its
    // ports: the lists' group titles over them name the supply.
    void onKinetPowerSupplyArrayChanged(const Archive::ArrayChange<KinetPowerSupply>& changes);
    void onUniverseArrayChanged(const Archive::ArrayChangeSignal& signal);

    std::size_t entryCount() const { return m_entries.size(); }

signals:
    void universeNameChanged(Archive::ObjectId universeId);

private:
    struct Names
    {
        QString description;
        QString shortDescription;
    };

    // The entry with its texts made, or null without an entry.
    const Names* names(Archive::ObjectId universeId);
    Names build(Archive::ObjectId universeId) const;
    void invalidate(Archive::ObjectId universeId);
    void invalidateAt(std::uint16_t kind, std::uint32_t number);
    void refreshRemoteDeviceKinds();

    std::map<Archive::ObjectId, Names> m_entries;
    bool m_hasRemoteDali = false;
    bool m_hasRemoteDmx = false;
};
