#pragma once

// The rendered text of one text element of a timeline: its template of
// literal pieces and text-slot references, the text they expand to in
// display order, and an 8-bit intensity bitmap of that text laid out with a
// bitmap font. The text play elements sample the bitmap cell by cell as the
// text scrolls across (or stands in) the fixture grid. The bitmap never
// exceeds MaxBitmapBytes, whatever the text.

#include "model/programming/bitmap_font.h"
#include "model/programming/dynamic_text.h"
#include "model/programming/text_properties.h"
#include "scheduling/util/listener_registry.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TextBuffer
{
public:
    static constexpr std::uint64_t MaxBitmapBytes = 1048576;

    // How the text is drawn and moves.
    struct Layout
    {
        std::int32_t font = -1;
        std::int32_t motion = 0; // 0 right-to-left, 1 left-to-right, 2 down, 3 up, 4+ standing
        bool wrap = false;
        std::int32_t alignment = 0; // 0 left, 1 centre, 2 right
        std::int32_t orientation = 0; // 1: along the area's vertical axis
        bool flipRows = false;
        bool flipColumns = false;
        std::int32_t gap = 0;
        std::int32_t policy = 0; // 0 render at once, 1 mark pending, 2 never on slot changes
        std::uint16_t fade = 4;

        static Layout from(const TextProperties& properties);
        bool operator==(const Layout&) const = default;
    };

    // What a re-render reads of the generator: slot values and the current
    // time and date in the project's formats.
    struct Expansion
    {
        std::function<bool(const QString& name, QString& value)> slotValue;
        std::function<QString(bool date)> timeText;
    };

    TextBuffer() = default;

    const DynamicText& getTemplate() const { return m_template; }
    void setTemplate(const DynamicText& text) { m_template = text; }
    const Layout& getLayout() const { return m_layout; }
    void setLayout(const Layout& layout) { m_layout = layout; }
    void setFont(std::shared_ptr<const BitmapFont> font) { m_font = std::move(font); }
    bool hasFont() const { return m_font != nullptr; }
    void setAreaSize(std::uint16_t width, std::uint16_t height)
    {
        m_areaWidth = width;
        m_areaHeight = height;
    }
    std::uint16_t getAreaWidth() const { return m_areaWidth; }
    std::uint16_t getAreaHeight() const { return m_areaHeight; }

    // Expands the template, orders it for display and re-renders when the
    // text changed.
    void recacheText(const Expansion& expansion);
    // Measures and renders the expanded text again.
    void relayout();
    void recomputeVerticalOffset();

    bool isRecachePending() const { return m_recachePending; }
    void setRecachePending() { m_recachePending = true; }

    // The intensity at a cell of the area (16.16, 255 -> 65536).
    std::int32_t sample(std::uint32_t position, std::uint8_t passCount, std::uint16_t x, std::uint16_t y) const;

    const QString& getExpandedText() const { return m_expanded; }
    std::int32_t getWidth() const { return m_width; }
    std::int32_t getHeight() const { return m_height; }
    std::int32_t getLineCount() const { return m_lineCount; }
    std::int32_t getVerticalOffset() const { return m_verticalOffset; }
    bool hasBitmap() const { return !m_bitmap.empty(); }
    std::uint8_t pixel(std::int32_t x, std::int32_t y) const
    {
        return m_bitmap[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
    }

    ListenerRegistry& listeners() { return m_listeners; }

private:
    struct Measure
    {
        std::vector<std::int64_t> lineWidths;
        std::int64_t width = 0;
    };
    Measure measure() const;
    void render(const Measure& measure);

    DynamicText m_template;
    Layout m_layout;
    std::shared_ptr<const BitmapFont> m_font;
    QString m_source; // the expanded text before ordering
    QString m_expanded;
    bool m_recachePending = false;
    std::vector<std::uint8_t> m_bitmap;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::int32_t m_verticalOffset = 0;
    std::int32_t m_lineCount = 1;
    std::uint16_t m_areaWidth = 0;
    std::uint16_t m_areaHeight = 0;
    ListenerRegistry m_listeners;
};
