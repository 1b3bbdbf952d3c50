#pragma once

// Highlighting identifies the selected fixtures on site, wherever the user
// selected them (plan, browser, patch grid) and whatever the patch view
// shows: every output the selected fixtures are patched to is driven at
// once. A DMX-like universe (DMX port, Art-Net, sACN, KiNET, Ethernet-DMX
// nodes) gets one live-output record overriding all of its channels: the
// selected fixtures' channels at their highlight levels, the rest held
// dark; a DALI universe lights its selected short addresses at full through
// the DALI highlighter of its bus. Every other DMX-like universe of the
// project is held dark meanwhile. The records go to the project's
// controller at once on every change and again every KeepAliveMs; a
// universe no longer held (it was renumbered, deleted, lost its levels, or
// its KiNET supply moved) is released right after the new records, so the
// controller never holds what the desktop does not show and never runs
// short of the desktop in between.

#include "appengine/simulation/channel_highlight_buffer.h"
#include "appengine/simulation/dali_ballast_highlighter.h"
#include "appengine/simulation/highlight_keep_alive_timer.h"
#include "controller_messages/held_live_records.h"
#include "controller_messages/live_output_overrides.h"
#include "model/output/node_key.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class NodeController;
class PatchCache;

class SelectionHighlighter : public QObject
{
    Q_OBJECT

public:
    // Inside the time a controller holds a highlight without news.
    static constexpr int KeepAliveMs = int(LiveOutputOverrides::KeepAliveMs);

    // What the selected fixtures light, by universe id.
    struct Lit
    {
        // The complete live-output record of each DMX-like universe.
        std::map<std::int32_t, QByteArray> records;
        // The short addresses of each DALI universe.
        std::map<std::int32_t, std::bitset<64>> daliAddresses;
        // The KiNET supplies without an IP address that selected fixtures
        // are patched to, by id: their records reach no supply on site.
        std::vector<std::uint32_t> suppliesWithoutAddress;
    };
    // The fixtures' patch read from the cache: each patched span of a
    // fixture at its model's highlight levels. Universes gone meanwhile
    // (their patch not rebuilt yet) and outputs without live levels light
    // nothing.
    static Lit lightsOf(const PatchCache& patch, const std::vector<std::uint32_t>& fixtures);
    // Every other universe of the project with levels added, all of its
    // channels held dark: while Highlight is on the controller follows the
    // desktop whatever is selected (DALI ballasts only, or nothing), and
    // never takes back its own playback in between; what is not selected
    // stays dark on site as the desktop shows it.
    static void holdTheRestDark(Lit& lit);

    // Neither the node controller nor the cache is owned. The keep-alive
    // timer is taken over; none: the event loop's.
    SelectionHighlighter(NodeController& nodes, const PatchCache& patch, QObject* parent = nullptr,
                         std::unique_ptr<HighlightKeepAliveTimer> keepAlive = nullptr);
    ~SelectionHighlighter() override;

    const NodeKey& nodeKey() const { return m_key; }
    // The old node (while active) lets go of everything first.
    void setNodeKey(const NodeKey& key);
    // Active: the selection's lights go out; inactive: every universe held
    // is released and every DALI address lit goes off.
    void setActive(bool active);
    bool isActive() const { return m_active; }
    // The selected fixtures by id; lit at once while active.
    void setFixtures(std::vector<std::uint32_t> fixtures);
    // The patch, a universe or a KiNET supply or DALI host changed: the
    // lights follow.
    void refresh();

    const Lit& lit() const { return m_lit; }
    std::size_t heldCount() const { return m_held.heldCount(); }
    // The DALI highlighter of a universe lit now; null for none.
    const DaliBallastHighlighter* daliHighlighter(std::int32_t universeId) const;
    // Why selected fixtures stay dark, in words; empty while all can light.
    QString unlitText() const;

signals:
    void unlitChanged();

private:
    struct DaliBus
    {
        std::unique_ptr<ChannelHighlightBuffer> buffer;
        std::unique_ptr<DaliBallastHighlighter> highlighter;
    };

    void sendRecords();
    void applyDali();
    void releaseAll();
    DaliBus& daliBus(std::int32_t universeId);

    NodeController& m_nodes;
    const PatchCache& m_patch;
    HighlightKeepAliveTimer* m_keepAlive;
    NodeKey m_key;
    bool m_active = false;
    std::vector<std::uint32_t> m_fixtures;
    Lit m_lit;
    HeldLiveRecords m_held;
    std::map<std::int32_t, DaliBus> m_daliBuses;
};
