#pragma once

// A saved view state: how an editor or panel was left, so that a reopened
// project shows the same tabs, zooms and filters (see view_state_ids.h).

#include "archive/object_base.h"

#include <cstdint>
#include <utility>
#include <vector>

// The colours of the colour palettes (0xAARRGGBB). Object 0.
class ColourDataState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(259)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<ColourDataState>(*this); }

    // A new project's palette: the twelve fully saturated, full-value hues
    // from hue 0 in twelfths of the circle, then white.
    static std::vector<std::uint32_t> defaultPaletteColours();

    const std::vector<std::uint32_t>& getStoredColours() const { return m_storedColours; }
    void setStoredColours(std::vector<std::uint32_t> colours) { m_storedColours = std::move(colours); }
    const std::vector<std::uint32_t>& getPaletteColours() const { return m_paletteColours; }
    void setPaletteColours(std::vector<std::uint32_t> colours) { m_paletteColours = std::move(colours); }

    // Two growable arrays of uint32.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;

private:
    std::vector<std::uint32_t> m_storedColours;
    std::vector<std::uint32_t> m_paletteColours;
};
