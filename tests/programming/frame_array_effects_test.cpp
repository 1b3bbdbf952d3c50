// The frame-array effects that drive the writer themselves: starfield,
// fireflies with the particle system and its orb texture, and media clips
// decoded from files made at test time.

#include "frame_array_project.h"
#include "frame_array_reference.h"
#include "media/media_decoder.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/core/media_clip.h"
#include "model/programming/fireflies_parameters.h"
#include "model/programming/media_parameters.h"
#include "model/programming/starfield_parameters.h"
#include "pellin_core/image.h"
#include "pellin_media/test_media.h"
#include "programming/frame_array_element_render.h"
#include "programming/particle_simulation.h"
#include "programming/particle_textures.h"
#include "programming/presets/fireflies_preset.h"
#include "programming/presets/media_preset.h"
#include "programming/presets/preset_utils.h"
#include "programming/presets/starfield_preset.h"

#include <QTemporaryDir>

#include <cmath>
#include <functional>

namespace FrameArrayEffectsTestFile {

using namespace ProgrammingTest;

// Files hold inverted colours, so this background is stored as 255 - 0, 255 - 0, 255 - 80, the
// bytes ff ff af.
const RGBData Navy{0, 0, 80, 255, 0x80, RGBData::MaskAll};
const RGBData Gold{250, 200, 20, 255, 0x80, RGBData::MaskAll};

StarfieldParameters starfield(std::uint16_t count, std::uint16_t seed)
{
    StarfieldParameters parameters;
    parameters.colourA = Navy;
    parameters.colourB = Gold;
    parameters.speed = 10000;
    parameters.count = count;
    parameters.seed = seed;
    parameters.value = 1.0f;
    return parameters;
}

// The file one starfield renders on its own registry, in a folder of its own.
QByteArray renderStars(const StarfieldParameters& parameters, QSize size, const MatrixPixels& pixels,
                       const QString& folder)
{
    // The folder is joined directly to the braced uuid, so it has to end with a slash. The
    // registry is local to the call, so nothing rendered here enters the process registry. An
    // empty array means that opening or rendering did not return 1.
    FrameArrayRegistry registry;
    const QUuid uuid = QUuid::createUuid();
    {
        FrameArrayWriter writer(FrameArrayWriter::archiveLookup(), registry);
        if (writer.open(1, folder, uuid, pixels, StarfieldPreset::FrameCount) != 1)
            return {};
        // False lets the render run to its end; a flag set to true makes a render stop with -1,
        // whatever the variable is called.
        const std::atomic<bool> go{false};
        if (StarfieldPreset::renderFrames(parameters, size, pixels, writer, go) != 1)
            return {};
        writer.finish();
    }
    return readAll(folder + uuid.toString(QUuid::WithBraces) + ".fa");
}

// Adds a working folder with resources and helpers that create clips and render them. A test first
// adds its clips, then calls activateResources(), then renders; renderMedia() clears the process
// registry's files and removes its own file after each call.
class EffectsProject : public FrameArrayProject
{
protected:
    void SetUp() override
    {
        FrameArrayProject::SetUp();
        working = folder.path() + "/working";
        QDir().mkpath(working + "/resources");
    }

    // A clip whose resource file is made by `write` inside the resources folder.
    std::uint32_t addClip(const std::function<bool(const QString&)>& write, const QString& suffix)
    {
        const QUuid key = QUuid::createUuid();
        const QString path = working + "/resources/" + key.toString() + "." + suffix;
        EXPECT_TRUE(write(path));
        auto clip = std::make_shared<MediaClip>();
        clip->setResource(key);
        // The source path names a place this class writes no file to, so the resource key is what
        // must lead to the clip's file. Its last part, such as clip.mp4, still serves as the
        // clip's name in a summary.
        clip->setSourcePath("/somewhere/else/clip." + suffix);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] { Archive::addObject(MediaClip::_getArrayId(), id, Archive::PointerBase(clip)); });
        return id;
    }
    void activateResources()
    {
        edit([&] { TarnelProjectResourceManager::ensure()->initialise(working, 0); });
    }
    // In and out are milliseconds within the clip. With the timing flag set the timing is a
    // period, here 4 s; without it the summary shows a count instead.
    static MediaParameters mediaOf(std::uint32_t clip, std::int32_t in, std::int32_t out)
    {
        MediaParameters media;
        media.clipId = clip;
        media.timingFlag = true;
        media.timing = 4000;
        media.start = in;
        media.end = out;
        return media;
    }
    int renderMedia(std::uint32_t clip, std::int32_t in, std::int32_t out, QByteArray* file = nullptr)
    {
        return renderMedia(mediaOf(clip, in, out), file);
    }
    int renderMedia(const MediaParameters& media, QByteArray* file)
    {
        const TimelineFragment& fragment = addElement(TimelineElMedia, media, 10000);
        const std::atomic<bool> go{false};
        const int result = renderFrameArrayElement(fragment, frames, FrameArrayRegistry::process(), go);
        // The file is read before it is removed below. A null pointer skips only the reading; the
        // clean-up still runs, so that the next render in the same test starts without the earlier
        // file.
        if (file)
            *file = readAll(fullFile());
        FrameArrayRegistry::process().clearFrameArrayFiles(0);
        QFile::remove(fullFile());
        return result;
    }

    QString working;
};

// Pixels are given row by row, so pixel (x, y) is entry y * width + x, and the vector has to hold
// width * height entries. Rows are reached through bytesPerLine() because an image may pad them.
Image picture(int width, int height, const std::vector<QRgb>& pixels)
{
    Image image(width, height, Image::FormatRgb32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            reinterpret_cast<QRgb*>(image.bits() + y * image.bytesPerLine())[x] = pixels[std::size_t(y * width + x)];
    return image;
}


TEST_F(EffectsProject, StarfieldBackgroundLaterStarsAndRepeatability)
{
    const MatrixPixels pixels = pixelsOf(3);
    // No stars: every byte of every frame is the inverted background.
    const QByteArray empty = renderStars(starfield(0, 4), QSize(3, 2), pixels, frames);
    // Twelve header bytes, then 300 frames of 3 x 2 pixels at 3 bytes, 18 bytes a frame: 5412 in
    // all.
    ASSERT_EQ(empty.size(), 12 + 300 * 18);
    for (int i = 12; i < empty.size(); i += 3)
        ASSERT_EQ(empty.mid(i, 3), QByteArray::fromHex("ffffaf")) << i;

    // A star halfway out has the colour halfway to its own.
    EXPECT_EQ(StarfieldPreset::starColour(Navy, Gold, 0.5), (RGBData{125, 100, 50, 255, 0x80, 31}));
    EXPECT_EQ(StarfieldPreset::starColour(Navy, Gold, 0.0), Navy);
    EXPECT_EQ(StarfieldPreset::starColour(Navy, Gold, 2.5), Gold);

    // On a 1 x 1 matrix every star lies on the one pixel: the later one wins.
    addPixelMatrix(4, 1, 1, {{1, Archive::findObject<Fixture>(1)->getElementIds().front()}});
    // Replays the preset's random draws for seed 9: two per star, of which the first is thrown
    // away here and the second, times 4, is the phase. The number and order of draws must match
    // those of the preset, or the predicted colour is that of a different phase.
    PresetUtils::MinStd engine(9);
    double phases[2];
    for (double& phase : phases) {
        PresetUtils::uniformReal(engine, 0.0, 1.0);
        phase = PresetUtils::uniformReal(engine, 0.0, 1.0) * 4.0;
    }
    const QByteArray two = renderStars(starfield(2, 9), QSize(1, 1), pixelsOf(4), frames);
    ASSERT_EQ(two.size(), 12 + 300 * 3);
    // Star 1 is drawn after star 0 and covers it, so the single pixel of frame 0 has the colour at
    // phases[1]; star 0's phase is computed only to advance the engine.
    const RGBData later = StarfieldPreset::starColour(Navy, Gold, phases[1]);
    const char inverted[3] = {char(255 - later.red), char(255 - later.green), char(255 - later.blue)};
    EXPECT_EQ(two.mid(12, 3), QByteArray(inverted, 3));

    // The same seed and count give the same 300 frames.
    const QString other = folder.path() + "/other/";
    QDir().mkpath(other);
    const QByteArray first = renderStars(starfield(40, 3), QSize(3, 2), pixels, frames);
    EXPECT_EQ(renderStars(starfield(40, 3), QSize(3, 2), pixels, other).mid(12), first.mid(12));
    // Without this check two renders that both drew no star at all would pass as repeatable.
    EXPECT_NE(first.mid(12), empty.mid(12));

    const TimelineFragment& fragment = addElement(TimelineElStarfield, starfield(40, 3), 10000);
    const std::atomic<bool> go{false};
    ASSERT_EQ(renderFrameArrayElement(fragment, frames, FrameArrayRegistry::process(), go), 1);
    EXPECT_EQ(readAll(fullFile()).mid(12), first.mid(12));
    EXPECT_FALSE(StarfieldPreset::previewPixmap(starfield(40, 3), 32, 16).isNull());
}

TEST(ParticleTextures, TheOrbLoadsOnceAndAMissingFileIsTriedAgain)
{
    const int before = particleTextureReads();
    const QByteArray a = loadParticleTexture(ParticleOrbTexture);
    const QByteArray b = loadParticleTexture(ParticleOrbTexture);
    ASSERT_EQ(a.size(), 40000);
    // Equal data pointers show that the second call returned the shared array and no second copy.
    // An earlier test in the same process may already have loaded the orb, so the count of reads
    // may grow by 0 or 1.
    EXPECT_EQ(a.constData(), b.constData());
    EXPECT_LE(particleTextureReads() - before, 1);
    const auto pixel = [&](int x, int y) { return a.mid((y * 100 + x) * 4, 4); };
    // Blue, green, red, alpha.
    EXPECT_EQ(pixel(49, 49), QByteArray::fromHex("ffffffff"));
    for (auto [x, y] : {std::pair{0, 0}, {99, 0}, {0, 99}, {99, 99}})
        EXPECT_EQ(pixel(x, y), QByteArray(4, '\0'));

    TestSupport::TempDir dir;
    const QString later = dir.file("later.dat");
    // The empty result of this first try must not be remembered, or the load after the file is
    // written would still be empty. Closing the file first makes sure its bytes have been written
    // out.
    EXPECT_TRUE(loadParticleTexture(later).isEmpty());
    QFile file(later);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("abcd");
    file.close();
    EXPECT_EQ(loadParticleTexture(later), QByteArray("abcd"));
}

TEST(ParticleSystem, SlotsBirthPositionsColoursAndBounds)
{
    ParticleSettings settings;
    attachOrbTexture(settings);
    ASSERT_FALSE(settings.texture.isNull());
    settings.i1 = 2000; // cycle
    settings.i2 = 1000; // lifetime
    settings.i3 = 20;   // count
    {
        ParticleSimulation system(40, 20, settings);
        // 20 particles alive at once, each for 1000 of the 2000 ms cycle, need 20 * 2000 / 1000 =
        // 40 slots, one every 50 ms. At 500 ms slot 500 / 50 = 10 is the first active one, with no
        // remainder, hence the fraction of 0.
        EXPECT_EQ(system.slotCount(), 40u);
        EXPECT_EQ(system.activeCount(), 20u);
        system.advanceTo(500);
        EXPECT_EQ(system.firstActiveSlot(), 10u);
        EXPECT_EQ(system.fraction(), 0.0f);
    }
    // Opacity curve 1 with share 0.2: full until age 0.8, then down to the minimum.
    settings.s2 = 1;
    settings.f14 = 0.2f;
    settings.f15 = 0.1f;
    settings.f16 = 0.9f;
    {
        const ParticleSimulation system(10, 10, settings);
        EXPECT_FLOAT_EQ(system.opacityAt(0.5f), 0.9f);
        // Age 0.9 is halfway through the last fifth, so the opacity is halfway between 0.9 and
        // 0.1.
        EXPECT_FLOAT_EQ(system.opacityAt(0.9f), 0.5f);
        EXPECT_NEAR(system.opacityAt(1.0f), 0.1f, 1e-6f);
    }

    // Younger than 33 ms: no motion, at its birth position whatever its speed.
    settings.i2 = 20;
    settings.i3 = 1;
    settings.f2 = 5000.0f;
    settings.p1 = QPointF(10, -20);
    settings.p2 = QPointF(0, 0);
    settings.s2 = 0;
    settings.f16 = 1.0f;
    ParticleSimulation young(40, 20, settings);
    young.advanceTo(700);
    ASSERT_EQ(young.outputs().size(), 1u);
    // The area's centre is (20, 10), and the offset counts as a percentage of half the area: 10 %
    // of 20 is 2, giving x = 22, and -20 % of 10 is -2, giving y = 8.
    EXPECT_NEAR(young.outputs()[0].x, 20.0 + 0.2 * 10, 1e-6);
    EXPECT_NEAR(young.outputs()[0].y, 10.0 + 0.1 * -20, 1e-6);

    // Both colours unset: the particle shows the orb's white.
    settings.colour1 = RGBData{0, 0, 0, 255, 0x80, RGBData::MaskAll};
    settings.i2 = 1000;
    settings.p1 = QPointF(0, 0);
    settings.f2 = 0.0f;
    settings.f11 = settings.f12 = 0.2f;
    ParticleSimulation white(40, 40, settings);
    white.advanceTo(500);
    // The reference points into white's outputs, so white must not advance or go out of scope
    // before the red system is sampled. Both systems differ only in colour, so the particle lies
    // at the same place.
    const auto& particle = white.outputs()[0];
    const RGBData centre = white.colourAt(int(particle.x), int(particle.y));
    EXPECT_GT(centre.red, 200);
    EXPECT_EQ(centre.red, centre.green);
    EXPECT_EQ(centre.green, centre.blue);
    // A birth colour takes over.
    settings.colour2 = RGBData{255, 0, 0, 255, 0x80, RGBData::MaskAll};
    settings.colour3 = settings.colour2;
    ParticleSimulation red(40, 40, settings);
    red.advanceTo(500);
    const RGBData tinted = red.colourAt(int(particle.x), int(particle.y));
    EXPECT_GT(tinted.red, 200);
    EXPECT_EQ(tinted.green, 0);

    // 30 frames a second, cut to whole frames: 33 * 30 / 1000 is 0.99 and gives none.
    EXPECT_EQ(particleFrameCount(1000), 30u);
    EXPECT_EQ(particleFrameCount(33), 0u);

    // count x cycle / lifetime beyond 32 bits, and a lifetime of 0.
    settings.i1 = 4000000000u;
    settings.i2 = 1;
    settings.i3 = 100000;
    const ParticleSimulation bounded(8, 8, settings);
    // 100000 * 4000000000 / 1 is 4e14, far past the 4294967295 a 32-bit count can hold, so the
    // result is cut to MaxSlots rather than wrapped.
    EXPECT_EQ(bounded.slotCount(), ParticleSimulation::MaxSlots);
    // A lifetime of 0 would be a divisor; the system then has no particles and shows the
    // background.
    settings.i2 = 0;
    const ParticleSimulation none(8, 8, settings);
    EXPECT_EQ(none.activeCount(), 0u);
    EXPECT_EQ(none.colourAt(3, 3).red, 0);
}

// The per-column candidate bits the renderer uses must give every pixel the
// colour of all particles, small and large, tinted or not, frame after frame.
TEST(ParticleSystem, ColumnCandidatesGiveEveryPixelTheColourOfAllParticles)
{
    ParticleSettings settings;
    attachOrbTexture(settings);
    ASSERT_FALSE(settings.texture.isNull());
    settings.i1 = 3000;
    settings.i2 = 1500;
    // 40 particles alive at once stay within the 64 bits of a column mask, so candidatesOnRow()
    // may be expected to succeed for every row below.
    settings.i3 = 40;
    settings.f2 = 40.0f;
    settings.p2 = QPointF(30, 20);
    settings.f11 = 0.05f;
    settings.f12 = 0.6f;
    settings.f13 = 0.3f;
    settings.colour1 = RGBData{10, 20, 30, 200, 0x80, RGBData::MaskAll};
    // The untinted pass has to run first: the tints are written into the shared settings and not
    // taken out again.
    for (const bool tinted : {false, true}) {
        if (tinted) {
            settings.colour2 = RGBData{255, 0, 0, 255, 0x80, RGBData::MaskAll};
            settings.colour3 = RGBData{0, 0, 255, 255, 0x80, RGBData::MaskAll};
        }
        ParticleSimulation system(37, 23, settings);
        std::vector<std::uint32_t> onRow;
        std::vector<std::uint64_t> columns;
        int reached = 0;
        for (std::uint32_t time = 0; time < 3000; time += 170) {
            system.advanceTo(time);
            for (int y = 0; y < 23; ++y) {
                // The row's list and the column masks belong together: both hold for this row and
                // this time, so they are rebuilt after each advanceTo() and passed on as a pair.
                system.particlesOnRow(y, onRow);
                ASSERT_TRUE(system.candidatesOnRow(y, onRow, columns));
                ASSERT_EQ(columns.size(), 37u);
                for (int x = 0; x < 37; ++x) {
                    const std::uint64_t bits = columns[std::size_t(x)];
                    // No bit set means no particle can reach the pixel, and the background stands
                    // without any blending. A mask may name too many particles but must not leave
                    // out one that colours the pixel, or the comparison with colourAt() fails.
                    const RGBData byColumn =
                        bits ? system.colourOfCandidates(x, y, onRow, bits) : system.background();
                    reached += bits ? 1 : 0;
                    ASSERT_EQ(byColumn, system.colourAt(x, y)) << "pixel " << x << "," << y << " at " << time;
                }
            }
        }
        // Guards against a pass in which every pixel was plain background, where both ways would
        // agree without a particle being blended.
        EXPECT_GT(reached, 100);
    }
    // Rows outside the area, or more particles than bits, are left to colourAmong.
    ParticleSimulation system(10, 10, settings);
    std::vector<std::uint64_t> columns;
    EXPECT_FALSE(system.candidatesOnRow(-1, {}, columns));
    EXPECT_FALSE(system.candidatesOnRow(10, {}, columns));
    EXPECT_FALSE(
        system.candidatesOnRow(0, std::vector<std::uint32_t>(ParticleSimulation::MaxCandidates + 1, 0), columns));
}

TEST_F(EffectsProject, FirefliesRenderOneCycleAndTheThumbnailsDraw)
{
    FirefliesParameters fireflies;
    fireflies.colourA = Gold;
    fireflies.colourB = Navy;
    fireflies.colourC = RGBData{0, 0, 0, 255, 0x80, RGBData::MaskAll};
    fireflies.timingFlag = true;
    fireflies.timing = 1000;
    fireflies.density = 12;
    fireflies.value1 = 1.0f;
    fireflies.value2 = 1.0f;
    fireflies.value3 = 800;
    fireflies.value4 = 5;
    const TimelineFragment& fragment = addElement(TimelineElFireflies, fireflies, 10000);
    const std::atomic<bool> go{false};
    ASSERT_EQ(renderFrameArrayElement(fragment, frames, FrameArrayRegistry::process(), go), 1);
    const QByteArray file = readAll(fullFile());
    // A cycle of 1000 ms gives 30 frames of 18 bytes; the count also stands as a big-endian number
    // at byte 8 of the header.
    ASSERT_EQ(file.size(), 12 + 30 * 18);
    EXPECT_EQ(bigEndian(file, 8), 30u);
    EXPECT_FALSE(FirefliesPreset::previewPixmap(fireflies, 40, 40).isNull());

    // A cycle far beyond what a file holds is cut, not allocated.
    fireflies.timing = 0xFFFFFFFFu;
    fireflies.value3 = 0xFFFFFFFFu;
    ParticleSettings settings;
    setupFireflyEmitter(QSize(3, 2), fireflies, FirefliesPreset::cycleMs(fireflies, 10000), settings);
    EXPECT_EQ(settings.i2, 0xFFFFFFFFu);
    // Set from the start, so the render returns -1 without working through MaxFrames frames. The
    // opened file is therefore abandoned and not finished.
    const std::atomic<bool> stop{true};
    FrameArrayWriter writer(FrameArrayRegistry::process());
    ASSERT_EQ(writer.open(5, frames, QUuid::createUuid(), pixelsOf(3), particleFrameCount(settings.i1)), 1);
    EXPECT_EQ(writer.frameCount(), FrameArrayWriter::MaxFrames);
    EXPECT_EQ(renderParticleFrames(settings, QSize(3, 2), pixelsOf(3), writer, stop), -1);
    writer.abandon();
}

TEST_F(EffectsProject, MediaFramesFollowTheClipTimes)
{
    TestMedia::VideoSpec spec;
    spec.framesPerSecond = 25;
    spec.frameCount = 250;
    spec.keyFrameInterval = 25;
    const std::uint32_t clip =
        addClip([&](const QString& path) { return TestMedia::writeVideo(path, spec); }, "mp4");
    // The same clip in Matroska, whose track tells no average frame rate.
    const std::uint32_t matroska =
        addClip([&](const QString& path) { return TestMedia::writeVideo(path, spec); }, "mkv");
    const std::uint32_t still =
        addClip([](const QString& path) { return TestMedia::writePicture(path, 8, 8, 0x204060); }, "png");
    activateResources();

    QByteArray file;
    // Byte 12 + frame * 18 + row * 9 + 3 is the red of the second of the row's three pixels, which
    // 255 - value turns back from its inverted form. The lambda reads file as it stands, so a
    // render has to fill it and its size has to be checked before any call.
    auto digit = [&](int frame, int row) {
        return TestMedia::digitOfRed(255 - std::uint8_t(file[12 + frame * 18 + row * 9 + 3]));
    };
    for (const std::uint32_t played : {clip, matroska}) {
        SCOPED_TRACE(played);
        EXPECT_EQ(renderMedia(played, 2000, 6000, &file), 1);
        ASSERT_GE(file.size(), 12);
        // At 25 frames a second a frame lasts 40 ms, so 2000 to 6000 ms covers frames 50 to 149;
        // the frame that starts at 6000 is no longer included.
        EXPECT_EQ(bigEndian(file, 8), 100u);
        ASSERT_EQ(file.size(), 12 + 100 * 18);
        // Frame 0 is the clip's frame 50 (upper half 5, lower half 0), frame 99
        // its frame 149 (4 and 9); scaled to two rows the halves blur a little.
        EXPECT_NEAR(digit(0, 0), 5, 1);
        EXPECT_NEAR(digit(0, 1), 0, 1);
        EXPECT_NEAR(digit(99, 0), 4, 1);
        EXPECT_NEAR(digit(99, 1), 9, 1);
    }

    EXPECT_EQ(renderMedia(clip, 2000, 20000, &file), 1);
    // The clip ends at 250 * 40 = 10000 ms, so only 8000 ms remain after the in time: 200 frames.
    EXPECT_EQ(bigEndian(file, 8), 200u);
    EXPECT_EQ(renderMedia(clip, 3000, 3000, &file), 1);
    EXPECT_EQ(bigEndian(file, 8), 1u);
    // A clip shorter than the in time, times out of order, no clip: nothing.
    EXPECT_EQ(renderMedia(clip, 12000, 13000), 0);
    EXPECT_EQ(renderMedia(clip, 3000, 2000), 0);
    EXPECT_EQ(renderMedia(9999, 0, 1000), 0);

    // The summary names the clip by its file when it has no name of its own.
    MediaParameters named;
    named.clipId = clip;
    EXPECT_TRUE(MediaPreset::describe(named).startsWith("Clip \"clip.mp4\", Count 1"));

    EXPECT_EQ(renderMedia(still, 0, 1000, &file), 1);
    EXPECT_EQ(bigEndian(file, 8), 1u);
    // The still has the one colour 0x204060, stored inverted: ff - 20 = df, ff - 40 = bf, ff - 60
    // = 9f.
    EXPECT_EQ(file.mid(12, 3), QByteArray::fromHex("dfbf9f"));
}

// Every frame of a render holds, byte for byte, the inverted colours
// pictureColour gives for the decoded pictures: clips of another size than
// the matrix, one shorter than the element's times, a still picture, with
// and without mirror, flip and threshold.
TEST_F(EffectsProject, MediaFramesHoldEachDecodedPicturesColours)
{
    TestMedia::VideoSpec shortClip;
    shortClip.frameCount = 12;
    shortClip.keyFrameInterval = 5;
    TestMedia::VideoSpec oddClip;
    oddClip.width = 18;
    oddClip.height = 14;
    oddClip.frameCount = 25;
    const std::uint32_t shortId =
        addClip([&](const QString& path) { return TestMedia::writeVideo(path, shortClip); }, "mp4");
    const std::uint32_t oddId =
        addClip([&](const QString& path) { return TestMedia::writeVideo(path, oddClip); }, "avi");
    const std::uint32_t stillId =
        addClip([](const QString& path) { return TestMedia::writePicture(path, 5, 3, 0x2a8019); }, "png");
    activateResources();
    const MatrixPixels pixels = pixelsOf(3);
    auto clipPath = [](std::uint32_t id) {
        return MediaPreset::resourcePath(Archive::findObject<MediaClip>(id)->getResource());
    };
    // The frame counts fit ten pictures a second: from 300 ms the 12-picture clip has pictures 3
    // to 11 left, which is 9, and 700 to 1900 ms covers pictures 7 to 18 of the odd clip, which is
    // 12.
    const struct
    {
        std::uint32_t clip;
        std::int32_t in;
        std::int32_t out;
        bool mirror;
        bool flip;
        std::uint8_t threshold;
        std::uint32_t frames;
    } cases[] = {
        {shortId, 0, 5000, false, false, 0, 12}, {shortId, 300, 5000, true, true, 90, 9},
        {oddId, 0, 2500, true, false, 0, 25},    {oddId, 700, 1900, false, true, 60, 12},
        {stillId, 0, 1000, true, true, 0, 1},    {stillId, 0, 1000, false, false, 0x81, 1},
    };
    for (const auto& c : cases) {
        MediaParameters media = mediaOf(c.clip, c.in, c.out);
        media.reflectHorizontally = c.mirror ? 1 : 0;
        media.reflectVertically = c.flip ? 1 : 0;
        media.value7 = c.threshold;
        QByteArray file;
        ASSERT_EQ(renderMedia(media, &file), 1);
        ASSERT_EQ(bigEndian(file, 8), c.frames);
        ASSERT_EQ(file.size(), 12 + qsizetype(c.frames) * 18);

        // The clip is decoded a second time here, straight to 3 x 2, and the expected bytes are
        // built from that, so this tests the preset's use of the pictures and not the decoder
        // itself.
        MediaDecoder decoder;
        ASSERT_TRUE(decoder.open(clipPath(c.clip)));
        QByteArray expected(file.size() - 12, '\0');
        std::uint32_t frame = 0;
        decoder.decode(c.in, std::min<std::int64_t>(decoder.durationMs(), c.out), 3, 2,
                       [&](std::int64_t, const Image& image) {
                           // Pictures past the expected count are dropped, because expected is
                           // sized from the file and a further frame would be written behind its
                           // end.
                           if (frame >= c.frames)
                               return;
                           for (std::size_t j = 0; j < pixels.size(); ++j) {
                               const RGBData colour = MediaPreset::pictureColour(
                                   image, pixels[j].x, pixels[j].y, c.mirror, c.flip, c.threshold);
                               char* out = expected.data() + frame * 18 + j * 3;
                               out[0] = char(255 - colour.red);
                               out[1] = char(255 - colour.green);
                               out[2] = char(255 - colour.blue);
                           }
                           ++frame;
                       },
                       std::atomic<bool>{false});
        EXPECT_EQ(frame, c.frames);
        EXPECT_EQ(file.mid(12).toHex(), expected.toHex()) << c.clip << " " << c.in << ".." << c.out;
    }
}

TEST_F(EffectsProject, MediaFilesOutsideTheResourcesOrDamagedRenderBlack)
{
    // A resource that resolves outside the resources folder is never opened.
    const QString outside = folder.path() + "/outside.png";
    ASSERT_TRUE(TestMedia::writePicture(outside, 8, 8, 0xffffff));
    const QUuid key = QUuid::createUuid();
    // The link has the proper resource name and lies inside the folder, but its target does not,
    // so it is the resolved path that must decide.
    QFile::link(outside, working + "/resources/" + key.toString() + ".png");
    auto clip = std::make_shared<MediaClip>();
    clip->setResource(key);
    Archive::ObjectId linked = Archive::INVALID_OBJECT;
    edit([&] { Archive::addObject(MediaClip::_getArrayId(), linked, Archive::PointerBase(clip)); });
    // A damaged file.
    const std::uint32_t damaged = addClip(
        [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(QByteArray(3000, '\x47')) == 3000;
        },
        "mp4");
    activateResources();
    EXPECT_TRUE(MediaPreset::resourcePath(key).isEmpty());
    // Both clips exist in the archive, so the render returns 1 with a single frame whose 18 bytes
    // are zero, unlike an unknown clip id, for which it returns 0.
    for (std::uint32_t id : {std::uint32_t(linked), damaged}) {
        QByteArray file;
        EXPECT_EQ(renderMedia(id, 0, 1000, &file), 1);
        EXPECT_EQ(bigEndian(file, 8), 1u);
        EXPECT_EQ(file.mid(12), QByteArray(18, '\0'));
    }
}

TEST(MediaPreset, MirrorFlipThresholdAndSummary)
{
    const Image image = picture(2, 2, {qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9), qRgb(10, 12, 16)});
    auto rgb = [](const RGBData& c) { return std::tuple(c.red, c.green, c.blue); };
    // Mirror turns x into width - 1 - x and flip does the same with y and the height: (0, 0) with
    // both reads (1, 1), the last pixel.
    EXPECT_EQ(rgb(MediaPreset::pictureColour(image, 0, 0, true, true, 0)), std::tuple(10, 12, 16));
    EXPECT_EQ(rgb(MediaPreset::pictureColour(image, 1, 0, true, false, 0)), std::tuple(1, 2, 3));
    EXPECT_EQ(rgb(MediaPreset::pictureColour(image, 0, 0, false, true, 0)), std::tuple(7, 8, 9));
    // The threshold is held against the brightest channel: here blue 16 reaches 16 and the pixel
    // stays whole, while 15 in the next picture falls below and turns all three channels black.
    EXPECT_EQ(rgb(MediaPreset::pictureColour(image, 1, 1, false, false, 16)), std::tuple(10, 12, 16));
    const Image darker = picture(1, 1, {qRgb(10, 12, 15)});
    EXPECT_EQ(rgb(MediaPreset::pictureColour(darker, 0, 0, false, false, 16)), std::tuple(0, 0, 0));
    // Outside the picture, or a picture that is not 32-bit: black.
    EXPECT_EQ(rgb(MediaPreset::pictureColour(image, 2, 0, false, false, 0)), std::tuple(0, 0, 0));
    EXPECT_EQ(rgb(MediaPreset::pictureColour(image, 0, -1, false, false, 0)), std::tuple(0, 0, 0));
    EXPECT_EQ(rgb(MediaPreset::pictureColour(Image(2, 2, Image::FormatGrayscale8), 0, 0, false, false, 0)),
              std::tuple(0, 0, 0));

    MediaParameters media;
    media.timingFlag = true;
    media.timing = 2500;
    media.start = 1000;
    media.end = 3500;
    media.direction = 2;
    media.reflectVertically = 1;
    EXPECT_EQ(MediaPreset::describe(media),
              "Clip \"\", Period 2.5s, In Time 1s, Out Time 3.5s, Bounce, Flip, Temperature 0");
    media.direction = 0;
    media.reflectVertically = 0;
    media.reflectHorizontally = 1;
    media.value1 = 3200;
    EXPECT_TRUE(MediaPreset::describe(media).endsWith(", Mirror, Temperature 3200"));
}

// A 32-bit picture of pseudo-random bytes (alpha included) whose rows are
// `padding` bytes longer than its pixels, over the caller's buffer.
Image noisyPicture(std::vector<std::uint8_t>& bytes, int width, int height, int padding, std::uint32_t seed,
                   int format = Image::FormatRgb32)
{
    const int stride = width * 4 + padding;
    // The image uses these bytes without owning them, so the vector must outlive it and must not
    // be filled again while the image is in use.
    bytes.assign(std::size_t(stride) * std::size_t(height), 0);
    for (std::uint8_t& byte : bytes) {
        // Unsigned arithmetic wraps by definition, so the sequence is the same on each run for a
        // given seed. The byte is taken from high bits, since the low bits of such a generator
        // repeat after short periods.
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(seed >> 23);
    }
    return Image(bytes.data(), width, height, stride, format);
}

// Pixel maps of a width x height matrix: row by row, snaking, column by
// column, and row by row with gaps and positions outside any picture.
MatrixPixels pixelMap(int width, int height, int order)
{
    MatrixPixels pixels;
    auto add = [&](int x, int y) { pixels.push_back(MatrixPixel{x, y, {std::uint32_t(pixels.size())}}); };
    if (order == 2) {
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                add(x, y);
        return pixels;
    }
    for (int y = 0; y < height; ++y) {
        for (int i = 0; i < width; ++i) {
            const int x = order == 1 && y % 2 ? width - 1 - i : i;
            if (order == 3 && (x + y) % 7 == 3)
                continue;
            add(x, y);
        }
        if (order == 3) {
            // No picture in the sampler test is wider than the matrix by more than 9, so width +
            // 40 is outside each of them, as -1 is on the left.
            add(-1, y);
            add(width + 40, y);
        }
    }
    if (order == 3)
        add(2, -3);
    return pixels;
}

TEST(MediaPreset, FrameSamplerGivesPictureColourForEveryPixelAndFrame)
{
    struct Case
    {
        int matrixWidth;
        int matrixHeight;
        int order;
        bool mirror;
        bool flip;
        std::uint8_t threshold;
    };
    const Case cases[] = {
        {170, 100, 0, false, false, 0}, {170, 100, 0, true, true, 30}, {17, 9, 0, true, false, 0},
        {17, 9, 1, false, true, 200},   {1, 1, 0, false, false, 0},     {1, 13, 2, true, false, 1},
        {31, 7, 3, true, true, 0},      {31, 7, 3, false, false, 128},  {64, 3, 1, true, false, 255},
        {5, 33, 2, false, true, 0},
    };
    for (const Case& c : cases) {
        const MatrixPixels pixels = pixelMap(c.matrixWidth, c.matrixHeight, c.order);
        // One sampler takes the whole series of pictures, so whatever it keeps between calls has
        // to follow each change of size, row length and format.
        MediaPreset::FrameSampler sampler(pixels, c.mirror, c.flip, c.threshold);
        // The pictures of a stream, one after the other: the matrix's size,
        // the same again, sizes of their own (smaller, larger, odd, with
        // padded rows), none, one that is not 32-bit, and the first again.
        std::vector<std::uint8_t> bytes;
        const struct
        {
            int width;
            int height;
            int padding;
            int format;
        } frames[] = {
            {c.matrixWidth, c.matrixHeight, 0, Image::FormatRgb32},
            {c.matrixWidth, c.matrixHeight, 0, Image::FormatArgb32},
            {c.matrixWidth / 2 + 1, c.matrixHeight / 3 + 1, 12, Image::FormatRgb32},
            {c.matrixWidth + 9, c.matrixHeight + 4, 4, Image::FormatRgb32},
            {3, 2, 0, Image::FormatRgb32},
            {0, 0, 0, Image::FormatNone},
            {c.matrixWidth, c.matrixHeight, 0, Image::FormatGrayscale8},
            {c.matrixWidth, c.matrixHeight, 0, Image::FormatRgb32},
        };
        std::uint32_t seed = 7;
        for (const auto& frame : frames) {
            // A new seed for each picture, so two of equal size differ in content and colours left
            // over from the one before would be noticed.
            ++seed;
            const Image image = frame.format == Image::FormatNone
                                    ? Image()
                                    : noisyPicture(bytes, frame.width, frame.height, frame.padding, seed, frame.format);
            const std::vector<RGBData>& colours = sampler.colours(image);
            ASSERT_EQ(colours.size(), pixels.size());
            for (std::size_t j = 0; j < pixels.size(); ++j)
                ASSERT_EQ(colours[j],
                          MediaPreset::pictureColour(image, pixels[j].x, pixels[j].y, c.mirror, c.flip, c.threshold))
                    << c.matrixWidth << "x" << c.matrixHeight << " order " << c.order << " picture " << frame.width
                    << "x" << frame.height << " pixel " << j;
        }
    }
}

// A particle render's file, and the file of the same frames with every
// pixel coloured by colourAt() alone, through the same writer.
std::pair<QByteArray, QByteArray> particleFiles(const ParticleSettings& settings, QSize size,
                                                const MatrixPixels& pixels, const QString& folder)
{
    // Static, because the lookup lambdas capture nothing and hand out its address.
    static const FixtureModelElement element = rgbElement(true);
    FrameArrayRegistry registry;
    const std::atomic<bool> go{false};
    const std::uint32_t frames = particleFrameCount(settings.i1);
    const QUuid fast = QUuid::createUuid();
    const QUuid plain = QUuid::createUuid();
    {
        FrameArrayWriter writer([](std::uint32_t) { return &element; }, registry);
        if (writer.open(1, folder, fast, pixels, frames) != 1
            || renderParticleFrames(settings, size, pixels, writer, go) != 1)
            return {};
        writer.finish();
    }
    {
        FrameArrayWriter writer([](std::uint32_t) { return &element; }, registry);
        if (writer.open(2, folder, plain, pixels, frames) != 1)
            return {};
        ParticleSimulation system(size.width(), size.height(), settings);
        std::vector<RGBData> colours(pixels.size());
        for (std::uint32_t i = 0; i < frames; ++i) {
            // Frame i shows the time i * 1000 / 30 past one lifetime, so frame 0 already has its
            // full number of particles. Frame 4 is at 133 ms, as the division cuts. The product is
            // taken in 64 bits, since i * 1000 outgrows 32 bits from i = 4294968 on. The renderer
            // has to use the same times or the files differ.
            system.advanceTo(std::uint32_t(std::uint64_t(i) * 1000 / 30 + settings.i2));
            for (std::size_t j = 0; j < pixels.size(); ++j)
                colours[j] = system.colourAt(pixels[j].x, pixels[j].y);
            writer.writeInvertedRun(0, i, colours.data(), colours.size());
        }
        writer.finish();
    }
    return {readAll(folder + fast.toString(QUuid::WithBraces) + ".fa"),
            readAll(folder + plain.toString(QUuid::WithBraces) + ".fa")};
}

// The renderer's texture offsets, per-row particle lists and column
// candidates give every pixel of every frame colourAt()'s colour: odd
// sizes, pixel maps in other orders and reaching outside the area, particles
// larger than the area, thrown far outside it, more on a row than the
// candidate bits hold, both blends, tints, and no texture at all.
TEST(ParticleSystem, RenderedFramesEqualThePlainColourOfEveryPixel)
{
    // The reference case's particles over a shorter cycle, blending normally and untinted.
    ParticleSettings base = FrameArrayReference::particles(600);
    ASSERT_FALSE(base.texture.isNull());
    base.flag = false;
    base.colour2 = RGBData{};
    struct Case
    {
        int width;
        int height;
        int order;
        std::function<void(ParticleSettings&)> change;
    };
    // With 200 particles a 20 x 10 area can have more on one row than the 64 bits of a column
    // mask; there candidatesOnRow() returns false and the renderer must come to the same colour
    // another way.
    const Case cases[] = {
        {37, 23, 0, [](ParticleSettings& s) { s.flag = true; s.colour2 = RGBData{255, 60, 0, 255, 0x80, 31}; }},
        {31, 17, 1, [](ParticleSettings& s) {
             s.colour2 = RGBData{255, 0, 0, 255, 0x80, 31};
             s.colour3 = RGBData{0, 0, 255, 255, 0x80, 31};
         }},
        {13, 29, 2, [](ParticleSettings& s) { s.f11 = 2.0f; s.f12 = 3.5f; s.i3 = 6; }},
        {20, 10, 3, [](ParticleSettings& s) { s.i3 = 200; s.flag = true; s.f11 = 0.05f; }},
        {9, 7, 3, [](ParticleSettings& s) { s.f2 = 5000.0f; s.f11 = 0.0f; s.f12 = 0.02f; }},
        {1, 1, 0, [](ParticleSettings& s) { s.f11 = s.f12 = 0.01f; }},
        {64, 3, 1, [](ParticleSettings& s) { s.texture = Image(); }},
    };
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    for (const Case& c : cases) {
        ParticleSettings settings = base;
        c.change(settings);
        const auto [fast, plain] =
            particleFiles(settings, QSize(c.width, c.height), pixelMap(c.width, c.height, c.order), folder);
        // Two failed renders would give two empty files that compare as equal, so emptiness is
        // ruled out first.
        ASSERT_FALSE(fast.isEmpty()) << c.width << "x" << c.height;
        // The frames after the 12-byte header.
        ASSERT_EQ(fast.size(), plain.size());
        EXPECT_EQ(fast.mid(12).toHex(), plain.mid(12).toHex()) << c.width << "x" << c.height << " order " << c.order;
    }
}

} // namespace FrameArrayEffectsTestFile
