#pragma once

// The objects of the partner building-control integration: which project
// objects the sixteen outputs drive, and the scene numbers of project objects.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <utility>
#include <vector>

class CorvaneOutputs : public Archive::ObjectBase
{
public:
    static constexpr std::uint8_t OutputCount = 16;

    // A project object driven by an output: its kind (0: none) and id.
    class Target
    {
    public:
        ARCHIVE_RECORD_CODE(Target, 651)

        // uint8 kind, uint32 id.
        void load(Archive::InStream& in);
        void save(Archive::OutStream& out) const;

        bool operator==(const Target&) const = default;
        auto operator<=>(const Target&) const = default;

        std::uint8_t targetKind = 0;
        std::int32_t targetId = -1;
    };

    struct Entry
    {
        std::uint8_t output = 0;
        Target target;

        bool operator==(const Entry&) const = default;
    };

    ARCHIVE_TYPE_CODE(650)

    // Archives up to 600 hold one target per output in a fixed array; later
    // ones the entries. A load keeps the entries sorted and each target once.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Moves the target to the output (0..15); a target of kind 0 or an output
    // beyond 15 changes nothing.
    void assignOutput(std::uint8_t output, const Target& target);
    void removeTarget(const Target& target);
    void removeTargetsIf(const std::function<bool(const Target&)>& predicate);
    std::span<const Entry> entriesOfOutput(std::uint8_t output) const;
    std::size_t targetCount(std::uint8_t output) const;
    std::pair<std::uint8_t, bool> outputOf(const Target& target) const;
    // The target's place among the entries of that output; (0, false) when
    // the target has no entry of that output.
    std::pair<std::size_t, bool> indexInOutput(const Target& target, std::uint8_t output) const;
    bool anyTarget(const std::function<bool(const Target&)>& predicate) const;
    void clear() { m_entries.clear(); }

    // Sorted by output, then target.
    const std::vector<Entry>& getEntries() const { return m_entries; }

private:
    void normalise();

    std::vector<Entry> m_entries;
};

class CorvaneScenes : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(655)

    // Stands for "no scene number"; never stored.
    static constexpr std::uint8_t NoScene = 16;

    // Map of uint32 object id to uint8 scene number.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    std::uint8_t sceneNumber(std::uint32_t objectId) const;
    // NoScene removes the ids; a number above it changes nothing.
    void assignSceneNumber(const Pellin::Bitvector& ids, std::uint8_t number);
    // The first entry, in id order, whose id is in the set.
    std::pair<std::map<std::uint32_t, std::uint8_t>::const_iterator, bool>
    firstInSet(const Pellin::Bitvector& ids) const;

    const std::map<std::uint32_t, std::uint8_t>& getSceneNumbers() const { return m_sceneNumbers; }

private:
    std::map<std::uint32_t, std::uint8_t> m_sceneNumbers;
};
