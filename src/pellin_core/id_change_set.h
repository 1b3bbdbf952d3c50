#pragma once

// The changes of a selection batch: per archive array, the id set of the
// objects that changed. Travels by value in signals; receivers look only at
// the arrays they care about.

#include "pellin_core/id_set.h"

#include <QMetaType>

#include <cstdint>
#include <functional>
#include <map>

class IdChangeSet
{
public:
    class Visitor
    {
    public:
        virtual ~Visitor() = default;
        // True to be shown the ids of the array.
        virtual bool accept(std::uint32_t arrayId) = 0;
        virtual void visit(std::uint32_t arrayId, std::uint32_t objectId) = 0;
    };

    bool containsArray(std::uint32_t arrayId) const { return m_sets.count(arrayId) != 0; }
    bool isEmpty() const { return m_sets.empty(); }
    // Arrays in ascending order, ids of each in ascending order.
    void visit(Visitor& visitor) const;
    // Calls the function with the array's set; nothing when the array has none.
    void forArray(std::uint32_t arrayId, const std::function<void(const Pellin::Bitvector&)>& function) const;

    // The entry of the array, created empty when missing.
    Pellin::Bitvector& entry(std::uint32_t arrayId) { return m_sets[arrayId]; }
    const std::map<std::uint32_t, Pellin::Bitvector>& sets() const { return m_sets; }
    void erase(std::uint32_t arrayId) { m_sets.erase(arrayId); }

    bool operator==(const IdChangeSet& other) const { return m_sets == other.m_sets; }

private:
    std::map<std::uint32_t, Pellin::Bitvector> m_sets;
};

Q_DECLARE_METATYPE(IdChangeSet)
