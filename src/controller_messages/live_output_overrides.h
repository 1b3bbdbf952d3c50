#pragma once

// What a controller does with the live-output messages it receives, as the
// desktop relies on it: each record overrides the channels of its mask on
// its universe for the project named in the message (its output kind and the
// header in front of its values, whatever levels it carries). The override
// ends with a record of that universe whose mask is empty (a record of no
// kind of output holds nothing), with the end
// message of the project, or by itself once no record of the universe arrived
// for HoldMs: a desktop that died or lost the network leaves no universe
// dark. The desktop re-sends every held record at least every KeepAliveMs,
// well inside the hold. Fake controllers in the tests keep their overrides
// with this class.

#include <QByteArray>
#include <QUuid>

#include <cstddef>
#include <cstdint>
#include <map>

class NetMessageView;

class LiveOutputOverrides
{
public:
    static constexpr std::int64_t KeepAliveMs = 500;
    static constexpr std::int64_t HoldMs = 2000;

    // The controller runs `project`: messages of any other project are
    // ignored.
    explicit LiveOutputOverrides(const QUuid& project = {}) : m_project(project) {}
    void setProject(const QUuid& project);

    // A LIVE_OUTPUT message received at `nowMs`; false when it is not one, or
    // names another project.
    bool take(const NetMessageView& message, std::int64_t nowMs);
    // The universes whose override still holds at `nowMs`.
    std::size_t heldCount(std::int64_t nowMs) const;
    // Whether the universe of `record` (its first 75 bytes name it) is held.
    bool isHeld(const QByteArray& record, std::int64_t nowMs) const;
    // Drops the overrides whose hold ran out.
    void expire(std::int64_t nowMs);

    // Whether a record's kind is a kind of output at all (DALI and the
    // kinds without levels are; 0xFFFF, a desktop's "none", is not).
    static bool isOutputKind(std::uint16_t kind);

    // The bytes of a 587-byte record that name its universe: the kind and
    // its header (a kind without values: the 9 header bytes a KiNET one has).
    static QByteArray universeKey(const std::uint8_t* record);

private:
    struct Held
    {
        std::int64_t lastMs = 0;
    };

    QUuid m_project;
    std::map<QByteArray, Held> m_held;
};
