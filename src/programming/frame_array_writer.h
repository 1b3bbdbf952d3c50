#pragma once

// Lays a pixel matrix out as the columns of a frame-array file and writes
// colours into it: one column of three DMX bytes (red, green, blue) for every
// colour-mixing fixture element of every pixel, pixels in the matrix's pixel
// order, a pixel's elements in the order it lists them. Each byte goes
// through the element's red, green or blue range, so the engine can play the
// file straight onto the channels. One writer per rendering.

#include "model/core/rgb_data.h"
#include "playback/frame_array_registry.h"

#include <QString>
#include <QUuid>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

class FixtureModelElement;
class PixelMatrix;

// One pixel of a matrix: its column x, row y and the fixture elements placed there.
struct MatrixPixel
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::vector<std::uint32_t> elements;
};
using MatrixPixels = std::vector<MatrixPixel>;

// The pixels inside the matrix's grid in its pixel order (row by row); the
// matrix's cache must be built.
MatrixPixels matrixPixels(const PixelMatrix& matrix);

class FrameArrayWriter
{
public:
    // The fixture-model element of a fixture element; null when unknown.
    using ModelLookup = std::function<const FixtureModelElement*(std::uint32_t elementId)>;

    // No frame array is made longer: two hours at 30 frames a second.
    static constexpr std::uint32_t MaxFrames = 216000;

    // Looks fixture elements up in the current database.
    explicit FrameArrayWriter(FrameArrayRegistry& registry);
    static ModelLookup archiveLookup();
    FrameArrayWriter(ModelLookup lookup, FrameArrayRegistry& registry);
    // A file still held was never finished (an error or exception ended
    // the rendering): it is dropped.
    ~FrameArrayWriter();
    FrameArrayWriter(const FrameArrayWriter&) = delete;
    FrameArrayWriter& operator=(const FrameArrayWriter&) = delete;

    // Lays out the columns and creates the file: 1 a new file to write, 0 the
    // file of this name is already complete (nothing to write), -1 failure
    // (also when this writer already holds a file). The frame count is cut
    // to what the largest file holds and to `MaxFrames`.
    int open(std::uint32_t frameArrayId, const QString& folder, const QUuid& uuid, const MatrixPixels& pixels,
             std::uint32_t frameCount);
    // The colour of the pixel (its index in the pixel list) in a frame, into
    // each of its columns; nothing outside the pixels, frames or file.
    void writePixel(std::uint32_t pixel, std::uint32_t frame, std::uint8_t red, std::uint8_t green,
                    std::uint8_t blue);
    // The colours of `count` pixels from `firstPixel` on in a frame, each
    // written as writePixel writes (255 - red, 255 - green, 255 - blue): the
    // subtractive values the colour layers carry. The frame is checked once.
    void writeInvertedRun(std::uint32_t firstPixel, std::uint32_t frame, const RGBData* colours, std::size_t count);
    // The file is complete: it takes its real name.
    void finish();
    // The rendering was cancelled: the unfinished file is dropped, so no file
    // of this name plays half rendered.
    void abandon();

    bool isOpen() const { return m_file != nullptr; }
    std::uint32_t columnCount() const { return m_columnCount; }
    // Bytes per frame.
    std::uint32_t frameWidth() const { return 3 * m_columnCount; }
    // The frames of the open file (after the cut).
    std::uint32_t frameCount() const { return m_frameCount; }

    // The columns of a layout in order, each with its fixture element: what
    // the per-controller filter cuts the file by.
    FrameArrayRegistry::Columns columns() const;
    // The layout alone, without a file.
    void layout(const MatrixPixels& pixels);

private:
    // writeInvertedRun into one block of the frame, every range the identity.
    static void writeInvertedIdentity(const RGBData* colours, std::size_t count, std::uint8_t* out);
    // A component byte's DMX byte through one range, for all 256 values.
    using Table = std::array<std::uint8_t, 256>;
    struct Ranges
    {
        // Red, green and blue; shared by every element of the same range.
        const Table* tables[3] = {nullptr, nullptr, nullptr};
    };
    struct PixelColumns
    {
        std::uint32_t firstColumn = 0;
        std::vector<std::uint32_t> elements;
        // The ranges of each element, in the same order.
        std::vector<const Ranges*> ranges;
    };

    void findSharedTables();

    ModelLookup m_lookup;
    FrameArrayRegistry& m_registry;
    FrameArrayRegistry::Handle m_file;
    std::uint32_t m_frameArrayId = 0;
    std::uint32_t m_columnCount = 0;
    std::uint32_t m_frameCount = 0;
    // Elements that mix colour; an element absent here gets no column.
    std::map<std::uint32_t, Ranges> m_ranges;
    // By low, high and the inverted flag.
    std::map<std::uint64_t, Table> m_tables;
    // The open file's frames, written directly.
    std::uint8_t* m_payload = nullptr;
    std::uint64_t m_payloadSize = 0;
    std::set<std::uint32_t> m_withoutColumn;
    std::vector<PixelColumns> m_pixels;
    // The usual layout: every pixel one column, in pixel order, all through
    // the same three tables (null otherwise); identity when those tables
    // give every byte back unchanged (0-255 ranges, not inverted).
    const Table* m_sharedTables[3] = {nullptr, nullptr, nullptr};
    bool m_identity = false;
};
