/*
 * Keeps pixtures at fixed indices in chunks that hold entries only while at least one is in use,
 * along with a running total of model elements. An index splits into chunk and position by
 * division by 10240. Within a chunk the free bits, count and highest position must change
 * together, which place and remove see to. Loading picks one of three layouts by archive version
 * and takes the total from the stream or leaves it at zero, without looking up a model.
 */
#include "model/programming/pixture_container.h"

#include "archive/access.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/legacy_core_data.h"
#include "model/programming/fixture_model.h"
#include "model/programming/legacy_programming_data.h"
#include "model/programming/old_pixture_container.h"
#include "model/programming/pixture.h"

#include <algorithm>

namespace {

// The smallest stored pixture: tag 256 and the fields of archive version 67.
constexpr quint64 MinPixtureSize = 2 + 4 + 4 + 2 + 2;

[[noreturn]] void loadError(const Archive::InStream& in)
{
    throw Archive::archive_exception(Archive::ArrayLoadError, LegacyCoreData::loadingObjectId(in), PixtureContainer::_getArrayId());
}

std::uint32_t elementCountOf(const FixtureModel* model)
{
    return model ? static_cast<std::uint32_t>(model->getElements().size()) : 0;
}

// The model as the calling thread's transaction sees it, or committed.
Archive::ConstObjectPtr<FixtureModel> findModel(std::uint16_t modelId, bool committed)
{
    // With no model id or no current database there is nothing to look up; the empty result counts
    // as zero elements in elementCountOf.
    if (modelId == Pixture::NoModel || Archive::getCurrentDatabase() == Archive::NO_ID)
        return {};
    try {
        return committed ? Archive::get(FixtureModel::_getArrayId(), modelId)
                         : Archive::getFromContext(FixtureModel::_getArrayId(), modelId);
    } catch (const Archive::archive_exception&) {
        // A model that cannot be fetched is treated as absent, so its pixture can still be added
        // or removed, with no change to the total.
        return {};
    }
}

} // namespace

// ---- containers ----

void PixtureContainer::Chunk::allocate()
{
    entries.assign(ChunkSize, Pixture());
    freeBits.resize(ChunkSize);
    // A set bit means free, so a new chunk starts with all bits set.
    freeBits.set();
    count = 0;
    highest = -1;
}

void PixtureContainer::Chunk::release()
{
    entries.clear();
    // clear alone would keep the vector's capacity; this asks for the memory to be given back.
    entries.shrink_to_fit();
    freeBits.clear();
    count = 0;
    highest = -1;
}

std::int64_t PixtureContainer::Chunk::firstUsedFrom(std::uint32_t from) const
{
    if (entries.empty() || count == 0)
        return -1;
    for (std::uint32_t position = from; position < freeBits.size(); ++position) {
        if (!freeBits.test(position))
            return position;
    }
    return -1;
}

std::int64_t PixtureContainer::firstUsedFrom(std::uint64_t index) const
{
    for (std::uint64_t chunk = index / ChunkSize; chunk < ChunkCount; ++chunk) {
        // Only the chunk holding the index is searched from the middle; later ones start at 0.
        // Index 10250 starts at position 10 of chunk 1.
        const std::uint32_t from = chunk == index / ChunkSize ? static_cast<std::uint32_t>(index % ChunkSize) : 0;
        const std::int64_t position = m_chunks[chunk].firstUsedFrom(from);
        if (position >= 0)
            return static_cast<std::int64_t>(chunk * ChunkSize) + position;
    }
    return -1;
}

void PixtureContainer::place(std::uint32_t index, const Pixture& pixture)
{
    Chunk& chunk = m_chunks[index / ChunkSize];
    const std::uint32_t position = index % ChunkSize;
    // A chunk with count 0 has no entries or bits yet, so they must exist before the writes below.
    // The position must be free: place does not check, and a used one would be counted twice.
    if (chunk.count == 0)
        chunk.allocate();
    chunk.freeBits.reset(position);
    chunk.entries[position] = pixture;
    ++chunk.count;
    chunk.highest = std::max<std::int16_t>(chunk.highest, static_cast<std::int16_t>(position));
}

std::int64_t PixtureContainer::add(std::int64_t index, const Pixture& pixture, const FixtureModel* model)
{
    std::uint32_t target = 0;
    if (index == -1) {
        // Chunks that are still empty qualify too, so the lowest chunk with room wins.
        const auto chunk = std::find_if(m_chunks.begin(), m_chunks.end(),
                                        [](const Chunk& c) { return c.count < ChunkSize; });
        if (chunk == m_chunks.end())
            return -1; // all 512000 entries in use
        std::uint32_t position = 0;
        // An empty chunk has no bits to search, and its first free position is 0.
        if (chunk->count != 0) {
            const std::size_t found = chunk->freeBits.find_first();
            if (found == Pellin::Bitvector::npos)
                return -1;
            position = static_cast<std::uint32_t>(found);
        }
        // Position 7 of chunk 2 becomes 2 * 10240 + 7 = 20487.
        target = static_cast<std::uint32_t>(chunk - m_chunks.begin()) * ChunkSize + position;
    } else {
        if (index < 0 || index >= MaxPixtures || isUsed(index))
            return -1;
        target = static_cast<std::uint32_t>(index);
    }
    // All refusals lie above this line, so a failed add changes neither the chunks nor the total.
    place(target, pixture);
    m_elementTotal += elementCountOf(model);
    return target;
}

std::int64_t PixtureContainer::set(std::int64_t index, const Pixture& pixture)
{
    const auto model = findModel(pixture.modelId, false);
    return add(index, pixture, model.get());
}

void PixtureContainer::remove(std::int64_t index)
{
    if (!isUsed(index))
        return;
    Chunk& chunk = m_chunks[static_cast<std::size_t>(index / ChunkSize)];
    const auto position = static_cast<std::uint32_t>(index % ChunkSize);
    chunk.freeBits.set(position);
    --chunk.count;
    // The model id has to be read here, before the entry is released or overwritten below.
    const auto model = findModel(chunk.entries[position].modelId, true);
    // The model may have another element count now than when the pixture was added; the min stops
    // the unsigned total from wrapping below zero.
    m_elementTotal -= std::min(m_elementTotal, elementCountOf(model.get()));
    if (chunk.count == 0) {
        chunk.release();
        return;
    }
    // The other fields keep their old values; the set free bit is what marks the entry unused.
    chunk.entries[position].modelId = Pixture::NoModel;
    // Walks down to the next used position: with 3 and 9 in use, removing 9 makes 3 the highest.
    // The count is not zero here, so there is one to find.
    if (static_cast<std::int32_t>(position) == chunk.highest) {
        std::int32_t lower = static_cast<std::int32_t>(position) - 1;
        while (lower >= 0 && chunk.freeBits.test(static_cast<std::size_t>(lower)))
            --lower;
        chunk.highest = static_cast<std::int16_t>(lower);
    }
}

bool PixtureContainer::isUsed(std::int64_t index) const
{
    if (index < 0 || index >= MaxPixtures)
        return false;
    return m_chunks[static_cast<std::size_t>(index / ChunkSize)].isUsed(static_cast<std::uint32_t>(index % ChunkSize));
}

const Pixture& PixtureContainer::at(std::int64_t index) const
{
    static const Pixture none;
    if (!isUsed(index))
        return none;
    // The reference points into the chunk's vector and dangles once that chunk is emptied or
    // reloaded.
    return m_chunks[static_cast<std::size_t>(index / ChunkSize)].entries[static_cast<std::size_t>(index % ChunkSize)];
}

std::int64_t PixtureContainer::firstIndex() const
{
    if (m_elementTotal == 0)
        return -1;
    return firstUsedFrom(0);
}

std::int64_t PixtureContainer::nextIndex(std::int64_t index) const
{
    // An index of -1 starts the walk at entry 0. The upper limit keeps index + 1 within the
    // container, at most 511999.
    if (m_elementTotal == 0 || index < -1 || index > std::int64_t(MaxPixtures) - 2)
        return -1;
    return firstUsedFrom(static_cast<std::uint64_t>(index + 1));
}

std::uint32_t PixtureContainer::endIndex() const
{
    // The unsigned counter is tested before it is decremented, so chunk 0 is visited and the loop
    // still ends. If the last used chunk is 1 with highest position 4, the result is 10245.
    for (std::uint32_t chunk = ChunkCount; chunk-- > 0;) {
        if (m_chunks[chunk].count != 0 && m_chunks[chunk].highest >= 0)
            return chunk * ChunkSize + static_cast<std::uint32_t>(m_chunks[chunk].highest) + 1;
    }
    return 0;
}

std::uint32_t PixtureContainer::usedCount() const
{
    std::uint32_t count = 0;
    for (const Chunk& chunk : m_chunks)
        count += chunk.count;
    return count;
}

bool PixtureContainer::setCapacity(std::uint32_t capacity)
{
    if (capacity < usedCount())
        return false;
    m_capacity = capacity;
    return true;
}

void PixtureContainer::loadChunks(Archive::InStream& in)
{
    for (Chunk& chunk : m_chunks) {
        quint16 count = 0;
        in >> count;
        // An empty chunk is stored as its zero count alone, so nothing more may be read for it.
        if (count == 0) {
            chunk.release();
            continue;
        }
        in.beginTag(Archive::TagVector);
        const quint32 entries = in.readCount(MinPixtureSize);
        // A stored chunk carries all 10240 entries, free ones included, so an entry's place in the
        // list is its position.
        if (entries != ChunkSize || count > ChunkSize)
            loadError(in);
        chunk.entries.resize(ChunkSize);
        for (Pixture& pixture : chunk.entries)
            Archive::readRecord(in, pixture);
        in.endTag(Archive::TagVector);
        qint16 highest = -1;
        in >> chunk.freeBits >> highest;
        // The operations rely on the chunk's bits, count and highest index agreeing.
        if (chunk.freeBits.size() != ChunkSize || ChunkSize - chunk.freeBits.count() != count || highest < 0
            || highest >= std::int32_t(ChunkSize) || chunk.freeBits.test(static_cast<std::size_t>(highest)))
            loadError(in);
        chunk.count = count;
        chunk.highest = highest;
    }
}

void PixtureContainer::loadFlatList(Archive::InStream& in)
{
    in.beginTag(Archive::TagVector);
    const quint32 count = in.readCount(MinPixtureSize);
    if (count > MaxPixtures)
        loadError(in);
    std::vector<Pixture> list(count);
    for (Pixture& pixture : list)
        Archive::readRecord(in, pixture);
    in.endTag(Archive::TagVector);
    // Here a set bit means used, the reverse of a chunk's free bits.
    Pellin::Bitvector used;
    in >> used;
    for (bitvector_iterator it(used); it != bitvector_iterator(); ++it) {
        // A used index needs an entry of the list, within the container.
        if (*it >= list.size() || *it >= MaxPixtures)
            loadError(in);
        // place is called directly, since the element total follows in the stream and add would
        // count the models as well.
        place(static_cast<std::uint32_t>(*it), list[*it]);
    }
}

void PixtureContainer::loadOldList(Archive::InStream& in)
{
    auto old = std::make_shared<OldPixtureContainer>();
    in.beginTag(Archive::TagArray);
    const quint32 count = in.readCount(MinPixtureSize);
    if (count > OldPixtureContainer::Size)
        loadError(in);
    for (quint32 i = 0; i < count; ++i)
        Archive::readRecord(in, old->pixtures[i]);
    in.endTag(Archive::TagArray);
    Archive::readRecord(in, old->userNumbers);
    // The entries go to the conversion data rather than into this container's chunks; when the
    // stream has no such data, they are dropped.
    if (auto legacy = LegacyProgrammingData::fromStream(in))
        legacy->addOldPixtureContainer(LegacyCoreData::loadingObjectId(in), std::move(old));
}

void PixtureContainer::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    // An object that is loaded again must start empty, as the flat list only adds to the chunks
    // and the old list does not touch them.
    for (Chunk& chunk : m_chunks)
        chunk.release();
    m_elementTotal = 0;

    if (v >= 72)
        in >> m_capacity;
    if (v >= 198)
        loadChunks(in);
    else if (v >= 72)
        loadFlatList(in);
    else
        loadOldList(in);

    // The total comes after the pixtures in the stream. For versions 68 to 71 it is read just to
    // move past it and then reset.
    if (v >= 68)
        in >> m_elementTotal;
    // Old containers are refilled by the project's conversion, which counts again.
    if (v <= 71)
        m_elementTotal = 0;
}

void PixtureContainer::save(Archive::OutStream& out) const
{
    out << m_capacity;
    for (const Chunk& chunk : m_chunks) {
        // The count is written for empty chunks too, because the reader expects one for each of
        // the 50 chunks.
        out << static_cast<quint16>(chunk.count);
        if (chunk.count == 0)
            continue;
        out.beginTag(Archive::TagVector, true);
        out << static_cast<quint32>(chunk.entries.size());
        for (const Pixture& pixture : chunk.entries)
            Archive::writeRecord(out, pixture);
        out.endTag(Archive::TagVector);
        out << chunk.freeBits << static_cast<qint16>(chunk.highest);
    }
    out << m_elementTotal;
}
