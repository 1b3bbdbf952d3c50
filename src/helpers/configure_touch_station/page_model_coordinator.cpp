/*
 * Holds one editable page set for a group of stations and writes back only the parts that differ
 * from what was loaded. Loading takes the first station's pages as both the baseline and the
 * starting point. The setters change the current record, storeCurrentPages copies it into the
 * stored one, and applyToStations writes from the stored one, so page edits must be stored before
 * they are applied. Page names and shown tag sets skip that step and are written from where they
 * are held.
 */
#include "helpers/configure_touch_station/page_model_coordinator.h"

#include "archive/access.h"
#include "archive/archive_error.h"
#include "archive/typed_access.h"
#include "helpers/configure_touch_station/checkable_tag_set_proxy_model.h"
#include "helpers/configure_touch_station/welcome_image_check.h"
#include "media/tarnel_project_resource_manager.h"
#include "models/child_space_filter_model.h"
#include "models/editable_tag_set_filter_model.h"
#include "models/tag_sort_filter_model.h"
#include "model/stations/touch_station.h"
#include "operations/station_operations.h"
#include "pellin_widgets/app/archive_command.h"
#include "touch/default_page.h"

#include <QCoreApplication>

#include <optional>
#include <stdexcept>

namespace {

constexpr std::uint32_t NoId = 0xFFFFFFFFu;

template <class Visit>
void forEachStation(const Pellin::Bitvector& stations, Visit visit)
{
    // Goes through the ids in ascending order and passes over those without a station;
    // loadFromStations takes the first one visited as its baseline.
    for (auto id = stations.find_first(); id != Pellin::Bitvector::npos; id = stations.find_next(id))
        if (const auto station = Archive::findObject<TouchStation>(Archive::ObjectId(id)))
            visit(std::uint32_t(id), *station);
}

PageSet firstPageSet(const std::vector<PageSet>& pages)
{
    // A station without pages counts as one with a default record, so that it can be compared like
    // the others.
    return pages.empty() ? PageSet() : pages.front();
}

QString errorText()
{
    return QCoreApplication::translate("PageModelCoordinator", "Error updating pages");
}

} // namespace

PageModelCoordinator::PageModelCoordinator(const Pellin::Bitvector& stations, QObject* parent)
    : QObject(parent)
    , m_stations(stations)
    , m_checkableTagSets(new CheckableTagSetProxyModel(this))
{
    if (m_stations.none())
        return;
    m_commonSpace = commonSpace(m_stations);
    loadFromStations();
}

PageModelCoordinator::~PageModelCoordinator() = default;

std::uint32_t PageModelCoordinator::commonSpace(const Pellin::Bitvector& stations)
{
    std::optional<std::uint32_t> common;
    bool differ = false;
    // common follows the latest station while differ sticks. For spaces 4, 7, 7 the second station
    // sets differ, and the match of the last two does not clear it, so the result is NoId.
    forEachStation(stations, [&](std::uint32_t, const TouchStation& station) {
        const std::uint32_t space = station.getSpaceLocation().spaceId;
        if (common && *common != space)
            differ = true;
        common = space;
    });
    return common && !differ ? *common : NoId;
}

void PageModelCoordinator::loadFromStations()
{
    bool first = true;
    m_stationsDiffer = false;
    CheckableTagSetProxyModel::ShownTagSets shownTagSets;
    forEachStation(m_stations, [&](std::uint32_t id, const TouchStation& station) {
        if (first) {
            m_stored = station.getPageSets();
            // This copy stays untouched by later edits; it is what tells a user's change from a
            // difference between stations.
            m_loadedFirst = firstPageSet(m_stored);
            m_names = station.getProjectPageNames();
            m_loadedNames = m_names;
            first = false;
        } else if (!(firstPageSet(station.getPageSets()) == m_loadedFirst)
                   || station.getProjectPageNames() != m_loadedNames) {
            m_stationsDiffer = true;
        }
        Pellin::Bitvector shown = station.getVisibleTagSets();
        // Gives every station's vector the same length here; writeStation likewise adjusts the
        // length before it compares.
        shown.resize(40);
        shownTagSets.emplace(id, shown);
    });
    // Has to be copied before the move below empties the local map. isEdited compares against it.
    m_loadedShownTagSets = shownTagSets;
    m_checkableTagSets->setShownTagSets(std::move(shownTagSets));
    setCurrentPages(m_loadedFirst);
}

void PageModelCoordinator::setCurrentPages(const PageSet& pages)
{
    m_current = pages;
    // The checked types mirror the record's project pages. Left stale, they would bring back old
    // pages at the next updateProjectPages.
    m_checkedProjectPages.clear();
    for (const PageTemplateEntry& entry : m_current.projectPages)
        m_checkedProjectPages.insert(entry.type);
}

void PageModelCoordinator::revertCurrentPages()
{
    // Goes back to what was last stored, not to what was loaded, so edits already stored survive.
    setCurrentPages(firstPageSet(m_stored));
}

void PageModelCoordinator::setWelcomePageSettings(const Touch::WelcomePageSettings& settings)
{
    if (settings == m_current.welcomePage)
        return;
    m_current.welcomePage = settings;
    emit welcomePageOptionsChanged(settings);
}

void PageModelCoordinator::setProjectPageChecked(Touch::PageTemplateType type, bool checked)
{
    // Changes only the set of checks; the current record follows when updateProjectPages is
    // called.
    if (checked)
        m_checkedProjectPages.insert(type);
    else
        m_checkedProjectPages.erase(type);
}

bool PageModelCoordinator::isProjectPageChecked(Touch::PageTemplateType type) const
{
    return m_checkedProjectPages.count(type) != 0;
}

void PageModelCoordinator::updateProjectPages()
{
    std::vector<PageTemplateEntry> pages;
    for (int type = int(Touch::PageTemplateType::FirstProjectTemplate);
         type < int(Touch::PageTemplateType::ProjectTemplatesEnd); ++type)
        if (isProjectPageChecked(Touch::PageTemplateType(type)))
            pages.push_back({Touch::PageTemplateType(type), 0});
    m_current.projectPages = std::move(pages);
    // The page just unchecked may have been the default page.
    validateDefaultPage(m_current);
}

void PageModelCoordinator::setFixturePages(const PageSet::FixturePages& pages)
{
    // The default page may now name a fixture page that is gone; it is validated no later than in
    // storeCurrentPages.
    m_current.fixturePages = pages;
}

void PageModelCoordinator::setDefaultPage(const PageIdentifier& page)
{
    m_current.pageIdentifier = page;
}

void PageModelCoordinator::validateDefaultPage(PageSet& pages)
{
    const PageIdentifier& page = pages.pageIdentifier;
    // No object and an Invalid template mean that no default page is chosen, which needs no check.
    const bool empty = !page.object && page.templateType == Touch::PageTemplateType::Invalid;
    if (empty)
        return;
    const Touch::DefaultPage selection = page.object ? Touch::DefaultPage(page.templateType, *page.object)
                                                     : Touch::DefaultPage(page.templateType);
    // With an object the default is a fixture page, without one a project page. If object X has
    // its page T switched off while T of X is the default, the lookup fails and the default is
    // cleared.
    const bool listed = page.object ? selection.isListedFixturePage(pages.fixturePages)
                                    : selection.isListedProjectPage(pages.projectPages);
    if (!listed)
        pages.pageIdentifier = PageIdentifier();
}

void PageModelCoordinator::storeCurrentPages()
{
    validateDefaultPage(m_current);
    // Only the first record is replaced; any further page sets stay as they were read.
    if (m_stored.empty())
        m_stored.push_back(m_current);
    else
        m_stored.front() = m_current;
}

void PageModelCoordinator::setProjectPageName(Touch::PageTemplateType type, const QString& name)
{
    // writeStation reads a missing entry as an empty name, so erasing a loaded name counts as a
    // change and clears it in the stations.
    if (name.isEmpty())
        m_names.erase(type);
    else
        m_names[type] = name;
}

const std::map<std::uint32_t, Pellin::Bitvector>& PageModelCoordinator::shownTagSets() const
{
    return m_checkableTagSets->shownTagSets();
}

void PageModelCoordinator::setShownTagSets(std::uint32_t stationId, const Pellin::Bitvector& tagSets)
{
    CheckableTagSetProxyModel::ShownTagSets shown = m_checkableTagSets->shownTagSets();
    // Only stations found while loading have an entry; other ids are ignored rather than added.
    const auto found = shown.find(stationId);
    if (found == shown.end())
        return;
    found->second = tagSets;
    m_checkableTagSets->setShownTagSets(std::move(shown));
}

void PageModelCoordinator::setProjectModels(QAbstractItemModel* spaces, QAbstractItemModel* tags)
{
    // Each chain is built once. A null source can be supplied by a later call, but a second source
    // for the same chain has no effect.
    if (spaces && !m_spaceModel) {
        m_spaceModel = new ChildSpaceFilterModel(spaces, this);
        m_spaceModel->setParentSpace(m_commonSpace == NoId ? -1 : std::int32_t(m_commonSpace));
    }
    if (tags && !m_editableTagSets) {
        // The tag sets pass through three models in turn: sorted, reduced to the editable ones,
        // then given check states.
        auto* sorted = new TagSortFilterModel(this);
        sorted->setSourceModel(tags);
        m_editableTagSets = new EditableTagSetFilterModel(this);
        m_editableTagSets->setSourceModel(sorted);
        m_checkableTagSets->setSourceModel(m_editableTagSets);
    }
}

std::set<Touch::FixturePageKey> PageModelCoordinator::keysWithPageTemplate(Touch::PageTemplateType type) const
{
    std::set<Touch::FixturePageKey> keys;
    // Searches the current record, so edits that are not stored yet count too.
    for (const auto& [key, entries] : m_current.fixturePages)
        for (const PageTemplateEntry& entry : entries)
            if (entry.type == type)
                keys.insert(key);
    return keys;
}

PageSet PageModelCoordinator::editedFirstPageSet(const std::vector<PageSet>& own) const
{
    // Starts from the station's own pages and takes over a part only if the stored record differs
    // from the loaded one there. If the user changed just the welcome page, a station with other
    // fixture pages keeps those and gets the new welcome page.
    PageSet edited = firstPageSet(own);
    if (m_stored.empty())
        return edited;
    const PageSet& wanted = m_stored.front();
    if (!(wanted.fixturePages == m_loadedFirst.fixturePages))
        edited.fixturePages = wanted.fixturePages;
    if (!(wanted.projectPages == m_loadedFirst.projectPages))
        edited.projectPages = wanted.projectPages;
    if (!(wanted.welcomePage == m_loadedFirst.welcomePage))
        edited.welcomePage = wanted.welcomePage;
    if (!(wanted.pageIdentifier == m_loadedFirst.pageIdentifier))
        edited.pageIdentifier = wanted.pageIdentifier;
    // The result can mix parts of two records, so a default page taken from one may not be listed
    // in the pages kept from the other.
    validateDefaultPage(edited);
    return edited;
}

void PageModelCoordinator::writeStation(std::uint32_t id, TouchStation& station, ResourceManager& resources)
{
    // Names: only the types whose name the user changed.
    std::map<Touch::PageTemplateType, QString> names = station.getProjectPageNames();
    bool namesChanged = false;
    for (int value = int(Touch::PageTemplateType::FirstProjectTemplate);
         value < int(Touch::PageTemplateType::ProjectTemplatesEnd); ++value) {
        const auto type = Touch::PageTemplateType(value);
        const auto wanted = m_names.find(type);
        const auto loaded = m_loadedNames.find(type);
        const QString wantedName = wanted == m_names.end() ? QString() : wanted->second;
        const QString loadedName = loaded == m_loadedNames.end() ? QString() : loaded->second;
        if (wantedName == loadedName)
            continue;
        // A cleared name is written as an empty string, not left out; isEdited treats the two as
        // equal.
        names[type] = wantedName;
        namesChanged = true;
    }
    if (namesChanged)
        station.setProjectPageNames(names);

    std::vector<PageSet> pages = station.getPageSets();
    const PageSet edited = editedFirstPageSet(pages);
    // Images are handled only if this station's welcome page really changes.
    if (!m_stored.empty() && !(edited.welcomePage == firstPageSet(pages).welcomePage))
        for (const auto& [zone, path] : edited.imageZoneTexts()) {
            // The file is copied whole into the project: only a usable picture.
            // The picture the station already holds is the project's own copy;
            // the file it came from may be on another computer.
            const bool held = path == station.getResourceName(std::uint8_t(zone));
            // problem() returns an empty text for a usable picture. An empty path skips this check
            // but is still passed on to setTouchStationImage.
            if (!held && !path.isEmpty() && !WelcomeImageCheck::problem(path).isEmpty())
                throw std::runtime_error("a welcome image is not a usable picture");
            // Throwing leaves applyToStations before its commit, so the stations already handled
            // in the same run are not written either.
            if (!TarnelOperations::setTouchStationImage(std::uint8_t(zone), station, resources, path))
                throw std::runtime_error("a welcome image cannot be read");
        }
    // A station that already matches is not written. Otherwise only its first page set is replaced
    // and the rest of its list is kept.
    if (!m_stored.empty() && !(edited == firstPageSet(pages))) {
        if (pages.empty())
            pages.push_back(edited);
        else
            pages.front() = edited;
        station.setPageSets(pages);
    }

    const auto shown = shownTagSets().find(id);
    if (shown != shownTagSets().end()) {
        Pellin::Bitvector current = station.getVisibleTagSets();
        // Brought to the same length first, so that the comparison is about the bits that are set
        // and not about size.
        current.resize(shown->second.size());
        if (current != shown->second)
            station.setVisibleTagSets(shown->second);
    }
}

bool PageModelCoordinator::isEdited() const
{
    // Looks at the current record as well as the stored one, so an edit the user has not stored
    // yet is also reported.
    if (!(m_current == m_loadedFirst) || !(firstPageSet(m_stored) == m_loadedFirst))
        return true;
    // A name set and one left empty are the same to a station (see writeStation).
    const auto named = [](const PageNames& names) {
        PageNames kept;
        for (const auto& [type, name] : names)
            if (!name.isEmpty())
                kept.emplace(type, name);
        return kept;
    };
    return named(m_names) != named(m_loadedNames) || shownTagSets() != m_loadedShownTagSets;
}

bool PageModelCoordinator::applyToStations()
{
    try {
        // Opened before the first editObject and committed after the last station, which makes all
        // the changes one transaction. An exception in between skips the commit.
        Archive::EditContext edit(0);
        ResourceManager& resources = TarnelProjectResourceManager::ensure()->resources();
        for (auto id = m_stations.find_first(); id != Pellin::Bitvector::npos; id = m_stations.find_next(id)) {
            auto station = Archive::editObject<TouchStation>(Archive::ObjectId(id));
            // An id whose station no longer exists is skipped and does not make the run fail.
            if (station)
                writeStation(std::uint32_t(id), *station, resources);
        }
        edit.commit();
        return true;
    } catch (const Archive::archive_exception& error) {
        if (ArchiveCommand::archiveErrorHandler)
            ArchiveCommand::archiveErrorHandler(errorText(), error);
    } catch (const std::exception&) {
        if (ArchiveCommand::unknownErrorHandler)
            ArchiveCommand::unknownErrorHandler(errorText());
    }
    return false;
}
