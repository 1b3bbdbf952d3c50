#pragma once

// How a trigger, condition or action payload holds the record of its type:
// one small record per kind in a variant, reached through a visitor. Changing
// the type keeps what the user entered: the record a type had before comes
// back when the type returns, and the fields two kinds share by meaning (a
// timeline, a device, a DALI interface) move over to the new record.

#include <algorithm>
#include <bitset>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace TriggerFields {

// The shared fields of a family of records, each a small struct that records
// of several kinds derive from; `held` marks those taken from a record.
template <class... Fields>
struct Carried : Fields...
{
    std::bitset<sizeof...(Fields)> held;

    template <class Record>
    void collect(const Record& record)
    {
        std::size_t i = 0;
        (
            [&] {
                if constexpr (std::is_base_of_v<Fields, Record>) {
                    static_cast<Fields&>(*this) = static_cast<const Fields&>(record);
                    held.set(i);
                }
                ++i;
            }(),
            ...);
    }

    template <class Record>
    void restore(Record& record) const
    {
        std::size_t i = 0;
        (
            [&] {
                if constexpr (std::is_base_of_v<Fields, Record>) {
                    if (held.test(i))
                        static_cast<Fields&>(record) = static_cast<const Fields&>(*this);
                }
                ++i;
            }(),
            ...);
    }
};

} // namespace TriggerFields

template <class Record, class Carried>
class TriggerRecordHolder
{
public:
    const Record& get() const { return m_record; }
    Record& get() { return m_record; }

    // Makes the kind of `fresh` current, unless it is already: the record
    // that kind held before, else `fresh`, with the shared fields of the
    // current record. The current record is kept for a later return unless
    // `keepCurrent` is false.
    void switchTo(Record fresh, bool keepCurrent)
    {
        if (fresh.index() == m_record.index())
            return;
        Carried shared;
        std::visit([&](const auto& record) { shared.collect(record); }, m_record);
        const auto parked = std::find_if(m_parked.begin(), m_parked.end(),
                                         [&](const Record& r) { return r.index() == fresh.index(); });
        Record next = std::move(fresh);
        if (parked != m_parked.end()) {
            next = std::move(*parked);
            m_parked.erase(parked);
        }
        if (keepCurrent)
            m_parked.push_back(std::move(m_record));
        m_record = std::move(next);
        std::visit([&](auto& record) { shared.restore(record); }, m_record);
    }

    // A loaded payload starts afresh: nothing of earlier kinds is kept.
    void reset(Record fresh)
    {
        m_record = std::move(fresh);
        m_parked.clear();
    }

    // Only the current record takes part.
    bool operator==(const TriggerRecordHolder& other) const { return m_record == other.m_record; }

private:
    Record m_record;
    std::vector<Record> m_parked;
};
