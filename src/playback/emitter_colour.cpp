/*
 * Holds the table of emitter colours by name and does the arithmetic that turns colours into
 * display colours and emitter levels. Loading starts from the built-in entries and lets each
 * parsed line replace or add a name. The conversions are static and never touch the table:
 * toHueTableHsv reduces a colour to hue, saturation and value, and hueTableLevel reads one record
 * at that point. hueTableLevels converts the colour once and reuses the result for all records.
 */
#include "playback/emitter_colour.h"

#include "model/programming/hue_table.h"

#include <QFile>
#include <QIODevice>
#include <QRegularExpression>

#include <algorithm>

namespace {

struct BuiltIn
{
    const char* name;
    double red, green, blue;
};

constexpr BuiltIn BuiltIns[] = {
    {"Red", 0.56, 0, 0},           {"Green", 0, 0.58, 0},         {"Blue", 0, 0, 0.48},
    {"Cyan", 0, 0.38, 0.48},       {"Red-Orange", 0.52, 0.32, 0}, {"Amber", 0.56, 0.49, 0},
    {"Indigo", 0.15, 0, 0.48},     {"Lime", 0.39, 0.58, 0.09},    {"White", 0.56, 0.58, 0.48},
    {"Mint-Green", 0.47, 0.58, 0.19}, {"Green-Cyan", 0.10, 0.58, 0.36}, {"Cool-White", 0.64, 0.58, 0.23},
    {"Warm-White", 0.48, 0.58, 0.73}, {"Orange", 0.56, 0.42, 0},  {"Deep-Red", 0.30, 0, 0.15},
};

// 1.0 in 16.16. For a hue it is a full turn, so 0x10000 means the same hue as 0.
constexpr std::int32_t EmitterFull = 0x10000;

} // namespace

EmitterColour::EmitterColour()
{
    setBuiltIns();
}

void EmitterColour::setBuiltIns()
{
    m_table.clear();
    for (const BuiltIn& entry : BuiltIns)
        m_table[QString::fromLatin1(entry.name)] = {entry.red, entry.green, entry.blue};
}

void EmitterColour::loadTable(const QString& first, const QString& second, const QString& third)
{
    // Starting over drops names that an earlier load took from files.
    setBuiltIns();
    for (const QString* folder : {&first, &third, &second}) {
        QFile file(*folder + QStringLiteral("/fixtures/huecomponents.txt"));
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            parseFile(file);
    }
}

void EmitterColour::parseFile(QIODevice& device)
{
    // The greedy first group leaves only the last three numbers as contributions, so a name may
    // itself contain commas.
    static const QRegularExpression line(
        QStringLiteral("^(.+)\\s*,\\s*(\\d\\.\\d{1,2})\\s*,\\s*(\\d\\.\\d{1,2})\\s*,\\s*(\\d\\.\\d{1,2})$"));
    while (!device.atEnd()) {
        // Read in bounded pieces: a line longer than the bound is dropped
        // piece by piece rather than held whole.
        QByteArray bytes = device.readLine(MaxLineLength + 1);
        if (bytes.isEmpty())
            break;
        // A line of 1024 characters arrives as 1025 bytes with its newline and is kept. The same
        // size without a newline means the line goes on, so its rest is read off first; otherwise
        // the tail could be parsed as an entry of its own.
        if (bytes.size() > MaxLineLength && !bytes.endsWith('\n')) {
            while (!device.atEnd()) {
                const QByteArray rest = device.readLine(MaxLineLength + 1);
                if (rest.isEmpty() || rest.endsWith('\n'))
                    break;
            }
            continue;
        }
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(bytes).trimmed());
        if (!match.hasMatch())
            continue;
        Contributions values{};
        bool accepted = true;
        for (int i = 0; i < 3; ++i) {
            // The pattern admits numbers up to 9.99, so the range is checked here. One value above
            // 1.0 rejects the whole line, not just that value.
            const float value = match.capturedView(i + 2).toFloat();
            if (value > 1.0f)
                accepted = false;
            values[static_cast<std::size_t>(i)] = value;
        }
        if (!accepted)
            continue;
        const QString name = match.captured(1);
        auto it = m_table.find(name);
        if (it != m_table.end())
            it->second = values;
        else if (m_table.size() < MaxEntries)
            m_table.emplace(name, values);
    }
}

const EmitterColour::Contributions* EmitterColour::find(const QString& name) const
{
    auto it = m_table.find(name);
    return it == m_table.end() ? nullptr : &it->second;
}

QColor EmitterColour::toQColor(const Contributions& c)
{
    // A matrix takes the contributions to display primaries, then the largest result is scaled to
    // 1 and negative ones are cut to 0. Red (0.56, 0, 0) gives about 0.754, -0.305 and 0, which
    // ends as pure red.
    const double r = 1.3459 * c[0] - 0.2556 * c[1] - 0.0511 * c[2];
    const double g = -0.5446 * c[0] + 1.5082 * c[1] + 0.0205 * c[2];
    const double b = 1.2118 * c[2];
    const double m = std::max({r, g, b});
    const auto channel = [m](double v) {
        const double scaled = v / m;
        return scaled > 0 ? std::min(scaled, 1.0) : 0.0;
    };
    // Contributions of 0 make m 0; channel divides by m, so it may only be called after this test.
    if (!(m > 0))
        return QColor::fromRgbF(0, 0, 0, 1);
    return QColor::fromRgbF(static_cast<float>(channel(r)), static_cast<float>(channel(g)),
                            static_cast<float>(channel(b)), 1.0f);
}

EmitterColour::HueSaturationValue EmitterColour::toHueTableHsv(std::int32_t red, std::int32_t green,
                                                               std::int32_t blue)
{
    // 64-bit, because a full channel times 0x10000 no longer fits 32 bits.
    const std::int64_t r = std::clamp(red, 0, EmitterFull);
    const std::int64_t g = std::clamp(green, 0, EmitterFull);
    const std::int64_t b = std::clamp(blue, 0, EmitterFull);
    HueSaturationValue hsv;
    const std::int64_t value = std::max({r, g, b});
    hsv.value = static_cast<std::int32_t>(value);
    if (value == 0)
        return hsv;
    // How far each channel falls short of the strongest one, whose own shortfall is 0. Brightness
    // is divided out, so a dim colour gets the same hue as a bright one.
    const std::int64_t cr = EmitterFull - r * EmitterFull / value;
    const std::int64_t cg = EmitterFull - g * EmitterFull / value;
    const std::int64_t cb = EmitterFull - b * EmitterFull / value;
    const std::int64_t s = std::max({cr, cg, cb});
    hsv.saturation = static_cast<std::int32_t>(s);
    if (s == 0)
        return hsv; // grey: hue 0
    std::int64_t sector = 0;
    std::int64_t fraction = 0;
    // The smallest shortfall marks the strongest channel and the largest the weakest, which
    // selects a sixth of the colour circle; the middle one gives the position inside it. Red
    // 0x8000 with blue 0x10000 has shortfalls 0x8000, 0x10000 and 0, so sector 4, fraction 0x8000
    // and hue 0xC000.
    if (cr < cg) {
        if (cr >= cb) {
            sector = 4;
            fraction = EmitterFull - cr * EmitterFull / s;
        } else if (cg < cb) {
            sector = 0;
            fraction = EmitterFull - cg * EmitterFull / s;
        } else {
            sector = 5;
            fraction = cb * EmitterFull / s;
        }
    } else if (cg >= cb) {
        sector = 3;
        fraction = cg * EmitterFull / s;
    } else if (cr < cb) {
        sector = 1;
        fraction = cr * EmitterFull / s;
    } else {
        sector = 2;
        fraction = EmitterFull - cb * EmitterFull / s;
    }
    std::int64_t hue = (sector * EmitterFull + fraction) * EmitterFull / 0x60000;
    // Pure red lands in sector 5 with a full fraction, which makes exactly 0x10000 and has to wrap
    // to 0.
    if (hue >= EmitterFull)
        hue = 0;
    hsv.hue = static_cast<std::int32_t>(hue);
    return hsv;
}

std::uint8_t EmitterColour::hueTableLevel(const HueSaturationValue& colour, const HueTable& record)
{
    // The upper 11 bits of the hue pick a table entry and the lower 5 weight it against the next.
    // Hue 0xFFF0 is halfway between entries 2047 and 0; the mask closes the circle.
    const std::uint32_t i = static_cast<std::uint32_t>(colour.hue) >> 5;
    const std::uint32_t w = static_cast<std::uint32_t>(colour.hue) & 31u;
    const std::int64_t h =
        (std::int64_t(record.table[i & 2047u]) * (32 - w) + std::int64_t(record.table[(i + 1) & 2047u]) * w) >> 5;
    // Saturation mixes the table level with the record's white level: 200 and 100 at saturation
    // 0x8000 give 150.
    const std::int64_t mixed = (h * colour.saturation + std::int64_t(EmitterFull - colour.saturation) * record.whiteValue) >> 16;
    // Rounded: a full table at 200/255 gives 200, as the colour's own channel does, not 199.
    return static_cast<std::uint8_t>((mixed * colour.value + 0x8000) >> 16);
}

std::map<std::uint32_t, std::uint8_t> EmitterColour::hueTableLevels(std::int32_t red, std::int32_t green,
                                                                    std::int32_t blue,
                                                                    const std::vector<HueTable>& records)
{
    const HueSaturationValue colour = toHueTableHsv(red, green, blue);
    std::map<std::uint32_t, std::uint8_t> levels;
    for (const HueTable& record : records)
        levels.emplace(record.id, hueTableLevel(colour, record));
    return levels;
}
