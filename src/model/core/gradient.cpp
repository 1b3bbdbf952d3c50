#include "model/core/gradient.h"

#include "archive/stream.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

struct GradientData
{
    std::atomic<std::int32_t> ref{1};
    QString name;
    Gradient::Stops stops;
};

namespace {

// The empty record every null gradient refers to. Its holder keeps one
// reference for the program's whole life, so its count never falls to 1 while
// a value refers to it, and a change always gives the value a record of its
// own. Whatever order static objects are destroyed in, the record is freed
// only with its last reference.
GradientData* sharedEmpty()
{
    struct Holder
    {
        GradientData* data = new GradientData;
        ~Holder()
        {
            if (data->ref.fetch_sub(1, std::memory_order_acq_rel) == 1)
                delete data;
        }
    };
    static Holder holder;
    return holder.data;
}

void addRef(GradientData* data)
{
    data->ref.fetch_add(1, std::memory_order_relaxed);
}

void release(GradientData* data)
{
    if (data->ref.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete data;
}

// Positions match within a relative tolerance; exactly 0 matches only 0.
bool positionsMatch(double a, double b)
{
    if (a == 0.0 || b == 0.0)
        return a == b;
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

bool stopsMatch(const Gradient::Stops& a, const Gradient::Stops& b)
{
    if (a.size() != b.size())
        return false;
    return std::equal(a.begin(), a.end(), b.begin(), [](const Gradient::Stop& x, const Gradient::Stop& y) {
        return x.second == y.second && positionsMatch(x.first, y.first);
    });
}

std::uint32_t argbWord(const RGBData& colour)
{
    return std::uint32_t(colour.alpha) << 24 | std::uint32_t(colour.red) << 16 | std::uint32_t(colour.green) << 8 |
           std::uint32_t(colour.blue);
}

RGBData colourOfWord(std::uint32_t word)
{
    RGBData colour;
    colour.red = static_cast<std::uint8_t>(word >> 16);
    colour.green = static_cast<std::uint8_t>(word >> 8);
    colour.blue = static_cast<std::uint8_t>(word);
    colour.alpha = static_cast<std::uint8_t>(word >> 24);
    colour.temperature = 128;
    colour.mask = 31;
    return colour;
}

// A stop read from a stream joins the set unless its position is not a
// number: such a position has no place in the order.
void insertReadStop(Gradient::Stops& stops, double position, std::uint32_t word)
{
    if (std::isnan(position))
        return;
    stops.emplace(position, colourOfWord(word));
}

// A stored stop is a double and a uint32.
constexpr quint64 StoredStopSize = 12;

} // namespace

Gradient::Gradient()
    : m_data(sharedEmpty())
{
    addRef(m_data);
}

Gradient::Gradient(const Gradient& other)
    : m_data(other.m_data)
{
    addRef(m_data);
}

Gradient& Gradient::operator=(const Gradient& other)
{
    if (other.m_data == m_data)
        return *this;
    GradientData* const old = m_data;
    addRef(other.m_data);
    m_data = other.m_data;
    release(old);
    return *this;
}

Gradient::~Gradient()
{
    release(m_data);
}

bool Gradient::isNull() const
{
    return m_data == sharedEmpty();
}

const QString& Gradient::name() const
{
    return m_data->name;
}

const Gradient::Stops& Gradient::stops() const
{
    return m_data->stops;
}

void Gradient::setName(const QString& name)
{
    mutableData().name = name;
}

void Gradient::setStops(const Stops& stops)
{
    if (&stops == &m_data->stops)
        return;
    // Copy first: `stops` may belong to a record this value is about to leave.
    Stops copy = stops;
    mutableData().stops = std::move(copy);
}

bool Gradient::operator==(const Gradient& other) const
{
    if (m_data == other.m_data)
        return true;
    return m_data->name == other.m_data->name && stopsMatch(m_data->stops, other.m_data->stops);
}

void Gradient::detach()
{
    if (m_data->ref.load(std::memory_order_acquire) == 1)
        return;
    auto* copy = new GradientData;
    copy->name = m_data->name;
    copy->stops = m_data->stops;
    GradientData* const old = m_data;
    m_data = copy;
    release(old);
}

GradientData& Gradient::mutableData()
{
    detach();
    return *m_data;
}

Archive::OutStream& operator<<(Archive::OutStream& out, const Gradient& gradient)
{
    out << gradient.name() << static_cast<quint32>(gradient.stops().size());
    for (const Gradient::Stop& stop : gradient.stops())
        out << stop.first << static_cast<quint32>(argbWord(stop.second));
    return out;
}

Archive::InStream& operator>>(Archive::InStream& in, Gradient& gradient)
{
    QString name;
    in >> name;
    if (!name.isNull())
        gradient.setName(name);
    const quint32 count = in.readCount(StoredStopSize);
    if (count == 0)
        return in;
    Gradient::Stops stops;
    for (quint32 i = 0; i < count; ++i) {
        double position = 0;
        quint32 word = 0;
        in >> position >> word;
        insertReadStop(stops, position, word);
    }
    gradient.mutableData().stops = std::move(stops);
    return in;
}

QDataStream& operator<<(QDataStream& out, const Gradient& gradient)
{
    out << gradient.name() << static_cast<quint32>(gradient.stops().size());
    for (const Gradient::Stop& stop : gradient.stops())
        out << stop.first << static_cast<quint32>(argbWord(stop.second));
    return out;
}

QDataStream& operator>>(QDataStream& in, Gradient& gradient)
{
    QString name;
    quint32 count = 0;
    in >> name >> count;
    if (in.status() != QDataStream::Ok)
        return in;
    if (!name.isNull())
        gradient.setName(name);
    if (count == 0)
        return in;
    // The count is not trusted: reading stops at the first failed read, so a
    // short stream ends the loop instead of spinning through the count.
    Gradient::Stops stops;
    for (quint32 i = 0; i < count; ++i) {
        double position = 0;
        quint32 word = 0;
        in >> position >> word;
        if (in.status() != QDataStream::Ok)
            return in;
        insertReadStop(stops, position, word);
    }
    gradient.mutableData().stops = std::move(stops);
    return in;
}
