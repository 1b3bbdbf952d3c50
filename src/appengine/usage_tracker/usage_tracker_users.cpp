// Who uses an object, and the GUI features the project uses and supports.

#include "appengine/usage_tracker/usage_tracker.h"

#include "appengine/usage_tracker/device_records.h"
#include "appengine/usage_tracker/fixture_records.h"
#include "appengine/usage_tracker/group_records.h"
#include "appengine/usage_tracker/interface_records.h"
#include "appengine/usage_tracker/output_records.h"
#include "appengine/usage_tracker/record_access.h"
#include "appengine/usage_tracker/scoped_number_records.h"
#include "appengine/usage_tracker/trigger_records.h"
#include "model/core/composition.h"
#include "model/core/gui_feature_ids.h"
#include "model/output/universe_key.h"
#include "model/programming/playback_group.h"

namespace UsageTracker {

using namespace UsageRecords;

namespace {

// Runs `work` on the users map of the record that holds the used array's
// users; false when the array has none.
template <class Work>
bool withUsersMap(std::uint32_t usedArray, Work&& work)
{
    // Turns an array number known at run time into a record type known at compile time. The null
    // pointers only carry that type and must not be dereferenced; the callers strip the pointer to
    // get the record class. An array without a case gives false, which both callers ignore, so
    // addUsage on it has no effect and raises no error. A new kind of used object needs its case
    // here.
    switch (usedArray) {
    case 5: return work(static_cast<GroupUsage*>(nullptr));
    case 6: return work(static_cast<StaticSceneUsage*>(nullptr));
    case 12: return work(static_cast<DaliInterfaceUsage*>(nullptr));
    case 14: return work(static_cast<TimelineUsage*>(nullptr));
    case 16: return work(static_cast<TriggerUsage*>(nullptr));
    case 29: return work(static_cast<TriggerScriptUsage*>(nullptr));
    case 34: return work(static_cast<FixtureModelUsage*>(nullptr));
    case 40: return work(static_cast<IoModuleUsage*>(nullptr));
    case 41: return work(static_cast<IoMInstanceUsage*>(nullptr));
    case PlaybackGroup::_getArrayId(): return work(static_cast<PlaybackGroupUsage*>(nullptr));
    default: return false;
    }
}

template <class Change>
void changeUsers(std::uint32_t usedArray, std::uint32_t usedId, Change&& change)
{
    // Unset references end here, which lets callers pass an id without testing it first.
    if (usedId == NoId)
        return;
    withUsersMap(usedArray, [&](auto* tag) {
        using Record = std::remove_pointer_t<decltype(tag)>;
        // Without an editable record the change is dropped silently.
        if (auto record = editRecord<Record>())
            change(record->users);
        return true;
    });
}

template <class Read>
auto readUsers(std::uint32_t usedArray, Read&& read, bool committedPlaybackGroups)
{
    // Takes the result type of the reader and starts from its empty value, so an unknown array or
    // an absent record reads as an empty set or as false.
    decltype(read(std::declval<const UsersMap&>())) answer{};
    withUsersMap(usedArray, [&](auto* tag) {
        using Record = std::remove_pointer_t<decltype(tag)>;
        // The flag matters for playback groups alone. Their users can be read from the committed
        // record, while all other arrays use the current one.
        const auto record = usedArray == PlaybackGroup::_getArrayId() && committedPlaybackGroups
                                ? committedRecord<Record>()
                                : currentRecord<Record>();
        if (record)
            answer = read(record->users);
        return true;
    });
    return answer;
}

// Counts on GuiFeatureUsage; with no transaction open, in one of its own.
void countFeature(std::uint32_t feature, bool add, bool device)
{
    // The device flag picks between two separate maps: what devices support and what the project
    // uses.
    const auto change = [&] {
        if (auto record = editRecord<GuiFeatureUsage>())
            GuiFeatureUsage::count(device ? record->deviceFeatureCounts : record->featureUseCounts, feature, add);
    };
    // Inside an open transaction the count becomes part of it, so it is kept or dropped together
    // with the edit that caused it.
    if (Archive::EditContext::contextExists()) {
        change();
        return;
    }
    // An archive error abandons the own transaction: the count stays as it was.
    Archive::doEdit(change);
}

// Gives 0 both for a value that is not a universe key and for a negative kind, so
// updateUniverseKeyFeatures sees no difference between the two.
std::uint16_t universeKeyKind(const QVariant& value)
{
    if (!value.canConvert<Rdm::UniverseKey>())
        return 0;
    const auto kind = value.value<Rdm::UniverseKey>().getKind();
    return kind < 0 ? 0 : static_cast<std::uint16_t>(kind);
}

} // namespace

void addUsage(std::uint32_t usedArray, std::uint32_t usedId, std::uint32_t userArray, std::uint32_t userId)
{
    changeUsers(usedArray, usedId, [&](UsersMap& users) { Users::addUser(users, usedId, userArray, userId); });
}

void removeUsage(std::uint32_t usedArray, std::uint32_t usedId, std::uint32_t userArray, std::uint32_t userId)
{
    changeUsers(usedArray, usedId, [&](UsersMap& users) { Users::removeUser(users, usedId, userArray, userId); });
}

// Opens the record once for the whole set, where calling addUsage in a loop would open it for each
// id.
void addUsers(std::uint32_t usedArray, std::uint32_t usedId, std::uint32_t userArray, const IdSet& userIds)
{
    changeUsers(usedArray, usedId, [&](UsersMap& users) { Users::addUsers(users, usedId, userArray, userIds); });
}

// Passes true, so the users of a playback group come from the committed record.
IdSet getUsers(std::uint32_t usedArray, std::uint32_t usedId, std::uint32_t userArray)
{
    return readUsers(
        usedArray, [&](const UsersMap& users) { return Users::getUsers(users, usedId, userArray); }, true);
}

bool isUsed(std::uint32_t usedArray, std::uint32_t usedId)
{
    // Playback groups are reported as unused whatever users are recorded for them; getUsers still
    // lists those users.
    if (usedArray == PlaybackGroup::_getArrayId())
        return false;
    return readUsers(
        usedArray, [&](const UsersMap& users) { return Users::isUsed(users, usedId); }, false);
}

void addGuiFeatureUse(std::uint32_t feature)
{
    countFeature(feature, true, false);
}

void removeGuiFeatureUse(std::uint32_t feature)
{
    countFeature(feature, false, false);
}

// Goes to the device counts, so a supported feature does not show up in isGuiFeatureUsed.
void addSupportedGuiFeature(std::uint32_t feature)
{
    countFeature(feature, true, true);
}

void removeSupportedGuiFeature(std::uint32_t feature)
{
    countFeature(feature, false, true);
}

bool isGuiFeatureUsed(std::uint32_t feature)
{
    const auto record = currentRecord<GuiFeatureUsage>();
    // Tests for an entry in the map, not for the number stored in it.
    return record && record->featureUseCounts.count(feature) != 0;
}

bool isGuiFeatureSupported(std::uint32_t feature)
{
    const auto record = currentRecord<GuiFeatureUsage>();
    return record && record->deviceFeatureCounts.count(feature) != 0;
}

std::uint32_t getGuiFeatureUseCount(std::uint32_t feature)
{
    const auto record = currentRecord<GuiFeatureUsage>();
    if (!record)
        return 0;
    // Uses find because the lookup must not insert an entry. A feature without one reads as 0, as
    // does a missing record.
    const auto it = record->featureUseCounts.find(feature);
    return it == record->featureUseCounts.end() ? 0 : it->second;
}

// Each target counts separately: targets 1 and 3 together give two Hmz, two HmzPlus and one
// AdditionalHmzPlusTargets.
void countCompositionTargetFeatures(const Composition& composition, bool add)
{
    for (const auto& entry : composition.getTargets()) {
        // Targets above 7 count nothing here, not even Hmz, unlike countTargetIndex for triggers,
        // which maps them to 0.
        if (entry.first <= 7)
            countCompositionTargetFeature(entry.first, add);
    }
}

void countCompositionTargetFeature(std::uint32_t targetKind, bool add)
{
    // Choosing the function once sends adding and removing through the same tests, so a removal
    // takes back exactly the features that the matching add counted.
    const auto count = add ? addGuiFeatureUse : removeGuiFeatureUse;
    if (targetKind >= 2 && targetKind <= 7)
        count(GuiFeatureIds::AdditionalHmzPlusTargets);
    // Has no condition: each kind passed in counts Hmz, including 0.
    count(GuiFeatureIds::Hmz);
    if (targetKind >= 1 && targetKind <= 7)
        count(GuiFeatureIds::HmzPlus);
}

void addOutputKindFeature(std::uint32_t outputKind)
{
    // Keys are matched exactly and not as a bit mask, so 12 finds nothing although 4 and 8 are
    // both present. Kinds 128 and 256 share one feature.
    static const std::map<std::uint32_t, GuiFeature> featureOfKind = {
        {2, GuiFeatureIds::Wendlorn}, {4, GuiFeatureIds::ArtNet},          {8, GuiFeatureIds::Kinet},
        {16, GuiFeatureIds::Sacn},    {32, GuiFeatureIds::DviDisplayPort}, {64, GuiFeatureIds::QvnDmx},
        {128, GuiFeatureIds::Jdz},    {256, GuiFeatureIds::Jdz},
    };
    const auto it = featureOfKind.find(outputKind);
    if (it != featureOfKind.end())
        addGuiFeatureUse(it->second);
}

void updateUniverseKeyFeatures(const QVariant& newValue, const QVariant& oldValue)
{
    const std::uint16_t newKind = universeKeyKind(newValue);
    const std::uint16_t oldKind = universeKeyKind(oldValue);
    // A move between two universes of the same kind leaves the counts alone. Past this point the
    // kinds differ, so at most one branch of each pair below applies. Going from ArtNetKind to
    // JdzKind removes an ArtNet use in the first pair and adds a Jdz use in the second.
    if (newKind == oldKind)
        return;
    if (newKind == Rdm::UniverseKey::ArtNetKind)
        addGuiFeatureUse(GuiFeatureIds::ArtNet);
    else if (oldKind == Rdm::UniverseKey::ArtNetKind)
        removeGuiFeatureUse(GuiFeatureIds::ArtNet);
    if (newKind == Rdm::UniverseKey::JdzKind)
        addGuiFeatureUse(GuiFeatureIds::Jdz);
    else if (oldKind == Rdm::UniverseKey::JdzKind)
        removeGuiFeatureUse(GuiFeatureIds::Jdz);
}

void countDaliCommandFeature(std::uint32_t commandKind, bool add)
{
    // Only kinds 3 and 4 count. The general Dali feature is left to the caller.
    if (commandKind == 3 || commandKind == 4)
        countFeature(GuiFeatureIds::TridonicCustomDaliCommands, add, false);
}

void countTriggerVariableFeature(std::uint16_t variable, bool add)
{
    if (variable != 0xFFFF)
        countFeature(GuiFeatureIds::TriggerVariables, add, false);
}

void updateTriggerVariableFeature(std::uint16_t newVariable, std::uint16_t oldVariable)
{
    // Only the step between unset and set matters: 0xFFFF to 5 adds a use, 5 to 0xFFFF removes
    // one, and 5 to 9 changes nothing because the reference was already counted.
    if (oldVariable == 0xFFFF && newVariable != 0xFFFF)
        addGuiFeatureUse(GuiFeatureIds::TriggerVariables);
    else if (newVariable == 0xFFFF && oldVariable != 0xFFFF)
        removeGuiFeatureUse(GuiFeatureIds::TriggerVariables);
}

} // namespace UsageTracker
