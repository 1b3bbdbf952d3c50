#pragma once

// A saved view state: how an editor or panel was left, so that a reopened
// project shows the same tabs, zooms and filters (see view_state_ids.h).

#include "archive/object_base.h"

#include <cstdint>
#include <utility>
#include <vector>

// A row of tabs: object ids in display order (an id may appear more than
// once) and the current one (-1 for none). Stream form: the ids as a
// growable array of uint32, then the current tab as uint32.
class AbstractTabBarState : public Archive::ObjectBase
{
public:
    void load(Archive::InStream& in) override = 0;
    void save(Archive::OutStream& out) const override = 0;
    std::uint32_t getInstanceTag() const override = 0;

    const std::vector<std::uint32_t>& getTabs() const { return m_tabs; }
    void setTabs(std::vector<std::uint32_t> tabs) { m_tabs = std::move(tabs); }
    std::int32_t getCurrentTab() const { return m_currentTab; }
    void setCurrentTab(std::int32_t id) { m_currentTab = id; }

    // The position of the first tab of that id; -1 when there is none.
    std::int32_t findTab(std::uint32_t id) const;
    // A position beyond the end appends. The current tab stays.
    void insertTab(std::uint32_t position, std::uint32_t id);
    // Removes the first tab of that id. When it was current, the tab that
    // followed it becomes current, or the one before it when it was last, or
    // none when no tab is left. An id not in the row changes nothing.
    void removeTab(std::uint32_t id);

protected:
    void loadTabBar(Archive::InStream& in);
    void saveTabBar(Archive::OutStream& out) const;

private:
    std::vector<std::uint32_t> m_tabs;
    std::int32_t m_currentTab = -1;
};
