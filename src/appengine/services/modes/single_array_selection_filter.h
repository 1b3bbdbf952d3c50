#pragma once

// While one kind of object is painted only that kind can be selected.

#include "appengine/services/selection_filter.h"

class SingleArraySelectionFilter : public SelectionFilter
{
public:
    explicit SingleArraySelectionFilter(std::uint32_t arrayId) : m_arrayId(arrayId) {}
    bool acceptsObject(std::uint32_t arrayId, std::uint32_t) const override { return arrayId == m_arrayId; }
    bool acceptsObjects(std::uint32_t arrayId, const Pellin::Bitvector&) const override
    {
        return arrayId == m_arrayId;
    }

private:
    std::uint32_t m_arrayId;
};
