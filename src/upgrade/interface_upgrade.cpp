/*
 * Cleans up what touch-interface configurations refer to: the page switchers they list and the
 * fonts in their slots. Both conversions walk the configurations, gather the entries to drop in a
 * local list and edit a configuration only when that list is not empty. They share no state and
 * each checks the version for itself. The font conversion also remembers the fonts it has removed
 * while it moves from one configuration to the next.
 */
#include "upgrade/interface_upgrade.h"

#include "upgrade/upgrade_log.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/interfaces/interface_configuration.h"
#include "model/interfaces/interface_font.h"
#include "model/interfaces/interface_page_switcher.h"

#include <map>
#include <set>
#include <vector>

namespace LegacyUpgrade {

namespace {

constexpr std::uint32_t NoFont = 0xFFFFFFFFu;
constexpr std::uint8_t FirstFontSlot = 0;

// Versions 53 and 61 qualify, 57 and 63 do not.
bool hasUncheckedSwitchers(ArchiveVersion version)
{
    return version < FirstCheckedSwitcherVersion
           || (version >= FirstUncheckedSwitcherGapVersion && version <= LastUncheckedSwitcherGapVersion);
}

} // namespace

void fixupPageSwitchers(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    if (!hasUncheckedSwitchers(version))
        return;
    for (auto it = Archive::ObjectIterator<InterfaceConfiguration>::beginEdit(databaseId); it.next();) {
        const auto configurationId = static_cast<std::uint32_t>(it.getObjectId());
        std::vector<std::uint32_t> foreign;
        // Counts only the configuration's own switchers. For the list 4, 9, 12 with 9 belonging
        // elsewhere, 4 gets number 1 and 12 gets number 2.
        std::uint32_t number = 0;
        for (const std::uint32_t switcherId : it->getPageSwitcherIds()) {
            const auto switcher = Archive::findCommittedObject<InterfacePageSwitcher>(switcherId, databaseId);
            // A foreign switcher is only taken off this list; the object itself stays, as another
            // configuration may own it.
            if (!switcher || switcher->getConfigurationId() != configurationId) {
                foreign.push_back(switcherId);
                continue;
            }
            if (version > LastUnnumberedSwitcherVersion)
                continue;
            ++number;
            if (switcher->getUserNumber() != number)
                Archive::editObject<InterfacePageSwitcher>(switcherId, databaseId)->setUserNumber(number);
        }
        if (foreign.empty())
            continue;
        qCInfo(upgradeLog) << "interface configuration" << configurationId << "drops" << foreign.size()
                           << "page switchers that are gone or not its own";
        const auto configuration = it.current();
        // Removal waits until the walk over the id list is finished, since it changes that list.
        for (const std::uint32_t switcherId : foreign)
            configuration->removePageSwitcher(switcherId);
    }
}

void fixupInterfaceFonts(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    if (version > LastEmptyFontSlotVersion)
        return;
    // Fonts removed here: a configuration that shared one frees its slot too.
    std::set<std::uint32_t> removed;
    for (auto it = Archive::ObjectIterator<InterfaceConfiguration>::beginEdit(databaseId); it.next();) {
        // A working copy: the slots marked below reach the configuration only through `setFontId`
        // at the end.
        std::map<std::uint8_t, std::uint32_t> fonts = it->getFontIds();
        if (version <= LastOwnDefaultFontVersion) {
            const auto first = fonts.find(FirstFontSlot);
            const auto font = first == fonts.end()
                                  ? Archive::ConstObjectPtr<InterfaceFont>()
                                  : Archive::findCommittedObject<InterfaceFont>(first->second, databaseId);
            if (font && font->getName() == InterfaceFont::defaultFontPath()) {
                const std::uint32_t slot = font->getSlot();
                removed.insert(first->second);
                Archive::removeObject(InterfaceFont::_getArrayId(),
                                      Archive::getFromContext(InterfaceFont::_getArrayId(), first->second, databaseId),
                                      databaseId);
                // Slots are keyed by one byte, so a larger number is ignored; 256 would otherwise
                // wrap round to slot 0.
                if (slot <= 0xFF)
                    fonts[static_cast<std::uint8_t>(slot)] = NoFont;
            }
            // This also clears slot 0 itself, whose entry still holds the id just removed. With
            // font 7 removed, the slots {0: 7, 2: 7, 3: 9} keep only slot 3.
            for (auto& [slot, fontId] : fonts) {
                if (removed.count(fontId))
                    fontId = NoFont;
            }
        }
        std::vector<std::uint8_t> empty;
        // Picks up slots that were already stored as empty as well as those marked above, so
        // versions 121 to 127 need only this step.
        for (const auto& [slot, fontId] : fonts) {
            if (fontId == NoFont)
                empty.push_back(slot);
        }
        if (empty.empty())
            continue;
        const auto configuration = it.current();
        for (const std::uint8_t slot : empty)
            configuration->setFontId(slot, NoFont);
    }
}

} // namespace LegacyUpgrade
