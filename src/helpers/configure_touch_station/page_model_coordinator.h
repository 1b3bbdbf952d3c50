#pragma once

// The page configuration of the touch stations the touch-station helper
// configures: read once from the stations (the lowest station's first page
// set), edited in memory while the user walks through the helper, and
// written into every station in one archive transaction when it finishes.
// Only what the user changed is written: each station keeps its own fixture
// pages, project pages, welcome page, default page, page names and shown tag
// sets unless the user changed that part, so stations that differ are never
// made copies of the lowest one. Cancelling drops everything.

// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "model/stations/page_set.h"
#include "model/stations/touch_enumerations.h"
#include "model/stations/welcome_page_settings.h"
#endif
#include "pellin_core/id_set.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class CheckableTagSetProxyModel;
class ChildSpaceFilterModel;
class EditableTagSetFilterModel;
class QAbstractItemModel;
class ResourceManager;
class TouchStation;

class PageModelCoordinator : public QObject
{
    Q_OBJECT

public:
    using PageNames = std::map<Touch::PageTemplateType, QString>;

    PageModelCoordinator(const Pellin::Bitvector& stations, QObject* parent = nullptr);
    ~PageModelCoordinator() override;

    // The space all existing stations of the set lie in; -1 when there is no
    // station or they lie in different spaces.
    static std::uint32_t commonSpace(const Pellin::Bitvector& stations);
    std::uint32_t commonSpace() const { return m_commonSpace; }
    // True when the existing stations' first page sets or page names differ.
    bool stationsDiffer() const { return m_stationsDiffer; }

    void loadFromStations();
    // The first stored record (a default one when none) is current again.
    void revertCurrentPages();
    // Emits welcomePageOptionsChanged only when the settings change.
    void setWelcomePageSettings(const Touch::WelcomePageSettings& settings);
    // Which project pages are checked: the current record's project pages
    // become the checked types in ascending order, then the default page is
    // validated.
    void setProjectPageChecked(Touch::PageTemplateType type, bool checked);
    bool isProjectPageChecked(Touch::PageTemplateType type) const;
    void updateProjectPages();
    void setFixturePages(const PageSet::FixturePages& pages);
    void setDefaultPage(const PageIdentifier& page);
    // Copies the current record into the first stored record.
    void storeCurrentPages();
    // An empty name removes the custom name.
    void setProjectPageName(Touch::PageTemplateType type, const QString& name);
    const PageNames& projectPageNames() const { return m_names; }
    // The tag sets a station shows on its Tags page, by station: the check
    // states of the checkable tag-set model.
    const std::map<std::uint32_t, Pellin::Bitvector>& shownTagSets() const;
    void setShownTagSets(std::uint32_t stationId, const Pellin::Bitvector& tagSets);

    // The project's spaces and tag sets the welcome and Tags options choose
    // from: the spaces within the stations' space, and the tag sets a panel
    // may edit with their check states. Null sources leave the lists empty.
    void setProjectModels(QAbstractItemModel* spaces, QAbstractItemModel* tags);
    ChildSpaceFilterModel* spaceModel() const { return m_spaceModel; }
    EditableTagSetFilterModel* tagSetModel() const { return m_editableTagSets; }
    CheckableTagSetProxyModel* checkableTagSetModel() const { return m_checkableTagSets; }
    std::set<Touch::FixturePageKey> keysWithPageTemplate(Touch::PageTemplateType type) const;

    const PageSet& currentPages() const { return m_current; }
    const std::vector<PageSet>& storedPages() const { return m_stored; }

    // One transaction over every station; false (reported as "Error
    // updating pages", nothing written) when it failed.
    bool applyToStations();
    // Whether the user changed anything applyToStations would write: the
    // pages being edited or stored, a page name, the tag sets shown.
    bool isEdited() const;

    // Keeps the default page only while the record offers it.
    static void validateDefaultPage(PageSet& pages);

signals:
    void welcomePageOptionsChanged(const Touch::WelcomePageSettings& welcomePageSettings);

private:
    void setCurrentPages(const PageSet& pages);
    // The station's first page set with the parts the user changed.
    PageSet editedFirstPageSet(const std::vector<PageSet>& own) const;
    void writeStation(std::uint32_t id, TouchStation& station, ResourceManager& resources);

    Pellin::Bitvector m_stations;
    std::uint32_t m_commonSpace = 0xFFFFFFFFu;
    bool m_stationsDiffer = false;
    std::vector<PageSet> m_stored;
    PageSet m_current;
    // As read, to write only what changed.
    PageSet m_loadedFirst;
    PageNames m_names;
    PageNames m_loadedNames;
    std::map<std::uint32_t, Pellin::Bitvector> m_loadedShownTagSets;
    std::set<Touch::PageTemplateType> m_checkedProjectPages;
    CheckableTagSetProxyModel* m_checkableTagSets;
    EditableTagSetFilterModel* m_editableTagSets = nullptr;
    ChildSpaceFilterModel* m_spaceModel = nullptr;
};
