/*
 * Keeps account, for one project, of which module owns each type key and which type numbers of
 * each class are still free. A number leaves its free set singly through allocate, or together
 * with a module's whole key map through claimModuleTypes; releaseModuleTypes is the way back. The
 * two maps have to change together, since an owned number still marked free could be handed out a
 * second time. A class needs a free set, from initialise or load, before allocate can give out its
 * numbers.
 */
#include "model/interfaces/io_m_type_tracker.h"

#include "archive/access.h"
#include "archive/member_io.h"
#include "archive/stream.h"

#include <QUuid>

namespace {

constexpr quint64 MinTrackerTag = 2;

} // namespace

void IoMTypeTracker::load(Archive::InStream& in)
{
    // Both maps are read into locals and moved into the members at the end, so a read that throws
    // leaves the tracker as it was.
    Owners owners;
    in.beginTag(Archive::TagMap);
    // The argument is the least size of an entry in bytes: tag 2, array id 4, type number 2 and
    // module id 4, so 12.
    const quint32 ownerCount = in.readCount(MinTrackerTag + 4 + 2 + 4);
    for (quint32 i = 0; i < ownerCount; ++i) {
        IoMTypeKey key;
        Archive::readRecord(in, key);
        quint32 moduleId = 0;
        in >> moduleId;
        owners.insert_or_assign(key, moduleId);
    }
    in.endTag(Archive::TagMap);

    if (in.version <= 121) {
        // A table of these early versions that nothing uses any more.
        in.beginTag(Archive::TagMap);
        const quint32 count = in.readCount(16 + 4);
        for (quint32 i = 0; i < count; ++i) {
            // The values are dropped, but reading them moves the stream on to the free sets.
            QUuid uuid;
            quint32 value = 0;
            in >> uuid >> value;
        }
        in.endTag(Archive::TagMap);
    }

    FreeNumbers freeNumbers;
    in.beginTag(Archive::TagMap);
    const quint32 setCount = in.readCount(4 + MinTrackerTag + 4);
    for (quint32 i = 0; i < setCount; ++i) {
        quint32 arrayId = 0;
        Pellin::Bitvector numbers;
        in >> arrayId >> numbers;
        freeNumbers.insert_or_assign(arrayId, std::move(numbers));
    }
    in.endTag(Archive::TagMap);

    m_owners = std::move(owners);
    m_freeNumbers = std::move(freeNumbers);
}

void IoMTypeTracker::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(m_owners.size());
    for (const auto& [key, moduleId] : m_owners) {
        Archive::writeRecord(out, key);
        out << moduleId;
    }
    out.endTag(Archive::TagMap);

    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(m_freeNumbers.size());
    for (const auto& [arrayId, numbers] : m_freeNumbers)
        out << arrayId << numbers;
    out.endTag(Archive::TagMap);
}

void IoMTypeTracker::initialise(std::uint32_t triggerCount, std::uint32_t conditionCount, std::uint32_t actionCount)
{
    const std::pair<std::uint32_t, std::uint32_t> classes[] = {
        {IoMTypeKey::TriggerArray, triggerCount},
        {IoMTypeKey::ConditionArray, conditionCount},
        {IoMTypeKey::ActionArray, actionCount},
    };
    for (const auto& [arrayId, count] : classes) {
        // Refilling an existing set would mark numbers as free that m_owners still gives to
        // modules.
        if (m_freeNumbers.count(arrayId))
            continue;
        Pellin::Bitvector numbers(count);
        // A set bit is a free number: a count of 32768 frees 0 to 32767.
        numbers.set();
        m_freeNumbers.emplace(arrayId, std::move(numbers));
    }
}

std::uint16_t IoMTypeTracker::allocate(std::uint32_t arrayId, std::uint32_t moduleId)
{
    const auto it = m_freeNumbers.find(arrayId);
    if (it == m_freeNumbers.end())
        return IoMTypeKey::NoTypeNumber;
    Pellin::Bitvector& numbers = it->second;
    const std::size_t lowest = numbers.find_first();
    // 65535 is itself the mark for "no number", and 65536 would turn into 0 in the cast below. As
    // this is the lowest free number, no smaller one is left to try.
    if (lowest == Pellin::Bitvector::npos || lowest >= IoMTypeKey::NoTypeNumber)
        return IoMTypeKey::NoTypeNumber;
    const auto number = static_cast<std::uint16_t>(lowest);
    // Inserting can throw, so the owner is recorded before the bit is cleared: on failure the
    // number stays free.
    m_owners.insert_or_assign(IoMTypeKey(arrayId, number), moduleId);
    numbers.reset(lowest);
    return number;
}

void IoMTypeTracker::claimKeys(const IoModule& module, std::uint32_t moduleId)
{
    for (const auto& [key, index] : module.getTypeIndexByKey()) {
        // The claim is unconditional: a key that had another owner passes to this module.
        m_owners.insert_or_assign(key, moduleId);
        // A number outside the class's free set was never free: nothing to take.
        const auto numbers = m_freeNumbers.find(key.arrayId);
        if (numbers != m_freeNumbers.end())
            Pellin::safeBitvectorReset(numbers->second, key.typeNumber);
    }
}

void IoMTypeTracker::claimModuleTypes(std::uint32_t moduleId)
{
    const Archive::ConstObjectPtr<IoModule> module(Archive::getFromContext(IoModule::_getArrayId(), moduleId));
    if (module)
        claimKeys(*module, moduleId);
}

void IoMTypeTracker::releaseModuleTypes(std::uint32_t moduleId)
{
    // Works from the committed key map, so keys that only the open edit has added are not given
    // back here.
    const Archive::ConstObjectPtr<IoModule> module(Archive::get(IoModule::_getArrayId(), moduleId));
    if (!module)
        return;
    for (const auto& [key, index] : module->getTypeIndexByKey()) {
        const auto owner = m_owners.find(key);
        // Freeing a number another module holds would hand it out twice.
        if (owner != m_owners.end() && owner->second != moduleId)
            continue;
        // A key without an owner skips this step, yet its number is still freed below.
        if (owner != m_owners.end())
            m_owners.erase(owner);
        // Numbers beyond the class's free set are not added to it.
        const auto numbers = m_freeNumbers.find(key.arrayId);
        if (numbers != m_freeNumbers.end())
            Pellin::safeBitvectorSet(numbers->second, key.typeNumber, false);
    }
}

std::int32_t IoMTypeTracker::ownerOf(const IoMTypeKey& key) const
{
    const auto it = m_owners.find(key);
    return it == m_owners.end() ? -1 : static_cast<std::int32_t>(it->second);
}

bool IoMTypeTracker::addToProjectIfMissing(Archive::DatabaseId databaseId)
{
    if (Archive::getFromContext(_getArrayId(), ProjectObjectId, databaseId).holdsObject())
        return false;
    auto tracker = std::make_shared<IoMTypeTracker>();
    tracker->initialise(NumbersPerClass, NumbersPerClass, NumbersPerClass);
    Archive::ObjectId objectId = ProjectObjectId;
    Archive::addObject(_getArrayId(), objectId, Archive::PointerBase(tracker), databaseId);
    return true;
}
