/*
 * Turns a text template into an 8-bit bitmap and tells what intensity a grid cell shows at a given
 * point of the scroll. recacheText expands the template and calls relayout, which measures the
 * lines, sizes the bitmap and has render fill it. sample only reads: it maps a cell through
 * motion, alignment and flips to one pixel. recomputeVerticalOffset works from the font, layout,
 * area and line count, so it has to run again when one of these changes.
 */
#include "playback/text_buffer.h"

#include "playback/visual_text_order.h"

#include <algorithm>

namespace {

bool isHorizontalMotion(std::int32_t motion)
{
    return motion == 0 || motion == 1;
}

} // namespace

TextBuffer::Layout TextBuffer::Layout::from(const TextProperties& p)
{
    Layout layout;
    layout.font = static_cast<std::int32_t>(p.fontId);
    layout.motion = p.setting1;
    layout.wrap = p.setting2 == 1;
    layout.alignment = p.setting3;
    layout.orientation = p.setting4;
    layout.flipRows = p.setting5 != 0;
    layout.flipColumns = p.setting6 != 0;
    layout.gap = p.setting7;
    layout.policy = p.setting8;
    layout.fade = p.setting9;
    return layout;
}

void TextBuffer::recacheText(const Expansion& expansion)
{
    QString text;
    for (const DynamicTextPart& part : m_template.parts) {
        if (part.kind == DynamicTextPart::Literal) {
            text += part.text;
        } else if (part.kind == DynamicTextPart::SlotName) {
            // These two names are answered by the clock and never looked up as slots, so a stored
            // value under either name has no effect on the text.
            if (part.text == QLatin1String("time") || part.text == QLatin1String("date")) {
                if (expansion.timeText)
                    text += expansion.timeText(part.text == QLatin1String("date"));
            } else if (expansion.slotValue) {
                QString value;
                // An unknown slot adds nothing; the text around it closes up.
                if (expansion.slotValue(part.text, value))
                    text += value;
            }
        }
    }
    if (m_layout.motion == 0)
        text += QLatin1Char(' ');
    // The comparison uses the text before display ordering, with the space added above. hasBitmap
    // is asked as well, so a buffer that has no bitmap yet, for instance because it had no font,
    // is laid out again even for the same text.
    if (hasBitmap() && text == m_source) {
        m_recachePending = false;
        return;
    }
    m_source = text;
    m_expanded = visualTextOrder(text);
    const std::int32_t lines = m_lineCount;
    relayout();
    // The offset depends on the line count, which relayout has just updated, so this can only come
    // after it.
    if (m_lineCount != lines)
        recomputeVerticalOffset();
    m_recachePending = false;
}

// Walks the text as render does, but only adds up advances. CR LF counts as one break, and n
// breaks give n + 1 widths, so a text ending in a break has an empty last line. m_font must be
// set, which relayout checks first.
TextBuffer::Measure TextBuffer::measure() const
{
    Measure result;
    const BitmapFont& font = *m_font;
    std::int64_t pen = 0;
    std::int64_t trail = 0;
    const qsizetype n = m_expanded.size();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = m_expanded[i].unicode();
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && m_expanded[i + 1] == u'\n')
                ++i;
            result.lineWidths.push_back(pen);
            result.width = std::max(result.width, pen);
            pen = 0;
            trail = 0;
            continue;
        }
        if (c == u'\t')
            c = u' ';
        const BitmapFont::Glyph* glyph = font.findGlyph(c);
        if (!glyph)
            continue; // neither the character nor the fallback has a glyph: nothing drawn
        // A first glyph with a negative xOffset would begin left of column 0, so the line moves
        // right by that amount: with xOffset -2 the pen starts at 2. render makes the same shift.
        if (pen == 0)
            pen = std::max<std::int64_t>(0, -std::int64_t(glyph->xOffset));
        trail = glyph->endCorrection;
        if (glyph->width < -trail)
            trail += glyph->width;
        pen += glyph->advance;
    }
    const std::int64_t last = pen - trail;
    result.lineWidths.push_back(last);
    result.width = std::max(result.width, last);
    result.width = std::clamp<std::int64_t>(result.width, 0, INT32_MAX);
    return result;
}

void TextBuffer::relayout()
{
    // Listeners are called here too, since going from some text to none is also a change of the
    // bitmap.
    if (!m_font || m_expanded.isEmpty()) {
        m_bitmap.clear();
        m_bitmap.shrink_to_fit();
        m_listeners.callAll();
        return;
    }
    const Measure measured = measure();
    m_lineCount = static_cast<std::int32_t>(std::min<std::size_t>(measured.lineWidths.size(), INT32_MAX));
    const std::int64_t lineHeight = std::max<std::int32_t>(m_font->lineHeight, 0);
    m_width = static_cast<std::int32_t>(measured.width);
    m_height = static_cast<std::int32_t>(std::min<std::int64_t>(lineHeight * m_lineCount, INT32_MAX));
    // Computed in 64 bits and checked before anything is allocated.
    const std::uint64_t bytes = std::uint64_t(m_width) * std::uint64_t(m_height);
    // Both factors are at most INT32_MAX, so the product fits in 64 bits. A text 2000 pixels wide
    // and 500 high needs 1000000 bytes and fits; at 600 high it needs 1200000 and gets no bitmap.
    // sample returns 0 for an empty bitmap before it uses m_width or m_height.
    if (bytes > MaxBitmapBytes) {
        m_bitmap.clear();
        m_bitmap.shrink_to_fit();
        return;
    }
    // Clearing first means resize has no old pixels to carry over. With an unchanged size the
    // memory is used again.
    if (m_bitmap.size() != bytes) {
        m_bitmap.clear();
        m_bitmap.shrink_to_fit();
        m_bitmap.resize(static_cast<std::size_t>(bytes));
    }
    // render adds to what is in the cells, so the last text's pixels must be gone before it runs.
    std::fill(m_bitmap.begin(), m_bitmap.end(), std::uint8_t(0));
    render(measured);
    m_listeners.callAll();
}

void TextBuffer::render(const Measure& measured)
{
    const BitmapFont& font = *m_font;
    const std::int64_t lineHeight = std::max<std::int32_t>(font.lineHeight, 0);
    const std::int64_t width = m_width;
    const std::int64_t height = m_height;
    const bool aligned = m_lineCount > 1;
    std::size_t line = 0;
    // Only a text of several lines is aligned inside the bitmap, as a single line fills its width.
    // In a bitmap 20 wide, a centred line of 10 starts at 5 and a right-aligned one at 10.
    auto lineStart = [&](std::size_t l) -> std::int64_t {
        if (!aligned || l >= measured.lineWidths.size())
            return 0;
        const std::int64_t lineWidth = measured.lineWidths[l];
        if (m_layout.alignment == 2)
            return width - lineWidth;
        if (m_layout.alignment == 1)
            return (width - lineWidth) / 2;
        return 0;
    };
    std::int64_t pen = lineStart(0);
    bool first = true;
    const qsizetype n = m_expanded.size();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = m_expanded[i].unicode();
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && m_expanded[i + 1] == u'\n')
                ++i;
            ++line;
            pen = lineStart(line);
            first = true;
            continue;
        }
        if (c == u'\t')
            c = u' ';
        const BitmapFont::Glyph* glyph = font.findGlyph(c);
        if (!glyph)
            continue;
        if (first && glyph->xOffset < 0)
            pen -= glyph->xOffset;
        first = false;
        const std::int64_t left = pen + glyph->xOffset;
        const std::int64_t top = std::int64_t(line) * lineHeight;
        const std::size_t maskBits = glyph->pixelMask.size();
        std::size_t value = 0;
        for (std::int64_t gy = 0; gy < lineHeight; ++gy) {
            for (std::int64_t gx = 0; gx < glyph->width; ++gx) {
                const std::size_t bit = static_cast<std::size_t>(gy * glyph->width + gx);
                if (bit >= maskBits || !glyph->pixelMask.test(bit))
                    continue;
                if (value >= glyph->pixelValues.size())
                    break;
                // pixelValues has entries for set mask bits only, taken in order. The value is
                // therefore consumed before the clipping test; skipping it for a clipped pixel
                // would give the following pixels the wrong values.
                const std::uint8_t v = glyph->pixelValues[value++];
                const std::int64_t x = left + gx;
                const std::int64_t y = top + gy;
                if (x < 0 || x >= width || y < 0 || y >= height)
                    continue;
                std::uint8_t& cell = m_bitmap[static_cast<std::size_t>(y * width + x)];
                // Overlapping glyphs add up and stop at 255: 200 and 100 give 255 instead of
                // wrapping round to 44.
                cell = static_cast<std::uint8_t>(std::min(255, cell + v));
            }
        }
        pen += glyph->advance;
    }
}

void TextBuffer::recomputeVerticalOffset()
{
    const bool rotated = m_layout.orientation == 1;
    const std::int32_t motion = m_layout.motion;
    // The offset applies where the text does not scroll across its lines. For rotated text these
    // are motions 2 and 3, because sample turns them into 0 and 1.
    const bool acrossLines = rotated ? (motion == 2 || motion == 3 || motion >= 4)
                                     : (motion == 0 || motion == 1 || motion >= 4);
    if (!acrossLines || !m_font) {
        m_verticalOffset = 0;
        return;
    }
    const std::int64_t lineHeight = m_font->lineHeight;
    const std::int64_t extent = rotated ? m_areaWidth : m_areaHeight;
    std::int64_t offset;
    // With gap 2, a font offset of 6, one line of height 8 and an extent of 16 this gives 2 + 6 +
    // 0 - 16 = -8: cell row 8 reads bitmap row 0 and the rows before it stay blank.
    if (!m_layout.flipRows)
        offset = std::int64_t(m_layout.gap) + m_font->verticalOffset + (std::int64_t(m_lineCount) - 1) * lineHeight - extent;
    else
        offset = lineHeight - m_layout.gap - m_font->verticalOffset;
    m_verticalOffset = static_cast<std::int32_t>(std::clamp<std::int64_t>(offset, INT32_MIN, INT32_MAX));
}

std::int32_t TextBuffer::sample(std::uint32_t position, std::uint8_t passCount, std::uint16_t x, std::uint16_t y) const
{
    if (m_bitmap.empty())
        return 0;
    const bool rotated = m_layout.orientation == 1;
    std::int64_t cx = x;
    std::int64_t cy = y;
    std::int64_t w = m_areaWidth;
    std::int64_t h = m_areaHeight;
    std::int32_t motion = m_layout.motion;
    if (rotated) {
        cx = std::int64_t(m_areaHeight) - y;
        cy = x;
        std::swap(w, h);
        // Rotated text scrolls along the other axis, so motion 2 becomes 0 and moves cx, while 0
        // becomes 3 and moves cy. Values from 4 up stand still and need no mapping.
        static const std::int32_t remap[4] = {3, 2, 0, 1};
        if (motion >= 0 && motion < 4)
            motion = remap[motion];
    }
    const std::int64_t T = m_width;
    const std::int64_t H = m_height;
    const std::int64_t p = position;
    const std::int64_t n = passCount;
    const bool wrap = m_layout.wrap;
    // Forwards: the text enters at the far edge and leaves at the near one.
    auto forwards = [&](std::int64_t c, std::int64_t extent, std::int64_t size) {
        // One pass covers extent + size, so the text starts and ends out of view. With extent 10
        // and size 20, position 0 gives c - 10, 32768 gives c + 5 and 65536 gives c + 20. When
        // wrapping, whole passes are added, so the scroll runs on without a jump.
        c = c - extent + (((wrap ? n * 65536 + p : p) * (extent + size)) >> 16);
        // Negative values stay blank until the text has first come in; after that it repeats, so
        // 45 with size 20 reads column 5.
        if (wrap && c >= 0 && size > 0)
            c %= size;
        return c;
    };
    auto backwards = [&](std::int64_t c, std::int64_t extent, std::int64_t size) {
        c = c - extent + (((65536 - p) * (extent + size)) >> 16);
        if (wrap) {
            c -= (extent + size) * n;
            if (c < 0)
                c = size - ((-c - 1) % (size + 1));
        }
        return c;
    };
    // Shifts by the difference between text and area width. A centred text of 10 in an area of 20
    // adds -5, so cells 5 to 14 show it.
    auto align = [&]() {
        if (m_layout.alignment == 2)
            cx += T - w;
        else if (m_layout.alignment == 1)
            cx += (T - w) / 2;
    };
    switch (motion) {
    case 0:
        cx = forwards(cx, w, T);
        cy += m_verticalOffset;
        break;
    case 1:
        cx = backwards(cx, w, T);
        cy += m_verticalOffset;
        break;
    case 2:
        cy = backwards(cy, h, H);
        align();
        break;
    case 3:
        cy = forwards(cy, h, H);
        align();
        break;
    default:
        align();
        cy += m_verticalOffset;
        break;
    }
    // pixel does no bounds check, so this test is what keeps the read inside the bitmap. It also
    // gives the blank space around the text.
    if (cx < 0 || cx >= T || cy < 0 || cy >= H)
        return 0;
    const std::int64_t column = m_layout.flipColumns ? T - 1 - cx : cx;
    const std::int64_t row = m_layout.flipRows ? H - 1 - cy : cy;
    // The factor is 2^32 / 255 rounded up, so 255 comes out as exactly 65536; rounded down it
    // would give 65535.
    std::int64_t result = (std::int64_t(pixel(static_cast<std::int32_t>(column), static_cast<std::int32_t>(row))) * 16843010) >> 16;

    // Soft edges of scrolling text, by the motion as the element gave it.
    const std::int64_t fade = m_layout.fade;
    if (m_layout.motion >= 0 && m_layout.motion <= 3 && fade > 0) {
        const bool horizontal = isHorizontalMotion(m_layout.motion);
        const std::int64_t u = horizontal ? x : y;
        const std::int64_t a = horizontal ? m_areaWidth : m_areaHeight;
        // Each half of the area fades towards its own edge. With fade 4, the outermost cell keeps
        // 1/5 of its intensity, the next 2/5, and the fifth cell is at full strength.
        if (u < a / 2) {
            if (u < fade)
                result = result * (u + 1) / (fade + 1);
        } else if (a - u <= fade) {
            result = result * (a - u) / (fade + 1);
        }
    }
    return static_cast<std::int32_t>(result);
}
