/*
 * Reads, writes and edits a list of members and follows the groups nested in it. Loading rebuilds
 * the fields from several archive layouts, while saving writes a single one that load must be able
 * to read back. The kind is a variant whose index is the stored kind number, and its payload
 * decides what the kind-specific getters return. Nested groups are held by id, so walkMembers
 * resolves them through a GroupContext; containsGroup and the id collectors build on that walk.
 * canInsertKey holds the membership rules, and insertKey leaves them to its caller.
 */
#include "model/core/group.h"

#include "archive/access.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/group_context.h"
#include "model/core/legacy_core_data.h"

#include <algorithm>
#include <set>

namespace {

// The smallest a stored member can be: its 2-byte tag and 8-byte value.
constexpr quint64 MinStoredKeySize = 10;

void setBit(Pellin::Bitvector& ids, std::uint32_t id)
{
    Pellin::safeBitvectorSet(ids, id, false);
}

} // namespace

void Group::SpaceData::load(Archive::InStream& in)
{
    quint32 space = 0;
    in >> space;
    spaceId = static_cast<std::int32_t>(space);
    // Reset first, so that an archive before 731 cannot leave a matrix id from earlier contents of
    // this object.
    pixelMatrixId = -1;
    if (in.version >= 731) {
        quint32 matrix = 0;
        in >> matrix;
        pixelMatrixId = static_cast<std::int32_t>(matrix);
    }
}

void Group::SpaceData::save(Archive::OutStream& out) const
{
    // The -1 for "none" is written as 0xFFFFFFFF, and the casts in load turn it back into -1.
    out << static_cast<quint32>(spaceId) << static_cast<quint32>(pixelMatrixId);
}

void Group::load(Archive::InStream& in)
{
    const quint16 v = in.version;

    if (v >= 300) {
        Archive::readRecord(in, userId);
    } else {
        quint32 number = 0;
        QString name;
        in >> number >> name;
        userId.userNumber = number;
        userId.userName = name;
    }

    // The colour takes four bytes from 686 on and one byte from 522 to 685. Before 522 nothing is
    // stored and m_colour stays as it is.
    if (v >= 686) {
        quint32 colour = 0;
        in >> colour;
        m_colour = colour;
    } else if (v >= 522) {
        quint8 colour = 0;
        in >> colour;
        m_colour = colour;
    }

    // Decided by the id under which the object is being loaded. Both branches below need it, as
    // archives up to 711 let a reserved id overrule the stored kind or key.
    const bool reservedId = isSystemGroup(LegacyCoreData::loadingObjectId(in));

    if (v >= 696) {
        quint8 index = 0;
        in >> index;
        // The payload of a stored kind is always read, so that the stream stays
        // in step even where the id overrules the stored kind.
        switch (index) {
        case UserGroupKind:
            m_kind = UserKind{};
            break;
        case SystemGroupKind:
            m_kind = SystemKind{};
            break;
        case DefaultGroupKind: {
            FixtureModelKey key;
            Archive::readRecord(in, key);
            m_kind = key;
            break;
        }
        case SpaceGroupKind: {
            SpaceData data;
            Archive::readRecord(in, data);
            m_kind = data;
            break;
        }
        default:
            break; // an unknown kind leaves the kind as it was
        }
        if (v <= 711 && reservedId)
            m_kind = SystemKind{};
    } else {
        // Before 696 no kind is stored, so it is worked out from the id and the model key. The key
        // is read even for a reserved id, because its bytes come before the members. Manufacturer
        // 0x7FFF marks a key that names no model, which makes a user group.
        FixtureModelKey key;
        if (v >= 264)
            Archive::readRecord(in, key);
        else
            key.readLegacy(in);
        if (reservedId)
            m_kind = SystemKind{};
        else if (key.getManufacturerId() != 0x7FFFu)
            m_kind = key;
        else
            m_kind = UserKind{};
    }

    in.beginTag(Archive::TagVector);
    const quint32 count = in.readCount(MinStoredKeySize);
    std::vector<FixOrGroupKey> members;
    members.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        FixOrGroupKey key;
        Archive::readRecord(in, key);
        if (v <= 36 && key.getKind() == FixOrGroupKey::FixtureElementByIndex) {
            // Older archives kept the fixture id in bytes 3-4.
            auto& bytes = key.bytes();
            // The copy must come before the clearing. With bytes 1 to 4 holding 0, 0, 5, 1 the
            // result is 5, 1, 0, 0.
            bytes[1] = bytes[3];
            bytes[2] = bytes[4];
            bytes[3] = 0;
            bytes[4] = 0;
        }
        members.push_back(key);
    }
    in.endTag(Archive::TagVector);
    // Replaces the old list instead of adding to it, so loading into a group that already has
    // members keeps none of them.
    m_members = std::move(members);
}

void Group::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userId);
    out << static_cast<quint32>(m_colour);
    // The variant index goes into the file, so reordering the alternatives of Kind would change
    // the meaning of stored groups. User and system groups have no payload after it.
    out << static_cast<quint8>(m_kind.index());
    if (const auto* data = std::get_if<SpaceData>(&m_kind))
        Archive::writeRecord(out, *data);
    else if (const auto* key = std::get_if<FixtureModelKey>(&m_kind))
        Archive::writeRecord(out, *key);

    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(m_members.size());
    for (const FixOrGroupKey& key : m_members)
        Archive::writeRecord(out, key);
    out.endTag(Archive::TagVector);
}

std::unique_ptr<Archive::ObjectBase> Group::clone() const
{
    return std::make_unique<Group>(*this);
}

std::optional<FixtureModelKey> Group::getFixtureModelKey() const
{
    if (const auto* key = std::get_if<FixtureModelKey>(&m_kind))
        return *key;
    return std::nullopt;
}

std::int32_t Group::getSpaceId() const
{
    if (const auto* data = std::get_if<SpaceData>(&m_kind))
        return data->spaceId;
    return -1;
}

void Group::setSpaceGroup(std::int32_t spaceId)
{
    // A group that is already a space group keeps its pixel matrix and only changes its space. Any
    // other kind is replaced by fresh data with matrix -1, which also lets the std::get below
    // succeed.
    if (!isSpaceGroup())
        m_kind = SpaceData{};
    std::get<SpaceData>(m_kind).spaceId = spaceId;
}

std::int32_t Group::getPixelMatrixId() const
{
    if (const auto* data = std::get_if<SpaceData>(&m_kind))
        return data->pixelMatrixId;
    return -1;
}

void Group::setPixelMatrixId(std::int32_t pixelMatrixId)
{
    if (auto* data = std::get_if<SpaceData>(&m_kind))
        data->pixelMatrixId = pixelMatrixId;
}

bool Group::isSystemGroup(Archive::ObjectId groupId)
{
    // Ids 3 to 65531 are free, and so are those from 65536 up.
    return groupId <= 2 || (groupId >= 0xFFFCu && groupId <= 0xFFFFu);
}

bool Group::isUserGroup(Archive::ObjectId groupId, const GroupContext& context)
{
    if (isSystemGroup(groupId))
        return false;
    const auto group = context.findGroup(groupId);
    // Broader than the member isUserGroup(): the id of a space group, or of a group that does not
    // exist, gives true here.
    return !group || !group->isDefaultGroup();
}

bool Group::isDefaultGroup(Archive::ObjectId groupId, const GroupContext& context)
{
    const auto group = context.findGroup(groupId);
    return group && group->isDefaultGroup();
}

bool Group::isSpaceGroup(Archive::ObjectId groupId, const GroupContext& context)
{
    const auto group = context.findGroup(groupId);
    return group && group->isSpaceGroup();
}

// Looks at the kind alone. Duplicates and cycles are left to canInsertKey.
bool Group::canInsertKeyType(const FixOrGroupKey& key) const
{
    switch (key.getKind()) {
    case FixOrGroupKey::Fixture:
    case FixOrGroupKey::FixtureElement:
    case FixOrGroupKey::Group:
        return true;
    case FixOrGroupKey::FixtureElementByIndex:
        return isSpaceGroup();
    default:
        return false;
    }
}

bool Group::canInsertKey(const FixOrGroupKey& key, const GroupContext& context) const
{
    switch (key.getKind()) {
    case FixOrGroupKey::Fixture:
    case FixOrGroupKey::FixtureElement:
        return !contains(key);
    case FixOrGroupKey::Group: {
        const Archive::ObjectId otherId = key.getObjectId();
        if (otherId == getObjectId())
            return false;
        const auto other = context.findGroup(otherId);
        // If group 10 already holds group 11, inserting 10 into 11 asks whether 10 contains 11 and
        // is refused. An id without a group cannot be followed and passes this test.
        if (other && other->containsGroup(getObjectId(), context))
            return false; // it would close a cycle
        return !contains(key);
    }
    case FixOrGroupKey::FixtureElementByIndex:
        return isSpaceGroup() && !contains(key);
    default:
        return false;
    }
}

// Visits the members of this group and of every group nested in it, each group
// once, so that a cycle in loaded data cannot make the walk endless. The visit
// returns true to stop the walk.
template <class Visit>
void Group::walkMembers(const GroupContext& context, Visit&& visit) const
{
    std::set<Archive::ObjectId> visited;
    // Marking the starting group first keeps a nested reference back to it from walking its
    // members a second time.
    if (getObjectId() != Archive::INVALID_OBJECT)
        visited.insert(getObjectId());
    std::vector<std::shared_ptr<const Group>> pending;
    const Group* group = this;
    // Owns the nested group that the raw pointer refers to. It is replaced only after the loop
    // over that group's members has ended.
    std::shared_ptr<const Group> holder;
    while (group) {
        for (const FixOrGroupKey& key : group->m_members) {
            // The visit comes before the check for visited groups, so it sees each key met,
            // repeated ones too. That is how containsGroup can find the starting group's own id in
            // a cycle.
            if (visit(key))
                return;
            if (key.getKind() == FixOrGroupKey::Group && visited.insert(key.getObjectId()).second) {
                if (auto nested = context.findGroup(key.getObjectId()))
                    pending.push_back(std::move(nested));
            }
        }
        if (pending.empty())
            break;
        // The group found last is walked first. If the members are groups 11 and 12, both keys are
        // visited, then the members of 12 with what is nested there, then those of 11.
        holder = std::move(pending.back());
        pending.pop_back();
        group = holder.get();
    }
}

bool Group::containsGroup(Archive::ObjectId groupId, const GroupContext& context) const
{
    bool found = false;
    walkMembers(context, [&](const FixOrGroupKey& key) {
        // Overwritten for each key, but a match stops the walk at once, so no later key can reset
        // it.
        found = key.getKind() == FixOrGroupKey::Group && key.getObjectId() == groupId;
        return found;
    });
    return found;
}

// Checks no membership rule, so a caller that must avoid duplicates and cycles asks canInsertKey
// first. With three members, position 1 makes the key the second member and position 3 appends it.
bool Group::insertKey(const FixOrGroupKey& key, int position)
{
    if (position < 0 || static_cast<std::size_t>(position) >= m_members.size())
        m_members.push_back(key);
    else
        m_members.insert(m_members.begin() + position, key);
    return true;
}

int Group::removeKey(const FixOrGroupKey& key)
{
    const int position = indexOf(key);
    if (position >= 0)
        m_members.erase(m_members.begin() + position);
    // The index the key had before it was erased; later members have since moved down by one.
    return position;
}

int Group::indexOf(const FixOrGroupKey& key) const
{
    const auto it = std::find(m_members.begin(), m_members.end(), key);
    return it == m_members.end() ? -1 : static_cast<int>(it - m_members.begin());
}

void Group::removeKeys(const std::function<bool(const FixOrGroupKey&)>& predicate)
{
    std::erase_if(m_members, predicate);
}

void Group::markMembers(Pellin::Bitvector& mask) const
{
    for (const FixOrGroupKey& key : m_members) {
        const std::uint8_t kind = key.getKind();
        if (kind != 1 && kind != 7)
            continue;
        const std::size_t id = key.getObjectId();
        if (id < mask.size())
            mask.set(id);
    }
}

// Only sets bits and never clears them, so calls for several groups build up their union in one
// set. A fixture met twice changes nothing.
void Group::getFixtureIds(Pellin::Bitvector& ids, const GroupContext& context) const
{
    walkMembers(context, [&](const FixOrGroupKey& key) {
        if (key.getKind() == FixOrGroupKey::Fixture || key.getKind() == FixOrGroupKey::FixtureElementByIndex)
            setBit(ids, key.getObjectId());
        return false;
    });
}

void Group::getFixtureElementIds(Pellin::Bitvector& ids, const GroupContext& context) const
{
    walkMembers(context, [&](const FixOrGroupKey& key) {
        switch (key.getKind()) {
        case FixOrGroupKey::Fixture:
        case FixOrGroupKey::FixtureElementByIndex:
            // A fixture stands for all its elements. One that does not exist gives an empty list
            // and adds nothing.
            for (std::uint32_t elementId : context.getFixtureElementIds(key.getObjectId()))
                setBit(ids, elementId);
            break;
        case FixOrGroupKey::FixtureElement:
            setBit(ids, key.getElementId());
            break;
        default:
            break;
        }
        return false;
    });
}
