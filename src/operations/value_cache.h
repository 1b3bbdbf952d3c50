#pragma once

// The values a set of looks give each function of every fixture element of a
// DMX fixture, as the live parameter editor keeps them. Project operations use
// it on its own to carry stored looks over to changed fixture models: build
// the cache over the project as the running edit sees it, then for each look
// load it (converting to the new models), write the cache back into it and
// reset the values for the next one.

#include "operations/element_values.h"

#include <cstdint>
#include <map>

class Look;

class ValueCache
{
public:
    // Empties the cache and makes one entry per element of every DMX fixture
    // of the edit's view, with a fresh value per function its model element has.
    void build();
    // Fills the values from the look's value elements. With `convert`, each
    // value is carried from the fixture's committed model to the model the
    // edit gives it; a value that cannot be carried becomes fresh.
    void loadLook(const Look& look, bool convert);
    // Clears the look and appends a value element for every set value, in
    // element, then function order. Fade time, skew and DALI content are the
    // caller's to put back.
    void fillLook(Look& look) const;
    // Every value fresh again; the entries stay.
    void resetValues();
    // No entries.
    void clear();

    const std::map<std::uint32_t, ElementValues>& elements() const { return m_elements; }
    std::uint32_t setCount() const { return m_setCount; }

private:
    std::uint32_t m_setCount = 0;
    std::uint32_t m_valueCount = 0;
    std::map<std::uint32_t, ElementValues> m_elements; // by fixture element id
};
