/*
 * Keeps a controller's universes by output key and links their channels to the values that feed
 * them. Patching stores pointers to the playback parameters' output values, constants or copies of
 * another channel's source; resolving later reads through them, so a tick needs no new patching.
 * Lookups, insertions and erasures first ask acceptsAddress and then use getOutputUniverseKey,
 * both of which a driver can override. Because channels hold raw pointers, unlinkSources must
 * clear them before the memory behind them goes away.
 */
#include "output/universe_based_output_driver.h"

#include "archive/committed_objects.h"
#include "model/output/controller.h"
#include "model/output/patch_record.h"
#include "model/programming/fixture_model_element.h"
#include "output/live_output_frame.h"
#include "output/output_live_mask.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// The bytes of a parameter's 16-bit live output value in memory.
const std::uint8_t* lowByte(const std::uint16_t* value)
{
    // For 0x1234 a little-endian machine stores 34 12, so the low byte is at offset 0; a
    // big-endian one has it at offset 1.
    return reinterpret_cast<const std::uint8_t*>(value) + (std::endian::native == std::endian::little ? 0 : 1);
}

const std::uint8_t* highByte(const std::uint16_t* value)
{
    return reinterpret_cast<const std::uint8_t*>(value) + (std::endian::native == std::endian::little ? 1 : 0);
}

} // namespace

std::uint32_t UniverseBasedOutputDriver::getOutputUniverseKey(const Universe::Address& address) const
{
    return address.getUniverseNumber();
}

DriverUniverse* UniverseBasedOutputDriver::findEntry(const Universe& universe)
{
    if (!acceptsAddress(universe.getAddress()))
        return nullptr;
    auto it = m_universes.find(getOutputUniverseKey(universe.getAddress()));
    return it == m_universes.end() ? nullptr : &it->second;
}

const DriverUniverse* UniverseBasedOutputDriver::findEntry(const Universe& universe) const
{
    // Casting away const is harmless here: the other overload only searches the map.
    return const_cast<UniverseBasedOutputDriver*>(this)->findEntry(universe);
}

bool UniverseBasedOutputDriver::insertEntry(const Universe& universe, std::uint32_t channelCount)
{
    if (!acceptsAddress(universe.getAddress()))
        return false;
    const std::uint32_t key = getOutputUniverseKey(universe.getAddress());
    // The result tells whether the address is accepted, so it is true for a key already held as
    // well.
    if (m_universes.contains(key))
        return true; // the first universe of a key keeps it
    DriverUniverse entry;
    entry.key = key;
    entry.universeId = static_cast<std::int32_t>(universe.getObjectId());
    entry.channels.resize(channelCount);
    m_universes.emplace(key, std::move(entry));
    return true;
}

bool UniverseBasedOutputDriver::eraseEntry(const Universe& universe)
{
    if (!acceptsAddress(universe.getAddress()))
        return false;
    return m_universes.erase(getOutputUniverseKey(universe.getAddress())) != 0;
}

void UniverseBasedOutputDriver::patchElement(const Universe& universe, std::int32_t /*fixElementId*/,
                                             const FixtureModelElement& model, const PatchRecord& record,
                                             const PlayFixElement& element)
{
    DriverUniverse* entry = findEntry(universe);
    if (!entry)
        return;
    std::vector<OutputChannel>& channels = entry->channels;
    const std::size_t start = record.startChannel;
    const std::size_t end = start + record.channelCount;
    // A record that does not fit whole is not patched at all, for instance one reaching past
    // channel 339 in a universe of 340.
    if (end > channels.size())
        return;
    for (std::size_t i = start; i < end; ++i)
        if (channels[i].isOccupied())
            return; // never half a patch, never over another one

    // Finds where the record's patch point begins within the element. With patch points of 3 and 5
    // channels and a record for the second, base is 3 and width 5; if the record starts at 100,
    // element channel 4 lands on 101. Without a matching patch point the width stays 0 and no
    // channel is linked.
    std::uint32_t base = 0;
    std::uint32_t width = 0;
    for (const PatchPointData& point : model.patchPoints) {
        if (point.patchPoint == record.value) {
            width = point.channelCount;
            break;
        }
        base += point.channelCount;
    }
    // Channel c of the element, when it belongs to this record and lies inside it.
    auto slot = [&](std::uint32_t c) -> OutputChannel* {
        if (c < base || c >= base + width)
            return nullptr;
        const std::size_t index = start + (c - base);
        return index < end ? &channels[index] : nullptr;
    };

    for (const auto& [functionId, parameter] : model.parameters) {
        if (parameter.isVirtual || parameter.patchOffset == Parameter::NoOffset)
            continue;
        OutputChannel* first = slot(parameter.patchOffset);
        if (!first)
            continue;
        const PlayParam* param = element.getParam(functionId);
        if (!param)
            continue;
        // The address is kept, not the value, so later changes of the output show without patching
        // again.
        const std::uint16_t* output = param->getOutputAddress();
        // A 16-bit parameter sends its high byte first: 0x1234 puts 0x12 on its channel and 0x34
        // on the next. An 8-bit one has its value in the low byte.
        if (parameter.isSixteenBit()) {
            first->setPointer(highByte(output));
            // The second byte is linked only when it lies in the same record; otherwise the first
            // stands alone.
            if (OutputChannel* second = slot(parameter.patchOffset + 1u))
                second->setPointer(lowByte(output));
        } else {
            first->setPointer(lowByte(output));
        }
    }
    for (const ConstChanInfo& constant : model.constantChannels)
        if (OutputChannel* channel = slot(constant.offset))
            channel->setConstant(constant.value);
    // Duplicates come last, because they take over the source that a parameter or constant has
    // given the other channel by then. Both channels must belong to this record.
    for (const DuplicateChanInfo& duplicate : model.duplicateChannels) {
        OutputChannel* channel = slot(duplicate.offset);
        const OutputChannel* source = slot(duplicate.source);
        if (channel && source)
            channel->copySource(*source);
    }
}

void UniverseBasedOutputDriver::unpatchElement(const Universe& universe, const PatchRecord& record)
{
    DriverUniverse* entry = findEntry(universe);
    if (!entry)
        return;
    // Unlike patching, this clips to the channels there are, so a record is still cleared as far
    // as possible after the universe has shrunk.
    const std::size_t end = std::min<std::size_t>(entry->channels.size(), std::size_t(record.startChannel) + record.channelCount);
    for (std::size_t i = record.startChannel; i < end; ++i)
        entry->channels[i].clearSource();
}

bool UniverseBasedOutputDriver::getChannels(const Universe& universe, const OutputChannel*& first,
                                            const OutputChannel*& end) const
{
    const DriverUniverse* entry = findEntry(universe);
    if (!entry) {
        first = end = nullptr;
        return false;
    }
    // The pointers lead into the entry's own vector and hold only until its channels are resized
    // or swapped or the entry is erased.
    first = entry->channels.data();
    end = first + entry->channels.size();
    return true;
}

void UniverseBasedOutputDriver::swapChannels(const Universe& universe, std::vector<OutputChannel>& channels)
{
    // The whole vectors change places, so the entry takes on the caller's channel count too, and
    // the caller receives the former channels with their sources and park state.
    if (DriverUniverse* entry = findEntry(universe))
        entry->channels.swap(channels);
}

bool UniverseBasedOutputDriver::park(const Universe& universe, std::uint32_t channel, std::uint8_t value)
{
    DriverUniverse* entry = findEntry(universe);
    if (!entry)
        return false;
    // A channel past the end is ignored, yet the result is still true: it says that this driver
    // holds the universe, not that a value was parked.
    if (channel < entry->channels.size()) {
        entry->channels[channel].parkValue = value;
        entry->channels[channel].flags |= OutputChannel::Parked;
    }
    return true;
}

void UniverseBasedOutputDriver::unpark(const Universe& universe, std::uint32_t channel)
{
    DriverUniverse* entry = findEntry(universe);
    if (!entry || channel >= entry->channels.size())
        return;
    entry->channels[channel].parkValue = 0;
    entry->channels[channel].flags &= static_cast<std::uint8_t>(~OutputChannel::Parked);
}

void UniverseBasedOutputDriver::publishValues(PublishedChannelValues::Publication& publication) const
{
    for (const auto& [key, entry] : m_universes)
        publication.store(entry.universeId, entry.channels);
}

void UniverseBasedOutputDriver::unlinkSources(const std::function<bool(const std::uint8_t*)>& retired)
{
    // Only pointer sources are tested; constants refer to no memory. The address passed is that of
    // a single byte, which for a 16-bit parameter may be either half of its value, so the
    // predicate has to recognise both.
    for (auto& [key, entry] : m_universes)
        for (OutputChannel& channel : entry.channels)
            if ((channel.flags & OutputChannel::PointerSource)
                && retired(reinterpret_cast<const std::uint8_t*>(channel.source)))
                channel.clearSource();
}

void UniverseBasedOutputDriver::resolve(const DriverUniverse& entry, std::uint8_t (&values)[512])
{
    resolvePart(entry, 0, values);
}

void UniverseBasedOutputDriver::resolvePart(const DriverUniverse& entry, std::size_t first, std::uint8_t (&values)[512])
{
    const std::size_t size = entry.channels.size();
    // Takes up to 512 channels from first on. With 600 channels and first at 512, 88 values are
    // resolved and the other 424 become zero; a first at or past the end gives only zeros.
    const std::size_t count = first < size ? std::min<std::size_t>(size - first, 512) : 0;
    const OutputChannel* channels = entry.channels.data() + (first < size ? first : 0);
    for (std::size_t i = 0; i < count; ++i)
        values[i] = channels[i].value();
    std::memset(values + count, 0, 512 - count);
}

bool UniverseBasedOutputDriver::controllerUsesShortFrames() const
{
    const Archive::ConstObjectPtr<Controller> controller =
        findCommittedObject<Controller>(static_cast<Archive::ObjectId>(getControllerId()));
    // A controller that cannot be found counts as not using short frames.
    return controller && controller->getDmxOutputMode() == DmxRefreshRate::ShortFrames;
}

QByteArray UniverseBasedOutputDriver::startFrame(const DriverUniverse& entry) const
{
    QByteArray frame = LiveOutputFrame::create(type());
    // A negative id names no universe object to look a mask up for, so the frame keeps the mask
    // bytes it was created with.
    if (entry.universeId >= 0) {
        const auto mask = m_liveMask.channelMask(static_cast<Archive::ObjectId>(entry.universeId)).toBytes();
        std::memcpy(frame.data() + LiveOutputFrame::MaskOffset, mask.data(), mask.size());
    }
    return frame;
}
