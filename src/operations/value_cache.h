#pragma once

// The values a set of looks give each function of every fixture element of a
// DMX fixture, as the live parameter editor keeps them. Project operations use
// it on its own to carry stored looks over to changed fixture models: build
// the cache over the project as the running edit sees it, then for each look
// load it (converting to the new models), write the cache back into it and
// reset the values for the next one.

#include "operations/element_values.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class Look;

class ValueCache
{
public:
    // Told of each step of a load, for a holder that keeps state beside the
    // values (the live parameter editor's paired ranges and colour flags).
    class LoadObserver
    {
    public:
        virtual ~LoadObserver() = default;
        // Before the element's values are walked.
        virtual void elementStarted(std::uint32_t elementId, ElementValues& values) = 0;
        // The value was read from a look element (`fromLook`) or became
        // fresh; `before` is what it held until then.
        virtual void valueLoaded(std::uint32_t elementId, std::uint32_t functionId, const FunctionValue& before,
                                 const FunctionValue& after, bool fromLook) = 0;
    };

    // Empties the cache and makes one entry per element of every DMX fixture
    // of the edit's view, with a fresh value per function its model element has.
    void build();
    // Fills the values from the look's value elements. With `convert`, each
    // value is carried from the fixture's committed model to the model the
    // edit gives it; a value that cannot be carried becomes fresh.
    // Look elements naming a function the element's entry lacks are passed
    // over, reported once per element, and the element's later functions
    // still load.
    void loadLook(const Look& look, bool convert, LoadObserver* observer = nullptr);
    // Clears the look and appends a value element for every set value, in
    // element, then function order. Fade time, skew and DALI content are the
    // caller's to put back.
    void fillLook(Look& look) const;
    // Every value fresh again; the entries stay.
    void resetValues();
    // No entries.
    void clear();

    const std::map<std::uint32_t, ElementValues>& elements() const { return m_elements; }
    std::map<std::uint32_t, ElementValues>& elements() { return m_elements; }
    // Null for an element the cache does not hold.
    ElementValues* find(std::uint32_t elementId);
    const ElementValues* find(std::uint32_t elementId) const;
    // The entries of the elements whose bits are set, in ascending order,
    // found by one walk beside the bits instead of a lookup apiece (an edit
    // over every selected element runs at each step of a drag). False when
    // the cache lacks one of them; `out` then holds the others.
    bool findEach(const Pellin::Bitvector& elementIds, std::vector<std::pair<std::uint32_t, ElementValues*>>& out);
    std::uint32_t setCount() const { return m_setCount; }
    // One more value became set outside a load.
    void countSet() { ++m_setCount; }

private:
    std::uint32_t m_setCount = 0;
    std::uint32_t m_valueCount = 0;
    std::map<std::uint32_t, ElementValues> m_elements; // by fixture element id
};
