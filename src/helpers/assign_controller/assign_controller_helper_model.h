#pragma once

// The choice the controller assignment helper is making: which physical
// controller (followed by a node editor), its patch capacity against the
// channels the project patches to its controller, the universes the user
// marked to unpatch when the capacity is too small (or, in their place, just
// the fixtures that do not fit, named on the page), and the Remote Site
// connection the user committed on the way. Only the connection reaches the
// project before Finish (and stays there whatever the helper's end); Finish
// assigns the controller with one command. The controller is judged on what
// it reports: every change of its record (its status arriving after it was
// checked, firmware, network) reads its capacity and state again.

#include "commands/command_services.h"
#include "model/output/node_key.h"
#include "node_network/node_editor.h"
#include "pellin_core/id_set.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class CloudConnection;
class UndoFramework;

class AssignControllerHelperModel : public QObject
{
    Q_OBJECT

public:
    // One bit per universe id.
    static constexpr std::size_t UniverseCount = 80;
    static constexpr std::uint8_t ControllerHardwareType = 7;

    // Reads the project: its controller's serial number, the patched
    // channels and (given) the project's cloud connection.
    AssignControllerHelperModel(NodeController& nodes, UndoFramework& undo, const CommandServices& commands,
                                std::shared_ptr<CloudConnection> connection, QObject* parent = nullptr);
    ~AssignControllerHelperModel() override;

    // Runs an edit that must stay in the project whatever the helper's end
    // (the helper passes its undo manager's way); without one the edit runs
    // as it is.
    using DirectEditRunner = std::function<void(const std::function<void()>& edit)>;
    void setDirectEditRunner(DirectEditRunner runner) { m_directEdit = std::move(runner); }

    NodeEditor& nodeEditor() { return m_editor; }
    const NodeEditor& nodeEditor() const { return m_editor; }
    const NodeKey& nodeKey() const { return m_editor.nodeKey(); }
    // A controller key of the serial number (hardware type 7).
    static NodeKey controllerKey(const QString& serialNumber);
    // The serial number of the project controller's primary unit.
    static QString projectSerialNumber();

    // Another controller: its capacity, no universes marked.
    void setNodeKey(const NodeKey& key);
    bool hasNodeKey() const { return !nodeKey().getSerialNumber().isEmpty(); }

    int capacity() const { return m_capacity; }
    int patchedChannels() const { return m_patched; }
    int remainingChannels() const { return m_remaining; }
    int excessChannelCount() const { return m_remaining > m_capacity ? m_remaining - m_capacity : 0; }
    bool hasExcessChannels() const { return m_remaining > m_capacity; }
    bool hasChanges() const;
    // Why the chosen controller cannot be assigned now, the first check that
    // fails in the order the user puts them right: reached at all, found at
    // an address the project still names, prepared (security initialised),
    // on this computer's network, running this program's firmware, having
    // reported its capacity, a capacity above 0, the patch within it.
    enum class Refusal {
        None,
        NotReached,
        AddressDiscarded,
        NoProject,
        OutsideSubnet,
        Firmware,
        Unanswered,
        NoCapacity,
        OverCapacity,
    };
    Refusal refusal() const;
    bool canAssign() const { return refusal() == Refusal::None; }
    // A controller found at its address that has not yet sent the status
    // with its capacity: nothing can be judged of it until it does.
    bool awaitsInformation() const;

    bool isUniverseUnpatched(int universe) const;
    // Out-of-range universes are ignored.
    void setUnpatchUniverse(int universe, bool unpatch);
    const Pellin::Bitvector& unpatchSet() const { return m_unpatch; }

    // The fixtures that do not fit the capacity: the fewest, from the end of
    // the patch order (universe, then address), whose unpatching brings the
    // rest within it; empty when the patch fits.
    const std::vector<std::uint32_t>& overflowFixtures() const { return m_overflow; }
    bool unpatchesOverflowFixtures() const { return m_unpatchOverflow; }
    // Marks (or clears) those fixtures for unpatching at Finish.
    void setUnpatchOverflowFixtures(bool unpatch);

    const std::shared_ptr<CloudConnection>& cloudConnection() const { return m_connection; }
    bool isCloudConnectionCommitted() const { return m_cloudCommitted; }
    // Writes the connection (null: none) into the project at once, outside
    // the helper's undo step.
    void commitCloudConnection(std::shared_ptr<CloudConnection> connection);
    // Pushes the assignment; true when it ran, else whether a connection was
    // committed.
    bool commit();
    // Pushes the assignment; true only when it ran.
    bool assign();

signals:
    void excessChannelCountChanged();
    void cloudConnectionChanged(const std::shared_ptr<CloudConnection>& connection);

private:
    // The chosen controller's record changed (its first status, a later
    // one, its firmware, its network): its capacity is read again and what
    // depends on it counted again, the marks the user made kept.
    void onNodeChanged();
    int readCapacity() const;
    int countRemaining() const;
    int countWithout(const Pellin::Bitvector& fixtures) const;
    void findOverflowFixtures();
    Pellin::Bitvector overflowSet() const;

    NodeEditor m_editor;
    UndoFramework& m_undo;
    CommandServices m_commands;
    std::shared_ptr<CloudConnection> m_connection;
    DirectEditRunner m_directEdit;
    bool m_cloudCommitted = false;
    int m_capacity = 0;
    int m_patched = 0;
    int m_remaining = 0;
    Pellin::Bitvector m_unpatch;
    std::vector<std::uint32_t> m_overflow;
    bool m_unpatchOverflow = false;
    // Set while setNodeKey resets everything itself.
    bool m_changingKey = false;
};
