/*
 * Moves triggers, conditions and actions from one remote device address to another. The first
 * entry point scans the three arrays through readdressAll and lists what changed; the second takes
 * such a list and goes straight to the objects. Both end in readdress, which compares the object's
 * key with the old address before it edits, then moves the usage tracker's entry, so object and
 * tracker change together or not at all.
 */
#include "operations/trigger_address_operations.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/trigger.h"
#include "model/core/trigger_action.h"
#include "model/core/trigger_condition.h"

#include <utility>

namespace TarnelOperations {

namespace {

// The device key of the object's current record; null when its kind names none.
const RDKey* keyOf(const Trigger& trigger)
{
    // The requires test is settled for each record type at compile time, so a new kind with a
    // remoteDevice member is picked up here without a change.
    return trigger.getData().visit([](const auto& record) -> const RDKey* {
        if constexpr (requires { record.remoteDevice; })
            return &record.remoteDevice;
        else
            return nullptr;
    });
}

RDKey* keyOf(Trigger& trigger)
{
    // Dropping const is allowed because the trigger passed in is itself mutable; the kind test
    // stays in one place.
    return const_cast<RDKey*>(keyOf(std::as_const(trigger)));
}

const RDKey* keyOf(const TriggerCondition& condition)
{
    return &condition.getData().remoteDevice;
}

RDKey* keyOf(TriggerCondition& condition)
{
    return &condition.editData().remoteDevice;
}

const RDKey* keyOf(const TriggerAction& action)
{
    return action.getData().visit([](const auto& record) -> const RDKey* {
        if constexpr (requires { record.remoteDevice; })
            return &record.remoteDevice;
        else
            return nullptr;
    });
}

RDKey* keyOf(TriggerAction& action)
{
    return const_cast<RDKey*>(keyOf(std::as_const(action)));
}

UsageRecords::RemoteDeviceAddress addressOf(const RDKey& key)
{
    return {key.type, key.number};
}

template <class T>
bool readdress(std::uint32_t id, const RDKey& from, const RDKey& to)
{
    // The read-only look comes first, so an object that is gone or names another address is not
    // opened for editing and false is returned.
    const auto current = Archive::findCommittedObject<T>(id);
    const RDKey* named = current ? keyOf(*current) : nullptr;
    if (!named || *named != from)
        return false;
    const auto editable = Archive::editObject<T>(id);
    RDKey* key = editable ? keyOf(*editable) : nullptr;
    if (!key)
        return false;
    *key = to;
    UsageTracker::removeAddressUser(addressOf(from), T::_getArrayId(), id);
    UsageTracker::addAddressUser(addressOf(to), T::_getArrayId(), id);
    return true;
}

template <class T>
void readdressAll(const RDKey& from, const RDKey& to, std::vector<TriggerAddressUser>& changed)
{
    // The ids first: editing while walking the array would move the walk.
    std::vector<std::uint32_t> naming;
    Archive::ArrayIterator it = Archive::getIteratorFromContext(T::_getArrayId());
    while (it.next()) {
        const auto object = it.getAs<T>();
        const RDKey* key = object ? keyOf(*object) : nullptr;
        if (key && *key == from)
            naming.push_back(static_cast<std::uint32_t>(it.getObjectId()));
    }
    for (const std::uint32_t id : naming) {
        if (readdress<T>(id, from, to))
            changed.push_back({T::_getArrayId(), id});
    }
}

} // namespace

std::vector<TriggerAddressUser> readdressTriggerUsers(const RDKey& from, const RDKey& to)
{
    std::vector<TriggerAddressUser> changed;
    // With equal addresses each matching object would be edited and listed as changed although
    // nothing moved.
    if (from == to)
        return changed;
    readdressAll<Trigger>(from, to, changed);
    readdressAll<TriggerCondition>(from, to, changed);
    readdressAll<TriggerAction>(from, to, changed);
    return changed;
}

void readdressTriggerUsers(const std::vector<TriggerAddressUser>& users, const RDKey& from, const RDKey& to)
{
    for (const TriggerAddressUser& user : users) {
        // An array id other than these three is passed over silently.
        if (user.array == Trigger::_getArrayId())
            readdress<Trigger>(user.object, from, to);
        else if (user.array == TriggerCondition::_getArrayId())
            readdress<TriggerCondition>(user.object, from, to);
        else if (user.array == TriggerAction::_getArrayId())
            readdress<TriggerAction>(user.object, from, to);
    }
}

} // namespace TarnelOperations
