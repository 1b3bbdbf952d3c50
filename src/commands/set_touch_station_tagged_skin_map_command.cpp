/*
 * Replaces the tag-to-skin maps of a set of touch stations and keeps the usage tracker in step.
 * The constructor gives every station found the same wanted map; after the first run each entry
 * holds that station's own former map, so the stations may differ from then on. Both directions
 * run the same swap.
 */
#include "commands/set_touch_station_tagged_skin_map_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "commands/mergeable_command_id.h"
#include "model/stations/touch_station.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

SetTouchStationTaggedSkinMapCommand::SetTouchStationTaggedSkinMapCommand(const Pellin::Bitvector& stations,
                                                                         const SkinMap& skins, QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("SetTouchStationTaggedSkinMapCommand", "Assign skins to tags"), parent)
{
    for (auto bit = stations.find_first(); bit != Pellin::Bitvector::npos; bit = stations.find_next(bit)) {
        if (Archive::findCommittedObject<TouchStation>(static_cast<Archive::ObjectId>(bit)))
            m_maps[static_cast<std::uint32_t>(bit)] = skins;
    }
}

int SetTouchStationTaggedSkinMapCommand::id() const
{
    return Commands::mergeableCommandId<SetTouchStationTaggedSkinMapCommand>();
}

bool SetTouchStationTaggedSkinMapCommand::mergeNext(const QUndoCommand* other)
{
    // Nothing is copied from the newer command: this one already holds the maps from before both,
    // and its next swap picks up the newest ones from the stations. The size test must come first,
    // since std::equal would otherwise read past the end of a shorter map. Both maps are sorted by
    // station id, so comparing keys pairwise is enough.
    const auto* same = dynamic_cast<const SetTouchStationTaggedSkinMapCommand*>(other);
    return same && same->m_maps.size() == m_maps.size()
           && std::equal(m_maps.begin(), m_maps.end(), same->m_maps.begin(),
                         [](const auto& a, const auto& b) { return a.first == b.first; });
}

void SetTouchStationTaggedSkinMapCommand::swap()
{
    for (auto& [stationId, skins] : m_maps) {
        const auto station = Archive::editObject<TouchStation>(static_cast<Archive::ObjectId>(stationId));
        if (!station)
            continue;
        // Copied before the station is changed, as the tracker has to drop the old tags and the
        // entry has to keep the old map.
        SkinMap current = station->getTaggedSkins();
        UsageTracker::removeStationFromSkinTags(stationId, current);
        UsageTracker::addStationToSkinTags(stationId, skins);
        station->setTaggedSkins(skins);
        skins = std::move(current);
    }
}
