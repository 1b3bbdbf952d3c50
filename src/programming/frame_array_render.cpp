/*
 * Renders a frame-array element's pixels into a file, one cycle of frames, and draws still
 * previews from the same renderer. resolveFrameArrayTarget first finds the frame array and the
 * matrix pixels; renderFrameArray then opens the writer, splits the pixels into runs and fills
 * them either frame by frame or run by run, as the renderer prefers. Colours come from the
 * renderer as a function of position and phase, and a cancelled render is abandoned instead of
 * finished.
 */
#include "programming/frame_array_render.h"

#include "archive/access.h"
#include "archive/archive_error.h"
#include "archive/typed_access.h"
#include "model/core/database_pixel_matrix_context.h"
#include "model/core/group.h"
#include "model/core/pixel_matrix.h"
#include "model/programming/frame_array.h"
#include "model/programming/timeline_fragment.h"
#include "programming/element_targets.h"
#include "programming/frame_array_renderer.h"
#include "programming/pixel_runs.h"

#include <QColor>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

// Works in steps of 10 ms at 30 frames a second. In mode 1 the cycle is the period itself: 2000
// gives 200 steps and 60 frames. Otherwise the duration is shared among the cycles: 10000 ms over
// 4 gives 250 steps and 75 frames. A count of 0 is taken as 1, and cycles under 40 ms round down
// to 0 frames.
int FrameArrayRenderer::framesPerCycle(std::uint32_t timingMode, std::uint32_t periodOrCount, int durationMs)
{
    std::int64_t cycle = 0;
    if (timingMode == 1)
        cycle = periodOrCount / 10;
    else
        cycle = (std::int64_t(durationMs) / 10) / std::max<std::uint32_t>(periodOrCount, 1);
    if (cycle <= 0)
        return 0;
    return static_cast<int>(std::min<std::int64_t>(cycle * 30 / 100, std::numeric_limits<int>::max()));
}

// Fills a run one pixel at a time through colourAt; out must have room for count colours.
void FrameArrayRenderer::colourRow(int y, int x0, int count, double phase, RGBData* out) const
{
    for (int k = 0; k < count; ++k)
        out[k] = colourAt(x0 + k, y, phase);
}

std::int32_t elementPixelMatrixId(const TimelineEl& element)
{
    // The file covers a single matrix, so an element with no row or with several has none to
    // render into.
    if (element.linkedRows.size() != 1)
        return -1;
    const FixOrGroupKey& row = *element.linkedRows.begin();
    switch (row.getKind()) {
    case FixOrGroupKey::PixelMatrix:
        return row.getObjectId();
    case RowKind::SpaceRow:
        return spacePixelMatrix(row.getObjectId());
    case FixOrGroupKey::Group: {
        const auto group = Archive::findObject<Group>(row.getObjectId());
        return group ? group->getPixelMatrixId() : -1;
    }
    default:
        return -1;
    }
}

bool resolveFrameArrayTarget(const TimelineFragment& fragment, FrameArrayTarget& target)
{
    // The target is filled before the final uuid test, so its contents count only when this
    // returns true. Missing objects and archive failures alike give false.
    try {
        if (fragment.getFrameArrayId() < 0)
            return false;
        const std::int32_t matrixId = elementPixelMatrixId(fragment.getTimelineEl());
        if (matrixId < 0)
            return false;
        const auto frameArray = Archive::findObject<FrameArray>(static_cast<std::uint32_t>(fragment.getFrameArrayId()));
        const auto stored = Archive::findObject<PixelMatrix>(static_cast<std::uint32_t>(matrixId));
        if (!frameArray || !stored)
            return false;
        // The cache is built on a copy: the committed object is shared.
        auto matrix = std::unique_ptr<PixelMatrix>(static_cast<PixelMatrix*>(stored->clone().release()));
        // Must run before the size and pixels are read from the copy.
        matrix->buildCache(DatabasePixelMatrixContext());
        target.frameArrayId = static_cast<std::uint32_t>(fragment.getFrameArrayId());
        target.uuid = frameArray->getUuid();
        target.size = QSize(std::max(matrix->getSize().width(), 0), std::max(matrix->getSize().height(), 0));
        target.pixels = matrixPixels(*matrix);
        return !target.uuid.isNull();
    } catch (const Archive::archive_exception&) {
        return false;
    }
}

namespace {

// Frame after frame, every run of each.
void renderFrameByFrame(const std::vector<PixelRun>& runs, std::uint32_t frames, const std::atomic<bool>& cancel,
                        const FrameArrayRenderer& renderer, FrameArrayWriter& writer)
{
    // Holds one run at a time, which relies on pixelRuns making none longer than MaxPixelRun.
    RGBData colours[MaxPixelRun];
    for (std::uint32_t i = 0; i < frames; ++i) {
        if (cancel.load(std::memory_order_relaxed))
            break;
        // The phase runs from 0 up to but not including 1, so the cycle loops without showing its
        // first frame twice: of 75 frames, frame 15 has phase 0.2 and the last 74/75.
        const double phase = double(i) / double(frames);
        std::size_t sinceCheck = 0;
        for (const PixelRun& run : runs) {
            // Large matrices are cancelled within a frame too.
            sinceCheck += std::size_t(run.count);
            if (sinceCheck >= 4096) {
                sinceCheck = 0;
                if (cancel.load(std::memory_order_relaxed))
                    break;
            }
            renderer.colourRow(run.y, run.x0, run.count, phase, colours);
            // The file holds the subtractive values the colour layers carry.
            writer.writeInvertedRun(static_cast<std::uint32_t>(run.first), i, colours, std::size_t(run.count));
        }
    }
}

// Run after run, a stretch of frames of each at once.
void renderRunByRun(const std::vector<PixelRun>& runs, std::uint32_t frames, std::uint32_t batch,
                    const std::atomic<bool>& cancel, const FrameArrayRenderer& renderer, FrameArrayWriter& writer)
{
    int widest = 0;
    for (const PixelRun& run : runs)
        widest = std::max(widest, run.count);
    // Sized once for the widest run. Narrower runs pack their frames by their own count, so frame
    // j of a run starts at j * count.
    std::vector<RGBData> colours(std::size_t(batch) * std::size_t(widest));
    for (const PixelRun& run : runs) {
        const std::size_t count = std::size_t(run.count);
        // The batch must be above 0 or this would never advance; renderFrameArray sees to that.
        // With 75 frames and a batch of 32, the stretches hold 32, 32 and 11 frames.
        for (std::uint32_t first = 0; first < frames; first += batch) {
            if (cancel.load(std::memory_order_relaxed))
                return;
            const std::uint32_t n = std::min(batch, frames - first);
            // A renderer may decline a stretch by returning false; its frames are then coloured
            // singly, with the same phases as in renderFrameByFrame.
            if (!renderer.colourRunFrames(run.y, run.x0, run.count, first, n, frames, colours.data())) {
                for (std::uint32_t j = 0; j < n; ++j)
                    renderer.colourRow(run.y, run.x0, run.count, double(first + j) / double(frames),
                                       colours.data() + j * count);
            }
            for (std::uint32_t j = 0; j < n; ++j)
                writer.writeInvertedRun(static_cast<std::uint32_t>(run.first), first + j, colours.data() + j * count,
                                        count);
        }
    }
}

} // namespace

int renderFrameArray(const FrameArrayTarget& target, int durationMs, const QString& folder,
                     const std::atomic<bool>& cancel, const FrameArrayRenderer& renderer, FrameArrayWriter& writer)
{
    const int wanted = std::max(renderer.frameCount(durationMs), 0);
    const int result =
        writer.open(target.frameArrayId, folder, target.uuid, target.pixels, static_cast<std::uint32_t>(wanted));
    // Only 1 means there is a file to fill; other results go back to the caller as they are.
    if (result != 1)
        return result;
    // The cut count still spans the whole cycle, at fewer frames a second.
    const std::uint32_t frames = writer.frameWidth() > 0 ? writer.frameCount() : 0;
    const std::vector<PixelRun> runs = frames > 0 ? pixelRuns(target.pixels) : std::vector<PixelRun>();
    // Comes out 0 when the renderer does not batch or there are no frames; the frame-by-frame loop
    // handles both, doing nothing for 0 frames.
    const std::uint32_t batch = std::min(renderer.framesAtOnce(), frames);
    if (batch > 0)
        renderRunByRun(runs, frames, batch, cancel, renderer, writer);
    else
        renderFrameByFrame(runs, frames, cancel, renderer, writer);
    // The loops just stop early without reporting it, so the flag is read again here. A cancel
    // that arrives after the last frame still discards the file.
    if (cancel.load()) {
        writer.abandon();
        return -1;
    }
    writer.finish();
    return result;
}

QImage renderPreviewImageAt(int width, int height, const FrameArrayRenderer& renderer, double phase)
{
    if (width <= 0 || height <= 0)
        return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const RGBData c = renderer.colourAt(x, y, phase);
            // A pixel shows its colour only if all four low mask bits are set; otherwise it is
            // black. Unlike in the file, the values are not inverted.
            line[x] = (c.mask & 0x0F) == 0x0F ? qRgb(c.red, c.green, c.blue) : qRgb(0, 0, 0);
        }
    }
    return image;
}

QImage renderPreviewImage(int width, int height, const FrameArrayRenderer& renderer)
{
    return renderPreviewImageAt(width, height, renderer, 0.0);
}
