/*
 * Turns a pixel list into a column layout and writes colours into a file's payload through
 * precomputed byte tables. open() runs layout(), which gives the usable elements of each pixel
 * their columns and tables, then asks the registry for the file and keeps a pointer to its
 * payload. The write calls work out a byte position from frame, frame width and first column, and
 * do nothing while that pointer is null. finish() and abandon() both clear it before they deal
 * with the file. Ranges and tables outlive a layout, so laying out again reuses them.
 */
#include "programming/frame_array_writer.h"

#include "model/core/pixel_matrix.h"
#include "model/programming/fixture_element_cache.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/param_range.h"
#include "model/programming/parameter.h"
#include "playback/mapped_file.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

namespace {

// An 8-bit component as a level (255 gives 0x10000), through the range; the
// DMX value's low byte.
std::uint8_t toChannel(std::uint8_t value, std::uint16_t low, std::uint16_t high, bool inverted)
{
    // The product is at most 16711680, so 32 bits hold it; the division truncates, and 128 becomes
    // 32896.
    const std::uint32_t level = std::uint32_t(value) * 65536u / 255u;
    return static_cast<std::uint8_t>(ParamRange::toDmx(level, low, high, inverted));
}

} // namespace

// A cell without elements still gets its entry, because the position in this list is the pixel
// index that the write calls take.
MatrixPixels matrixPixels(const PixelMatrix& matrix)
{
    MatrixPixels pixels;
    pixels.reserve(matrix.getInsideCells().size());
    for (const auto& [cell, pairs] : matrix.getInsideCells()) {
        MatrixPixel pixel;
        pixel.x = cell.x();
        pixel.y = cell.y();
        pixel.elements.reserve(pairs.size());
        for (const auto& pair : pairs)
            pixel.elements.push_back(pair.second);
        pixels.push_back(std::move(pixel));
    }
    return pixels;
}

FrameArrayWriter::ModelLookup FrameArrayWriter::archiveLookup()
{
    // The lookup is a copyable std::function, so its copies share this one cache. Each call moves
    // the cache on to another element; layout() reads what it needs from a model before it asks
    // for the next.
    auto cache = std::make_shared<FixtureElementCache>();
    return [cache](std::uint32_t elementId) -> const FixtureModelElement* {
        cache->setElement(elementId);
        return cache->getModelElement();
    };
}

FrameArrayWriter::FrameArrayWriter(FrameArrayRegistry& registry)
    : m_lookup(archiveLookup())
    , m_registry(registry)
{
}

FrameArrayWriter::FrameArrayWriter(ModelLookup lookup, FrameArrayRegistry& registry)
    : m_lookup(std::move(lookup))
    , m_registry(registry)
{
}

FrameArrayWriter::~FrameArrayWriter()
{
    // After finish() the handle is empty and this does nothing to the file.
    abandon();
}

// Columns are numbered pixel by pixel, so those of one pixel are adjacent and firstColumn with the
// element count describes them all. The records point into m_ranges, and the ranges into m_tables;
// both are std::map, whose nodes stay put when more are inserted.
void FrameArrayWriter::layout(const MatrixPixels& pixels)
{
    m_pixels.assign(pixels.size(), PixelColumns());
    m_columnCount = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        PixelColumns& record = m_pixels[i];
        for (const std::uint32_t element : pixels[i].elements) {
            auto found = m_ranges.find(element);
            if (found == m_ranges.end()) {
                // An element refused once is remembered, so it is not looked up again for each
                // pixel that holds it.
                if (m_withoutColumn.count(element))
                    continue;
                const FixtureModelElement* model = m_lookup ? m_lookup(element) : nullptr;
                Ranges ranges;
                bool usable = model
                              && (model->flags & (FixtureModelElement::CmyMixing | FixtureModelElement::DimmableColour));
                // Parameters 1, 2 and 3 supply the red, green and blue tables in that order, each
                // from the first range of the parameter.
                for (int c = 0; usable && c < 3; ++c) {
                    // A colour-mixing element lacking a colour function has no
                    // range to write through: it gets no column.
                    const Parameter* parameter = model->findParameter(static_cast<std::uint32_t>(c + 1));
                    if (!parameter || parameter->ranges.empty()) {
                        usable = false;
                        break;
                    }
                    const ParamRange& range = parameter->ranges.front();
                    // The inverted flag is bit 0, high starts at bit 1 and low at bit 17, so
                    // 16-bit ends cannot overlap. A range of 0 to 255 gives 510, or 511 when
                    // inverted. Equal ranges thus find the same table, and findSharedTables() can
                    // compare addresses instead of contents.
                    const std::uint64_t key = (std::uint64_t(range.low) << 17) | (std::uint64_t(range.high) << 1)
                                              | (range.isInverted() ? 1u : 0u);
                    auto table = m_tables.find(key);
                    if (table == m_tables.end()) {
                        Table made;
                        for (std::uint32_t v = 0; v < 256; ++v)
                            made[v] = toChannel(static_cast<std::uint8_t>(v), range.low, range.high,
                                                range.isInverted());
                        table = m_tables.emplace(key, made).first;
                    }
                    ranges.tables[c] = &table->second;
                }
                if (!usable) {
                    m_withoutColumn.insert(element);
                    continue;
                }
                found = m_ranges.emplace(element, ranges).first;
            }
            // An element listed twice in one pixel gets one column; listed in two pixels, it gets
            // a column in each.
            if (std::find(record.elements.begin(), record.elements.end(), element) != record.elements.end())
                continue;
            if (record.elements.empty())
                record.firstColumn = m_columnCount;
            // No layout wider than a frame can be.
            if (m_columnCount >= (UINT32_MAX / 3))
                continue;
            // The count can reach 1431655765, and three bytes for each column then make
            // 4294967295, the largest width that frameWidth() can return in 32 bits.
            ++m_columnCount;
            record.elements.push_back(element);
            record.ranges.push_back(&found->second);
        }
    }
    findSharedTables();
}

// Decides whether writeInvertedRun() may treat a run of pixels as one block. The members are reset
// first and set after every pixel has passed, so an early return leaves the general path in force.
void FrameArrayWriter::findSharedTables()
{
    for (const Table*& table : m_sharedTables)
        table = nullptr;
    m_identity = false;
    if (m_pixels.empty() || m_pixels.front().ranges.size() != 1)
        return;
    const Ranges& first = *m_pixels.front().ranges.front();
    for (std::size_t j = 0; j < m_pixels.size(); ++j) {
        const PixelColumns& record = m_pixels[j];
        // Pixel j must own exactly column j, so that its bytes start at 3 * j within the frame.
        if (record.ranges.size() != 1 || record.firstColumn != j)
            return;
        for (int c = 0; c < 3; ++c) {
            if (record.ranges.front()->tables[c] != first.tables[c])
                return;
        }
    }
    // Red, green and blue may have different tables here; the identity needs all three to return
    // each byte as it came.
    bool identity = true;
    for (int c = 0; c < 3; ++c) {
        m_sharedTables[c] = first.tables[c];
        for (std::uint32_t v = 0; v < 256; ++v)
            identity = identity && (*first.tables[c])[v] == v;
    }
    m_identity = identity;
}

int FrameArrayWriter::open(std::uint32_t frameArrayId, const QString& folder, const QUuid& uuid,
                           const MatrixPixels& pixels, std::uint32_t frameCount)
{
    // Refused before layout() runs, so the columns of the file being written do not shift under
    // it.
    if (m_file)
        return -1;
    layout(pixels);
    const std::uint64_t width = frameWidth();
    std::uint64_t frames = std::min<std::uint64_t>(frameCount, MaxFrames);
    // Whole frames that fit behind the header, by truncating division. A layout without columns
    // has width 0 and must not reach the division.
    if (width > 0)
        frames = std::min<std::uint64_t>(frames, (MappedFile::MaxFileSize - MappedFile::HeaderSize) / width);
    m_frameCount = static_cast<std::uint32_t>(frames);
    m_frameArrayId = frameArrayId;
    FrameArrayRegistry::Handle handle;
    const int result = m_registry.prepareFrameArrayFile(frameArrayId, folder, uuid, static_cast<std::uint32_t>(width),
                                                        m_frameCount, handle);
    if (result == 1) {
        m_file = std::move(handle);
        // The payload pointer is kept so that a write need not go through the handle. If it is
        // null the size is 0 and the write calls return at once.
        m_payload = m_file->file().writablePayload();
        m_payloadSize = m_payload ? m_file->file().getPayloadSize() : 0;
    }
    return result;
}

void FrameArrayWriter::writePixel(std::uint32_t pixel, std::uint32_t frame, std::uint8_t red, std::uint8_t green,
                                  std::uint8_t blue)
{
    if (!m_payload || pixel >= m_pixels.size() || frame >= m_frameCount)
        return;
    const PixelColumns& record = m_pixels[pixel];
    // With 10 columns a frame has 30 bytes, so frame 2 of a pixel whose first column is 4 starts
    // at 2 * 30 + 12 = 72. The 64-bit casts keep long files from wrapping.
    const std::uint64_t start = std::uint64_t(frame) * frameWidth() + std::uint64_t(record.firstColumn) * 3;
    // Every column of the pixel lies inside the payload, or none is written.
    if (start + 3 * record.elements.size() > m_payloadSize)
        return;
    std::uint8_t* out = m_payload + start;
    for (const Ranges* r : record.ranges) {
        out[0] = (*r->tables[0])[red];
        out[1] = (*r->tables[1])[green];
        out[2] = (*r->tables[2])[blue];
        out += 3;
    }
}

void FrameArrayWriter::writeInvertedIdentity(const RGBData* colours, std::size_t count, std::uint8_t* out)
{
    // 255 - v is the complement of v's bits: red, green and blue inverted
    // in one word, stored four bytes at a time, the fourth overwritten by
    // the next pixel's red. The last pixel stores its three bytes alone.
    static_assert(std::endian::native == std::endian::little, "red is the low byte");
    if (count == 0)
        return;
    // Must run upwards: pixel 0 stores bytes 0 to 3 and pixel 1 then puts its red into byte 3,
    // which the reverse order would spoil. It stops before the last pixel, whose fourth byte would
    // fall outside the run. A red of 10 becomes 245.
    for (std::size_t k = 0; k + 1 < count; ++k) {
        std::uint32_t word = 0;
        std::memcpy(&word, &colours[k], sizeof(word));
        word = ~word;
        std::memcpy(out + 3 * k, &word, sizeof(word));
    }
    const RGBData& last = colours[count - 1];
    std::uint8_t* tail = out + 3 * (count - 1);
    tail[0] = static_cast<std::uint8_t>(255 - last.red);
    tail[1] = static_cast<std::uint8_t>(255 - last.green);
    tail[2] = static_cast<std::uint8_t>(255 - last.blue);
}

void FrameArrayWriter::writeInvertedRun(std::uint32_t firstPixel, std::uint32_t frame, const RGBData* colours,
                                        std::size_t count)
{
    if (!m_payload || frame >= m_frameCount || firstPixel >= m_pixels.size())
        return;
    const std::uint64_t frameStart = std::uint64_t(frame) * frameWidth();
    // The check above keeps the subtraction from wrapping. From pixel 90 of 100, a count of 20 is
    // cut to 10.
    const std::size_t end = std::min<std::size_t>(m_pixels.size() - firstPixel, count);
    // The usual layout: the run's columns are one block of the frame.
    const std::uint64_t blockStart = frameStart + std::uint64_t(firstPixel) * 3;
    // A block that does not fit the payload as a whole goes to the loop at the end, which still
    // writes the pixels that fit and skips the others.
    if (m_sharedTables[0] && blockStart + 3 * std::uint64_t(end) <= m_payloadSize) {
        std::uint8_t* out = m_payload + blockStart;
        if (m_identity) {
            writeInvertedIdentity(colours, end, out);
            return;
        }
        const Table& red = *m_sharedTables[0];
        const Table& green = *m_sharedTables[1];
        const Table& blue = *m_sharedTables[2];
        for (std::size_t k = 0; k < end; ++k) {
            out[3 * k] = red[std::uint8_t(255 - colours[k].red)];
            out[3 * k + 1] = green[std::uint8_t(255 - colours[k].green)];
            out[3 * k + 2] = blue[std::uint8_t(255 - colours[k].blue)];
        }
        return;
    }
    // The general layout: a pixel may have no column or several, so each one is placed by its own
    // first column and checked by itself.
    const PixelColumns* record = m_pixels.data() + firstPixel;
    for (std::size_t k = 0; k < end; ++k, ++record) {
        const std::uint64_t start = frameStart + std::uint64_t(record->firstColumn) * 3;
        if (start + 3 * record->elements.size() > m_payloadSize)
            continue;
        const std::uint8_t red = static_cast<std::uint8_t>(255 - colours[k].red);
        const std::uint8_t green = static_cast<std::uint8_t>(255 - colours[k].green);
        const std::uint8_t blue = static_cast<std::uint8_t>(255 - colours[k].blue);
        std::uint8_t* out = m_payload + start;
        for (const Ranges* r : record->ranges) {
            out[0] = (*r->tables[0])[red];
            out[1] = (*r->tables[1])[green];
            out[2] = (*r->tables[2])[blue];
            out += 3;
        }
    }
}

void FrameArrayWriter::finish()
{
    // The pointer leads into the file's payload, so it goes before the handle is released; a later
    // write then returns early.
    m_payload = nullptr;
    m_payloadSize = 0;
    m_file.reset();
}

void FrameArrayWriter::abandon()
{
    m_payload = nullptr;
    m_payloadSize = 0;
    if (m_file)
        m_registry.abandonFrameArrayFile(m_frameArrayId, m_file);
}

// A pixel with first column 4 and two elements fills keys 4 and 5; a pixel without columns adds
// nothing.
FrameArrayRegistry::Columns FrameArrayWriter::columns() const
{
    FrameArrayRegistry::Columns columns;
    for (const PixelColumns& record : m_pixels) {
        for (std::size_t k = 0; k < record.elements.size(); ++k)
            columns[record.firstColumn + static_cast<std::uint32_t>(k)].push_back(record.elements[k]);
    }
    return columns;
}
