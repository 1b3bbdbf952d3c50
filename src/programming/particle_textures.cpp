/*
 * Keeps the raw bytes of sprite files in one process-wide cache and turns matrix sizes and effect
 * parameters into particle settings. Both emitters attach the texture first, then write the same
 * set of settings fields, zeros included. The images they hand out point into the cache's buffers,
 * so the cache must outlive them, and a mutex guards its map and read counter.
 */
#include "programming/particle_textures.h"

#include "model/programming/fireflies_parameters.h"
#include "model/programming/starfield_parameters.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

const QString ParticleOrbTexture = QStringLiteral(":/opencl/textures/particle_orb.dat");

namespace {

constexpr int TextureSide = 100;

struct TextureCache
{
    std::mutex mutex;
    std::map<QString, QByteArray> files;
    int reads = 0;
};

TextureCache& cache()
{
    // Allocated and not deleted, so no static destructor frees the bytes while an image still
    // points at them at exit.
    static TextureCache* instance = new TextureCache;
    return *instance;
}

} // namespace

QByteArray loadParticleTexture(const QString& resourcePath)
{
    TextureCache& c = cache();
    // The lock is held across the read as well, so two threads asking for the same path cannot
    // both load it.
    std::lock_guard<std::mutex> lock(c.mutex);
    const auto found = c.files.find(resourcePath);
    if (found != c.files.end())
        return found->second;
    QFile file(resourcePath);
    // A failed open returns before the counter and the map are touched.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    ++c.reads;
    const QByteArray bytes = file.readAll();
    c.files.emplace(resourcePath, bytes);
    return bytes;
}

int particleTextureReads()
{
    TextureCache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    return c.reads;
}

void attachOrbTexture(ParticleSettings& settings)
{
    const QByteArray bytes = loadParticleTexture(ParticleOrbTexture);
    // The cache keeps these bytes for the life of the process, and nothing
    // writes through the image.
    if (bytes.size() < TextureSide * TextureSide * 4) {
        // A full texture is 100 x 100 x 4 = 40000 bytes; the image constructor is given no length,
        // so a shorter buffer must stop here.
        settings.texture = Image();
        return;
    }
    settings.texture = Image(const_cast<char*>(bytes.constData()), TextureSide, TextureSide, 0, Image::FormatArgb32);
}

void setupOrbEmitter(QSize size, const StarfieldParameters& parameters, ParticleSettings& settings)
{
    attachOrbTexture(settings);
    // Integer division, guarded against zero: a parameter of 1000 gives 200. The reach below
    // truncates from 141.42 to 141, so the cycle becomes 141 x 1000 / 200 = 705.
    const std::uint16_t speed = parameters.speed > 0 ? static_cast<std::uint16_t>(200000u / parameters.speed) : 0;
    settings.f2 = speed; // speed base
    settings.f3 = 0.0f;  // speed spread
    const std::uint32_t reach = static_cast<std::uint32_t>(std::sqrt(2.0 * 100.0 * 100.0));
    const std::uint32_t cycle = speed > 0 ? reach * 1000u / speed : 0;
    settings.i1 = cycle;            // cycle
    settings.i2 = cycle;            // lifetime
    settings.i3 = parameters.count; // count
    settings.s1 = parameters.speed; // seed
    settings.colour1 = parameters.colourA;
    settings.colour1.alpha = parameters.option ? 0 : 255;
    settings.colour1.mask |= RGBData::MaskAlpha;
    settings.f1 = 100.0f;
    settings.p1 = QPointF();
    settings.p2 = QPointF();
    settings.f4 = 0.0f;   // angle base
    settings.f5 = 360.0f; // angle spread
    settings.p3 = QPointF();
    settings.f6 = settings.f7 = settings.f8 = settings.f9 = settings.f10 = 0.0f;
    // Sizes follow the longer side: 500 gives 0.5, hence 0.1 and 0.4 below. Sides under 50 all use
    // 0.05, which keeps the sizes above zero.
    const double g = std::max(std::max(size.width(), size.height()) / 1000.0, 0.05);
    settings.f11 = static_cast<float>(0.2 * g);
    settings.f12 = static_cast<float>(0.8 * g);
    settings.f13 = 0.0f;
    settings.colour2 = parameters.colourB;
    settings.colour3 = parameters.colourB;
    settings.flag = false;
    settings.s2 = 5;
    settings.f14 = 0.2f;
    settings.f15 = 0.0f;
    settings.f16 = parameters.value;
}

void setupFireflyEmitter(QSize size, const FirefliesParameters& parameters, std::uint32_t cycleMs,
                         ParticleSettings& settings)
{
    attachOrbTexture(settings);
    const float speed = parameters.value2;
    settings.i1 = cycleMs;
    // Capped so that a particle does not outlive the cycle: 3000 in a cycle of 2000 becomes 2000.
    settings.i2 = std::min(parameters.value3, cycleMs);
    settings.i3 = parameters.density;
    settings.s1 = parameters.value4;
    settings.colour1 = parameters.colourC;
    settings.colour1.alpha = parameters.option ? 0 : 255;
    settings.colour1.mask |= RGBData::MaskAlpha;
    settings.f1 = 100.0f;
    settings.p1 = QPointF(0, 0);
    settings.p2 = QPointF(200, 200);
    // One factor scales f2, f3 and f7 to f10 together; at 2, f2 and f3 are both 100 and f7 is -20.
    settings.f2 = 50.0f * speed;
    settings.f3 = 50.0f * speed;
    settings.f4 = 0.0f;
    settings.f5 = 360.0f;
    settings.p3 = QPointF(0, 0);
    settings.f6 = 0.0f;
    settings.f7 = -10.0f * speed;
    settings.f8 = -20.0f * speed;
    settings.f9 = 20.0f * speed;
    settings.f10 = 20.0f * speed;
    const double l = std::max(std::max(size.width(), size.height()) / 1000.0, 0.05);
    settings.f11 = static_cast<float>(0.2 * l);
    settings.f12 = static_cast<float>(0.2 * l);
    settings.f13 = static_cast<float>(0.08 * l);
    settings.colour2 = parameters.colourA;
    settings.colour3 = parameters.colourB;
    settings.flag = false;
    settings.s2 = 6;
    settings.f14 = 0.4f;
    settings.f15 = 0.0f;
    settings.f16 = parameters.value1;
}
