#include "upgrade/trigger_upgrade.h"

#include "upgrade/upgrade_log.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/gui_features.h"
#include "model/core/trigger_action.h"
#include "model/programming/playback_group.h"

#include <utility>
#include <vector>

namespace LegacyUpgrade {

namespace {

constexpr std::uint8_t ReleaseTargetMask = 0x03;
constexpr std::uint8_t ReleaseGroupMask = 0x1C;
constexpr std::uint8_t SameGroupMode = 0x10;
constexpr std::uint32_t NoPlaybackGroup = 0xFFFFFFFFu;
constexpr Archive::ObjectId GuiFeaturesId = 2;

bool isRetiredGroupMode(std::uint8_t groupBits)
{
    return groupBits == 0x0C || groupBits == 0x14 || groupBits == 0x18 || groupBits == 0x1C;
}

} // namespace

std::uint8_t convertedReleaseMode(std::int32_t actionType, std::uint8_t mode)
{
    std::uint8_t converted = mode;
    if ((mode & ReleaseTargetMask) == 0) {
        const std::uint8_t target = actionType == ACTION_START_SCENE ? 1 : 0;
        converted = static_cast<std::uint8_t>((target | (mode & ReleaseGroupMask)) + 1);
    }
    if (isRetiredGroupMode(converted & ReleaseGroupMask))
        converted = static_cast<std::uint8_t>((converted & ReleaseTargetMask) | SameGroupMode);
    return converted;
}

void fixupTriggerActions(Archive::DatabaseId databaseId)
{
    for (auto it = Archive::ObjectIterator<TriggerAction>::beginEdit(databaseId); it.next();) {
        const TriggerActionType type = it->getData().getType();
        if (type != ACTION_START_TIMELINE && type != ACTION_START_SCENE)
            continue;
        const ReleaseOptions* options = it->getData().releaseOptions();
        if (!options)
            continue;
        const std::uint8_t mode = convertedReleaseMode(type, options->releaseFlags);
        std::uint32_t group = options->releaseGroup;
        if (group != NoPlaybackGroup
            && !Archive::findCommittedObject<PlaybackGroup>(static_cast<Archive::ObjectId>(group), databaseId)) {
            qCInfo(upgradeLog) << "trigger action" << it.getObjectId() << "loses the missing playback group" << group;
            group = NoPlaybackGroup;
        }
        if (mode == options->releaseFlags && group == options->releaseGroup)
            continue;
        ReleaseOptions* edited = it.current()->editData().editReleaseOptions();
        edited->releaseFlags = mode;
        edited->releaseGroup = group;
    }
}

void fixupGuiFeatures(ArchiveVersion version, Archive::DatabaseId databaseId, const FeatureFlags& flags)
{
    std::vector<std::pair<GuiFeature, GuiFeatures::State>> changes;
    if (flags.a)
        changes.emplace_back(34, GuiFeatures::Enabled);
    if (flags.b)
        changes.emplace_back(35, GuiFeatures::Enabled);
    const auto features = Archive::findCommittedObject<GuiFeatures>(GuiFeaturesId, databaseId);
    if (version <= LastFeature32OffVersion && features && features->getState(32) == GuiFeatures::Disabled)
        changes.emplace_back(32, GuiFeatures::Auto);
    if (version <= LastWithoutFeature37Version)
        changes.emplace_back(37, GuiFeatures::Auto);
    if (version <= LastWithoutFeature43Version)
        changes.emplace_back(43, GuiFeatures::Enabled);
    if (version <= LastWithoutFeature46Version)
        changes.emplace_back(46, GuiFeatures::Enabled);
    if (version <= LastWithoutFeature49Version)
        changes.emplace_back(49, GuiFeatures::Enabled);
    if (changes.empty())
        return;
    if (!features) {
        qCWarning(upgradeLog) << "feature switches left alone: the project has no feature object";
        return;
    }
    GuiFeatures result = *features;
    for (const auto& [feature, state] : changes)
        result.setState(feature, state);
    if (result == *features)
        return;
    const auto edited = Archive::editObject<GuiFeatures>(GuiFeaturesId, databaseId);
    for (const auto& [feature, state] : changes)
        edited->setState(feature, state);
}

} // namespace LegacyUpgrade
