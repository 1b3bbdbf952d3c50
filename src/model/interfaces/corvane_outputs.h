#pragma once

// CorvaneOutputs: the corvane outputs, one kind of ObjectBase.

#include "archive/object_base.h"
#include "archive/record_code.h"

#include <cstdint>
#include <functional>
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
