/*
 * Turns a stretch of a media clip into the frames of a pixel matrix element. rebuildFrameArray
 * finds the clip's file and the target matrix, then renderClip decodes the file and passes each
 * picture through a FrameSampler to the frame array writer. The sampler works out once per picture
 * layout where the matrix pixels read from, and then copies whole runs of pixels. pictureColour
 * answers the same question for a single pixel, and describe sums up the element's parameters as
 * text.
 */
#include "programming/presets/media_preset.h"

#include "archive/access.h"
#include "archive/archive_error.h"
#include "archive/typed_access.h"
#include "media/media_decoder.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/core/media_clip.h"
#include "model/programming/media_parameters.h"
#include "model/programming/timeline_fragment.h"
#include "pellin_core/image.h"
#include "programming/frame_array_render.h"
#include "programming/presets/preset_utils.h"
#include "text_utils/text_utils.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// One decoded picture's layout, read once a frame rather than once a pixel.
// A picture of another format, without pixels or with rows shorter than its
// width reads black everywhere.
class PictureView
{
public:
    // The view keeps a raw pointer into the image, so the image has to outlive it. A null m_bits
    // is the one mark of an unreadable picture: the accessors then report a size of 0, and
    // colourAt returns black.
    explicit PictureView(const Image& image)
    {
        if (image.isNull())
            return;
        m_width = image.getWidth();
        m_height = image.getHeight();
        m_bits = image.bits(0);
        m_stride = image.bytesPerLine(0);
        const int format = image.getFormat();
        if ((format != Image::FormatRgb32 && format != Image::FormatArgb32) || m_stride < std::int64_t(m_width) * 4)
            m_bits = nullptr;
    }

    const std::uint8_t* bits() const { return m_bits; }
    int width() const { return m_bits ? m_width : 0; }
    int height() const { return m_bits ? m_height : 0; }
    std::int64_t stride() const { return m_bits ? m_stride : 0; }

    RGBData colourAt(int x, int y, bool mirror, bool flip, std::uint8_t threshold) const
    {
        RGBData colour = PresetUtils::FrameBlack;
        // With a width of 10, a mirrored x of 0 reads column 9, and an x of 12 gives -3, which the
        // range test below turns into black. The 64-bit arithmetic keeps extreme coordinates from
        // overflowing.
        const std::int64_t sx = mirror ? std::int64_t(m_width) - 1 - x : x;
        const std::int64_t sy = flip ? std::int64_t(m_height) - 1 - y : y;
        if (!m_bits || sx < 0 || sx >= m_width || sy < 0 || sy >= m_height)
            return colour;
        const std::uint8_t* p = m_bits + sy * m_stride + sx * 4;
        // 0xAARRGGBB in memory order on a little-endian machine.
        colour.red = p[2];
        colour.green = p[1];
        colour.blue = p[0];
        // The brightest component decides for the whole pixel: at threshold 16, (15, 3, 0) turns
        // black while (16, 0, 0) stays. Alpha, temperature and mask are left alone.
        if (threshold != 0 && std::max({colour.red, colour.green, colour.blue}) < threshold)
            colour.red = colour.green = colour.blue = 0;
        return colour;
    }

private:
    const std::uint8_t* m_bits = nullptr;
    std::int64_t m_stride = 0;
    int m_width = 0;
    int m_height = 0;
};

// One run of picture pixels, `Step` bytes apart, into consecutive colours;
// with `Cut`, those whose brightest component is below the threshold black.
// Each colour is stored whole, as two words (the compiler's own vectorising
// of the byte stores shuffles them through the stack), with the alpha,
// temperature and mask every picture colour has.
template <int Step, bool Cut>
void copyRun(const std::uint8_t* picture, RGBData* out, std::size_t count, std::uint8_t threshold)
{
    // The copying below writes colours as raw words, so it depends on the byte order and on
    // RGBData being six bytes: red, green, blue, alpha, temperature, mask. A change to that
    // structure has to be matched here.
    static_assert(std::endian::native == std::endian::little, "blue is a picture pixel's low byte");
    static_assert(sizeof(RGBData) == 6);
    constexpr RGBData Black = PresetUtils::FrameBlack;
    const std::uint16_t tail = std::uint16_t(Black.temperature | (Black.mask << 8));
    char* to = reinterpret_cast<char*>(out);
    for (std::size_t k = 0; k < count; ++k, picture += Step, to += sizeof(RGBData)) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, picture, 4);
        // 0xAARRGGBB: red, green and blue from the low byte up.
        std::uint32_t rgb = __builtin_bswap32(pixel) >> 8;
        // A pixel of 0xFF102030 has become 0x302010 by now, with red 0x10 in the low byte. Cut is
        // a template constant, so the variant without a threshold skips this test altogether.
        if (Cut && std::max({rgb & 0xFFu, (rgb >> 8) & 0xFFu, rgb >> 16}) < threshold)
            rgb = 0;
        const std::uint32_t head = rgb | (std::uint32_t(Black.alpha) << 24);
        std::memcpy(to, &head, 4);
        std::memcpy(to + 4, &tail, 2);
    }
}

} // namespace

// The pixel map is held by reference, so it must outlive the sampler. Its size and positions must
// not change either, as layOut looks at them again only when the picture layout changes.
MediaPreset::FrameSampler::FrameSampler(const std::vector<MatrixPixel>& pixels, bool mirror, bool flip,
                                        std::uint8_t threshold)
    : m_pixels(pixels)
    , m_mirror(mirror)
    , m_flip(flip)
    , m_threshold(threshold)
{
}

void MediaPreset::FrameSampler::layOut(int width, int height, std::int64_t stride)
{
    // The stored layout starts at -1, so the first call gets past this test even for an unreadable
    // picture, which reports 0 by 0.
    if (width == m_width && height == m_height && stride == m_stride)
        return;
    m_width = width;
    m_height = height;
    m_stride = stride;
    // Pixels outside the picture stay black: no run writes them.
    m_colours.assign(m_pixels.size(), PresetUtils::FrameBlack);
    m_runs.clear();
    const std::int64_t step = m_mirror ? -4 : 4;
    for (std::size_t j = 0; j < m_pixels.size(); ++j) {
        const std::int64_t sx = m_mirror ? std::int64_t(width) - 1 - m_pixels[j].x : m_pixels[j].x;
        const std::int64_t sy = m_flip ? std::int64_t(height) - 1 - m_pixels[j].y : m_pixels[j].y;
        if (sx < 0 || sx >= width || sy < 0 || sy >= height)
            continue;
        const std::int64_t offset = sy * stride + sx * 4;
        if (!m_runs.empty()) {
            Run& last = m_runs.back();
            // A pixel joins the last run if it follows directly in the map and in the picture.
            // Unmirrored pixels at x 3, 4 and 5 of row 0 have offsets 12, 16 and 20 and form one
            // run of three. A skipped pixel outside the picture leaves a gap in the map indices
            // and so starts a new run.
            if (last.first + last.count == j && last.offset + step * std::int64_t(last.count) == offset) {
                ++last.count;
                continue;
            }
        }
        m_runs.push_back(Run{j, 1, offset});
    }
}

const std::vector<RGBData>& MediaPreset::FrameSampler::colours(const Image& image)
{
    const PictureView picture(image);
    layOut(picture.width(), picture.height(), picture.stride());
    const std::uint8_t* bits = picture.bits();
    // An unreadable picture has just been laid out as 0 by 0, which reset the colours to black and
    // left no runs, so no colours of an earlier frame remain.
    if (!bits)
        return m_colours;
    RGBData* out = m_colours.data();
    for (const Run& run : m_runs) {
        const std::uint8_t* from = bits + run.offset;
        RGBData* to = out + run.first;
        // The variant is chosen once per run, which keeps the mirror and threshold decisions out
        // of the loop over pixels.
        if (m_mirror)
            m_threshold ? copyRun<-4, true>(from, to, run.count, m_threshold)
                        : copyRun<-4, false>(from, to, run.count, m_threshold);
        else
            m_threshold ? copyRun<4, true>(from, to, run.count, m_threshold)
                        : copyRun<4, false>(from, to, run.count, m_threshold);
    }
    return m_colours;
}

// Builds a view for each call, so it suits single lookups. The mirror, flip and threshold rules it
// uses are repeated in layOut and copyRun, and a change to one has to reach the others.
RGBData MediaPreset::pictureColour(const Image& image, int x, int y, bool mirror, bool flip, std::uint8_t threshold)
{
    return PictureView(image).colourAt(x, y, mirror, flip, threshold);
}

QString MediaPreset::resourcePath(const QUuid& resource)
{
    const TarnelProjectResourceManager* index = TarnelProjectResourceManager::find();
    if (!index || resource.isNull() || index->workingFolder().isEmpty())
        return QString();
    const QString path = index->resources().getPath(resource);
    if (path.isEmpty())
        return QString();
    // A project file names the file: only a regular file inside the
    // project's own resources folder is opened, links resolved first.
    const QString folder = QFileInfo(index->workingFolder() + QStringLiteral("/resources")).canonicalFilePath();
    // absoluteFilePath returns an already absolute path unchanged, so the folder test below has to
    // cover that case too.
    const QFileInfo file(QDir(index->workingFolder()).absoluteFilePath(path));
    const QString canonical = file.canonicalFilePath();
    // canonicalFilePath is empty for something that does not exist, hence the two empty tests. The
    // added slash keeps a neighbouring folder such as "resources2" from matching the prefix
    // "resources".
    if (folder.isEmpty() || canonical.isEmpty() || !QFileInfo(canonical).isFile()
        || !canonical.startsWith(folder + QLatin1Char('/')))
        return QString();
    return canonical;
}

int MediaPreset::rebuildFrameArray(const TimelineFragment& fragment, const QString& folder,
                                   FrameArrayRegistry& frameArrays, const std::atomic<bool>& cancel)
{
    const auto* parameters = fragment.getTimelineEl().parametersAs<MediaParameters>();
    if (!parameters)
        return -1;
    QString path;
    try {
        const auto clip = Archive::findObject<MediaClip>(parameters->clipId);
        if (!clip || clip->getResource().isNull())
            return 0;
        // An empty path does not stop the build: renderClip then writes a single black frame.
        path = resourcePath(clip->getResource());
    } catch (const Archive::archive_exception&) {
        return -1;
    }
    // Times that leave nothing to show need no target.
    if (parameters->start < 0 || parameters->end < parameters->start)
        return 0;
    FrameArrayTarget target;
    if (!resolveFrameArrayTarget(fragment, target))
        return -1;
    FrameArrayWriter writer(frameArrays);
    return renderClip(path, *parameters, target, folder, cancel, writer);
}

int MediaPreset::renderClip(const QString& path, const MediaParameters& parameters, const FrameArrayTarget& target,
                            const QString& folder, const std::atomic<bool>& cancel, FrameArrayWriter& writer)
{
    const std::int64_t in = parameters.start;
    std::int64_t end = parameters.end;
    // Repeated from rebuildFrameArray because renderClip is public and can be called directly.
    if (in < 0 || end < in)
        return 0;
    MediaDecoder decoder;
    // One frame is the fallback for a file that cannot be opened and for a stretch shorter than
    // two frames.
    std::uint32_t total = 1;
    if (!path.isEmpty() && decoder.open(path)) {
        end = std::min(decoder.durationMs(), end);
        // A clip that ends before the in time has nothing to show; the frame
        // total would be negative.
        if (end < in)
            return 0;
        // At 25 frames a second, a stretch from 1000 to 3000 ms gives 50 frames. The finite test
        // and the cap come before the conversion, because converting a double that does not fit
        // the integer type is undefined.
        const double frames = std::trunc(decoder.frameRate() * double(end - in) / 1000.0);
        if (std::isfinite(frames) && frames > 1.0)
            total = static_cast<std::uint32_t>(std::min<double>(frames, FrameArrayWriter::MaxFrames));
    }
    // A result other than 1 goes straight back to the caller, before anything is decoded.
    const int result = writer.open(target.frameArrayId, folder, target.uuid, target.pixels, total);
    if (result != 1)
        return result;
    if (!decoder.isOpen()) {
        // Nothing to decode: the one frame stays black.
        writer.finish();
        return result;
    }

    // The frame total is an estimate from the frame rate, so the decoder may deliver more pictures
    // than that. The callback ignores those beyond this limit.
    const std::uint32_t limit = std::min(total, writer.frameCount());
    const bool mirror = parameters.reflectHorizontally != 0;
    const bool flip = parameters.reflectVertically != 0;
    const std::uint8_t threshold = parameters.value7;
    std::uint32_t frame = 0;
    FrameSampler sampler(target.pixels, mirror, flip, threshold);
    // Decoding to the matrix's own size makes matrix positions and picture positions correspond.
    // The callback ignores the first argument and numbers frames in the order they arrive.
    decoder.decode(in, end, target.size.width(), target.size.height(),
                   [&](std::int64_t, const Image& image) {
                       if (frame >= limit)
                           return;
                       const std::vector<RGBData>& colours = sampler.colours(image);
                       // The colours belong to the sampler and are overwritten by the next
                       // picture, so they are written out before the callback returns.
                       writer.writeInvertedRun(0, frame, colours.data(), colours.size());
                       ++frame;
                   },
                   cancel);
    // Checked after decoding, so a cancelled run is abandoned rather than finished with part of
    // its frames.
    if (cancel.load()) {
        writer.abandon();
        return -1;
    }
    writer.finish();
    return result;
}

QString MediaPreset::describe(const MediaParameters& parameters)
{
    // The flag decides how the same number is read: 2500 becomes "Period 2.5s" when it is set and
    // "Count 2500" when it is not.
    const QString timing = parameters.timingFlag ? QObject::tr("Period %1s").arg(parameters.timing / 1000.0)
                                                 : QObject::tr("Count %1").arg(parameters.timing);
    QString text = QObject::tr("Clip \"%1\", %2, In Time %3s, Out Time %4s")
                       .arg(TextUtils::mediaClipName(parameters.clipId), timing)
                       .arg(parameters.start / 1000.0)
                       .arg(parameters.end / 1000.0);
    // Directions other than 1 and 2 add no text.
    if (parameters.direction == 1)
        text += QObject::tr(", Backwards");
    else if (parameters.direction == 2)
        text += QObject::tr(", Bounce");
    if (parameters.reflectVertically == 1)
        text += QObject::tr(", Flip");
    if (parameters.reflectHorizontally == 1)
        text += QObject::tr(", Mirror");
    text += QObject::tr(", Temperature %1").arg(parameters.value1);
    return text;
}
