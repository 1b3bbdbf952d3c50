#pragma once

// How a trigger, condition or action payload holds the record of its type:
// one small record per kind in a variant, reached through a visitor. Changing
// the type keeps what the user entered: the record a type had before comes
// back when the type returns, and the fields two kinds share by meaning (a
// timeline, a device, a DALI interface) move over to the new record.

#include <algorithm>
#include <array>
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

// The variant index of record kind R.
template <class Record, class R>
constexpr std::size_t kindOf = [] {
    std::size_t found = std::variant_size_v<Record>;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((std::is_same_v<R, std::variant_alternative_t<I, Record>> ? (found = I, 0) : 0), ...);
    }(std::make_index_sequence<std::variant_size_v<Record>>());
    return found;
}();

// A fresh record of the kind with that variant index.
template <class Record>
Record freshRecord(std::size_t index)
{
    static constexpr auto makers = []<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<Record (*)(), sizeof...(I)>{+[]() -> Record { return Record(std::in_place_index<I>); }...};
    }(std::make_index_sequence<std::variant_size_v<Record>>());
    return makers[index]();
}

} // namespace TriggerFields

// `IoRecord` is the kind that carries an IO module's own payload
// (`ioModuleData`): that payload belongs to its type alone.
template <class Record, class Carried, class IoRecord>
class TriggerRecordHolder
{
    using IoPayload = std::remove_pointer_t<decltype(std::declval<IoRecord&>().ioModuleData.get())>;

public:
    const Record& get() const { return m_record; }
    Record& get() { return m_record; }

    // The current record as kind R; null for a record of another kind.
    template <class R>
    const R* as() const
    {
        return std::get_if<R>(&m_record);
    }
    template <class R>
    R* as()
    {
        return std::get_if<R>(&m_record);
    }
    // Calls the visitor with the current record.
    template <class Visitor>
    decltype(auto) visit(Visitor&& visitor) const
    {
        return std::visit(std::forward<Visitor>(visitor), m_record);
    }
    template <class Visitor>
    decltype(auto) visit(Visitor&& visitor)
    {
        return std::visit(std::forward<Visitor>(visitor), m_record);
    }

    // The IO module's payload; null for a record of another kind.
    const IoPayload* getIoModuleData() const
    {
        const IoRecord* record = as<IoRecord>();
        return record ? record->ioModuleData.get() : nullptr;
    }
    IoPayload* editIoModuleData()
    {
        IoRecord* record = as<IoRecord>();
        return record ? record->ioModuleData.get() : nullptr;
    }

    // Sets `type` to `newType` and makes the record `freshOf(newType)` gives
    // for it current (see `switchTo`); nothing happens for the current type.
    // Leaving `ioModuleType` drops the IO module's payload.
    template <class Type, class FreshOf>
    void changeType(Type& type, Type newType, Type ioModuleType, FreshOf freshOf)
    {
        if (newType == type)
            return;
        const bool keepCurrent = type != ioModuleType;
        type = newType;
        switchTo(freshOf(newType), keepCurrent);
    }

    // Makes the kind of `fresh` current, unless it is already: the record
    // that kind held before, else `fresh`, with the latest values of the
    // shared fields it has. The current record is kept for a later return unless
    // `keepCurrent` is false.
    void switchTo(Record fresh, bool keepCurrent)
    {
        if (fresh.index() == m_record.index())
            return;
        std::visit([&](const auto& record) { m_shared.collect(record); }, m_record);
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
        std::visit([&](auto& record) { m_shared.restore(record); }, m_record);
    }

    // A loaded payload starts afresh: nothing of earlier kinds is kept.
    void reset(Record fresh)
    {
        m_record = std::move(fresh);
        m_parked.clear();
        m_shared = Carried();
    }

    // Only the current record takes part.
    bool operator==(const TriggerRecordHolder& other) const { return m_record == other.m_record; }

private:
    Record m_record;
    std::vector<Record> m_parked;
    // The latest value of each shared field any record held.
    Carried m_shared;
};
