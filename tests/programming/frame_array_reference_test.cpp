// The reference renders of every frame-array effect on a 170 x 100 matrix
// (media clips through a real project on a 170 x 10 one): each writes the
// bytes it wrote before the renderers were made faster (their CRC-32), a
// second render writes the same bytes, and so do two renders on two threads
// at once, as two build workers would run them.

#include "frame_array_project.h"
#include "frame_array_reference.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/core/media_clip.h"
#include "model/programming/frame_array.h"
#include "pellin_media/test_media.h"
#include "playback/frame_array_registry.h"
#include "programming/frame_array_element_render.h"
#include "programming/frame_array_render.h"
#include "programming/particle_simulation.h"
#include "programming/presets/fireflies_preset.h"
#include "programming/presets/gradient_mesh_preset.h"
#include "programming/presets/gradient_noise_preset.h"
#include "programming/presets/ripple_preset.h"
#include "programming/presets/starfield_preset.h"
#include "programming_project.h"

#include <QDir>
#include <QFile>

#include <set>
#include <string>
#include <thread>

namespace FrameArrayReferenceTestFile {

using namespace ProgrammingTest;
using namespace FrameArrayReference;

constexpr Archive::ObjectId MatrixId = 300;
// Two frame arrays on the matrix, one per timeline: what two workers render at once.
constexpr Archive::ObjectId FrameArrays[2] = {301, 302};

Parameter byteRange(std::uint32_t offset)
{
    Parameter parameter;
    parameter.type = Parameter::Ltp8Bit;
    parameter.patchOffset = static_cast<std::uint16_t>(offset);
    parameter.ranges = {{0, 255, "", 0}};
    return parameter;
}

// A test calls placeBoth, then render, then forget for each case. Media cases go through the
// archive: place puts the element on a timeline and renderMedia renders its fragment into the file
// that fileOf names. The other cases bypass the archive, and renderLoose builds its own target,
// registry and file. Index 0 stands for timeline 1 and frame array 301, index 1 for timeline 2 and
// frame array 302, so two renders with different indices write to different files.
class ReferenceProject : public Project
{
protected:
    void SetUp() override
    {
        Project::SetUp();
        frames = folder.path() + "/frames/";
        working = folder.path() + "/working";
        QDir().mkpath(frames);
        // addClip writes its files here, so the folder has to exist before the clips are added
        // below.
        QDir().mkpath(working + "/resources");
        // One fixture of 170 RGB elements per row of the media matrix.
        std::vector<FixtureModelElement> elements(Width);
        for (int i = 0; i < Width; ++i) {
            elements[std::size_t(i)].elementIndex = static_cast<std::uint16_t>(i);
            elements[std::size_t(i)].flags = FixtureModelElement::CmyMixing;
            // Four parameters at offsets 0 to 3, the same layout as the single element renderLoose
            // uses.
            for (std::uint32_t function = 0; function <= 3; ++function)
                elements[std::size_t(i)].parameters[function] = byteRange(function);
        }
        addModel(1, elements);
        std::vector<std::pair<std::uint32_t, std::uint32_t>> cells;
        // Cells are listed row by row, fixture 1 first: 10 fixtures of 170 elements fill the 1700
        // cells.
        for (std::uint32_t row = 0; row < MediaHeight; ++row) {
            for (const std::uint32_t element : addFixture(row + 1, 1))
                cells.emplace_back(row + 1, element);
        }
        addPixelMatrix(MatrixId, Width, MediaHeight, cells);
        for (const Archive::ObjectId id : FrameArrays) {
            auto frameArray = std::make_shared<FrameArray>();
            frameArray->setSource(FrameArray::PixelMatrixArray, MatrixId);
            add(id, frameArray);
        }
        pictureClip = addClip([](const QString& path) { return picture().save(path); }, "png");
        videoClip = addClip(
            [](const QString& path) {
                // 40 frames at 10 a second last four seconds, enough for mediaVideo, which plays
                // from 500 to 3500 ms.
                TestMedia::VideoSpec spec;
                spec.framesPerSecond = 10;
                spec.frameCount = 40;
                return TestMedia::writeVideo(path, spec);
            },
            "mp4");
        edit([&] { TarnelProjectResourceManager::ensure()->initialise(working, 0); });
    }
    void TearDown() override
    {
        FrameArrayRegistry::process().clearFrameArrayFiles(0);
        Project::TearDown();
    }

    // The clip object stores only the UUID, so the file name has to carry the same one. A failed
    // write is reported but doesn't stop the set-up; the clip is still added and its id returned.
    std::uint32_t addClip(const std::function<bool(const QString&)>& write, const QString& suffix)
    {
        const QUuid key = QUuid::createUuid();
        EXPECT_TRUE(write(working + "/resources/" + key.toString() + "." + suffix));
        auto clip = std::make_shared<MediaClip>();
        clip->setResource(key);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] { Archive::addObject(MediaClip::_getArrayId(), id, Archive::PointerBase(clip)); });
        return id;
    }

    // The case's element alone on timeline `index` + 1, rendering into its frame array.
    template <class P>
    void place(std::size_t index, std::int32_t type, const P& parameters)
    {
        const Archive::ObjectId timelineId = index + 1;
        edit([&] {
            TimelineEl element;
            element.setType(type);
            *element.parametersAs<P>() = parameters;
            element.linkedRows = {FixOrGroupKey::make(FixOrGroupKey::PixelMatrix, MatrixId)};
            TimelineOperations ops;
            if (auto existing = Archive::editObject<Timeline>(timelineId)) {
                // The old element goes first because the new one takes the same id, 1, which
                // renderMedia looks up.
                existing->removeElement(1, ops);
                existing->addElement(element, 0, 10000, 0, 0, 1, static_cast<std::int32_t>(FrameArrays[index]), ops);
                return;
            }
            auto timeline = std::make_shared<Timeline>();
            timeline->setLength(60000);
            timeline->addElement(element, 0, 10000, 0, 0, 1, static_cast<std::int32_t>(FrameArrays[index]), ops);
            Archive::ObjectId id = timelineId;
            Archive::addObject(Timeline::_getArrayId(), id, Archive::PointerBase(timeline));
        });
    }
    QString fileOf(std::size_t index) const
    {
        return frames + Archive::findObject<FrameArray>(FrameArrays[index])->getUuid().toString(QUuid::WithBraces)
               + ".fa";
    }

    // The case rendered the way a build worker renders it, into frame array
    // `index` (a file of its own); the file's bytes, empty when it failed.
    QByteArray render(std::size_t index, const Parameters& parameters)
    {
        // A media render ignores `parameters` and plays what is already on the timeline, so
        // placeBoth must have run for the same case before.
        if (std::holds_alternative<MediaParameters>(parameters))
            return renderMedia(index);
        return renderLoose(index, parameters);
    }
    // The media element placed on timeline `index` + 1.
    QByteArray renderMedia(std::size_t index)
    {
        const auto timeline = Archive::findObject<Timeline>(index + 1);
        const std::atomic<bool> go{false};
        // Only a result of 1 counts as success. A missing timeline or any other result gives empty
        // bytes, which the tests catch before they compare checksums.
        if (!timeline
            || renderFrameArrayElement(*timeline->findFragment(1), frames, FrameArrayRegistry::process(), go) != 1)
            return {};
        return ProgrammingTest::readAll(fileOf(index));
    }
    // Without a project: a matrix of one element per pixel, each of 0-255 ranges.
    QByteArray renderLoose(std::size_t index, const Parameters& parameters)
    {
        // Built once, even when two threads arrive together, and only read afterwards, so both
        // renders can share it. Being static also lets the writer's lambda return its address
        // without a capture.
        static const FixtureModelElement element = [] {
            FixtureModelElement made;
            made.flags = FixtureModelElement::CmyMixing;
            for (std::uint32_t function = 0; function <= 3; ++function)
                made.parameters[function] = byteRange(function);
            return made;
        }();
        FrameArrayTarget target;
        target.frameArrayId = FrameArrays[index];
        // A fresh UUID names the file of this one render. It doesn't reach the bytes, or the
        // recorded checksums could not hold from run to run.
        target.uuid = QUuid::createUuid();
        target.size = QSize(Width, Height);
        // Element ids count along the rows: pixel x = 5, y = 2 gets 2 * 170 + 5 = 345, and the
        // last pixel gets 16999.
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                target.pixels.push_back(MatrixPixel{x, y, {std::uint32_t(y * Width + x)}});
        const QString folder = frames + QString::number(index) + "/";
        QDir().mkpath(folder);
        // Local to this call, so concurrent renders share no registry and nothing registered here
        // outlives the render.
        FrameArrayRegistry registry;
        const std::atomic<bool> go{false};
        // Stays -1 when no branch below sets it, as for media parameters, and the method then
        // returns empty bytes.
        int result = -1;
        {
            // The inner block destroys the writer before the file is read back below.
            FrameArrayWriter writer([](std::uint32_t) { return &element; }, registry);
            std::visit(
                [&](const auto& p) {
                    using P = std::decay_t<decltype(p)>;
                    // The same length that place gives the media element on its timeline.
                    constexpr std::int32_t Duration = 10000;
                    if constexpr (std::is_same_v<P, GradientMeshParameters>) {
                        // The mesh, noise and ripple renderers hand target, folder and writer to
                        // renderFrameArray. The starfield and particle branches open the writer
                        // themselves, because they pass their own frame count, and draw only if
                        // that returns 1.
                        result = renderFrameArray(target, Duration, folder, go,
                                                  GradientMeshPreset::Renderer(p, target.size), writer);
                    } else if constexpr (std::is_same_v<P, PerlinNoiseParameters>) {
                        result = renderFrameArray(target, Duration, folder, go,
                                                  GradientNoisePreset::Renderer(p, target.size), writer);
                    } else if constexpr (std::is_same_v<P, RippleParameters>) {
                        result = renderFrameArray(target, Duration, folder, go,
                                                  RipplePreset::Renderer(p, target.size, Duration, p.colour), writer);
                    } else if constexpr (std::is_same_v<P, StarfieldParameters>) {
                        result = writer.open(target.frameArrayId, folder, target.uuid, target.pixels,
                                             StarfieldPreset::FrameCount);
                        if (result == 1)
                            result = StarfieldPreset::renderFrames(p, target.size, target.pixels, writer, go);
                    } else if constexpr (std::is_same_v<P, FirefliesParameters> || std::is_same_v<P, ParticleSettings>) {
                        // The fireflies emitter as their element fills it.
                        ParticleSettings settings;
                        if constexpr (std::is_same_v<P, FirefliesParameters>)
                            setupFireflyEmitter(target.size, p, FirefliesPreset::cycleMs(p, Duration), settings);
                        else
                            settings = p;
                        // The count comes from the cycle in i1, so the settings must be filled
                        // first. In the particles case i1 is 1000, which makes 30 frames.
                        result = writer.open(target.frameArrayId, folder, target.uuid, target.pixels,
                                             particleFrameCount(settings.i1));
                        if (result == 1)
                            result = renderParticleFrames(settings, target.size, target.pixels, writer, go);
                    }
                    if (result == 1)
                        writer.finish();
                },
                parameters);
        }
        const QString path = folder + target.uuid.toString(QUuid::WithBraces) + ".fa";
        // Read before the removal on the next line, which also runs after a failed render. No
        // later render would reuse this name, so the files would otherwise pile up.
        QByteArray bytes = result == 1 ? ProgrammingTest::readAll(path) : QByteArray();
        QFile::remove(path);
        return bytes;
    }
    // Forgets the rendered files, so the next render writes them again.
    void forget()
    {
        // This matters for the media cases; renderLoose uses its own registry and removes its file
        // itself. Call it only when no render is running, since it drops the files of both frame
        // arrays.
        FrameArrayRegistry::process().clearFrameArrayFiles(0);
        for (std::size_t index = 0; index < 2; ++index)
            QFile::remove(fileOf(index));
    }
    // The media cases' element on both timelines.
    void placeBoth(const Case& reference)
    {
        // For the other effects get_if gives null and both timelines stay untouched.
        if (const auto* media = std::get_if<MediaParameters>(&reference.parameters)) {
            MediaParameters placed = *media;
            // The clip is chosen by the length played: mediaVideo spans 3500 - 500 = 3000 ms and
            // gets the video, while mediaPicture spans exactly 1000 ms, which is not above the
            // limit, and gets the picture.
            placed.clipId = media->end - media->start > 1000 ? videoClip : pictureClip;
            place(0, TimelineElMedia, placed);
            place(1, TimelineElMedia, placed);
        }
    }

    QString frames;
    QString working;
    // Set by SetUp; placeBoth copies one of them into the media parameters, which cases() leaves
    // without a clip.
    std::uint32_t pictureClip = 0;
    std::uint32_t videoClip = 0;
};

// The first render is held against the recorded checksum, the second against the first. An empty
// result ends the whole test, whereas a wrong checksum is reported, with the actual value in hex,
// and the remaining cases still run.
TEST_F(ReferenceProject, EveryRendererWritesTheReferenceBytesAgainAndAgain)
{
    for (const Case& reference : cases()) {
        SCOPED_TRACE(reference.name);
        placeBoth(reference);
        const QByteArray first = render(0, reference.parameters);
        ASSERT_FALSE(first.isEmpty());
        EXPECT_EQ(checksum(first), reference.crc) << reference.name << " 0x" << std::hex << checksum(first);
        // Without this a media case could find its earlier result still registered. The comparison
        // below starts at byte 12, so the first twelve bytes may differ between frame arrays 301
        // and 302, but the rest must match.
        forget();
        // The same element rendered once more, into the other frame array.
        EXPECT_EQ(render(1, reference.parameters).mid(12), first.mid(12));
        forget();
    }
}

TEST_F(ReferenceProject, TwoWorkersRenderingAtOnceWriteTheSameBytesConcurrently)
{
    // One case of each renderer and noise type.
    const std::set<std::string> each = {"mesh_pulsing", "noise_depth_2", "noise_simplex_3", "ripple_ring",
                                        "media_video", "fireflies", "starfield", "particles"};
    for (const Case& reference : cases()) {
        if (!each.count(reference.name))
            continue;
        SCOPED_TRACE(reference.name);
        // Both timelines are edited here, before the second thread starts, so the two renders only
        // read the project.
        placeBoth(reference);
        QByteArray bytes[2];
        {
            // Each thread has its own index and its own slot in `bytes`, so no lock is needed
            // here. The join must come before bytes[1] is read, and also before the ASSERT below:
            // leaving the test with the thread still joinable would terminate the process.
            std::thread other([&] { bytes[1] = render(1, reference.parameters); });
            bytes[0] = render(0, reference.parameters);
            other.join();
        }
        ASSERT_FALSE(bytes[0].isEmpty());
        // Only the render into frame array 301 has a recorded checksum; the other is compared with
        // it from byte 12 on.
        EXPECT_EQ(checksum(bytes[0]), reference.crc);
        EXPECT_EQ(bytes[1].mid(12), bytes[0].mid(12));
        forget();
    }
}

} // namespace FrameArrayReferenceTestFile
