#pragma once

// A saved view state: how an editor or panel was left, so that a reopened
// project shows the same tabs, zooms and filters (see view_state_ids.h).

#include "archive/object_base.h"
#include "model/core/abstract_tab_bar_state.h"
#include "model/core/new_interface_data.h"

#include <cstdint>
#include <map>

// The open touch interfaces and what new ones look like. Object 3.
class InterfaceManagerState : public AbstractTabBarState
{
public:
    ARCHIVE_TYPE_CODE(262)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<InterfaceManagerState>(*this);
    }

    const NewInterfaceData& getNewInterfaceData() const { return m_newInterfaceData; }
    // Takes the record's name, setting byte, two values and three texts; the
    // stored record keeps exactly one default page and no ids.
    void setNewInterfaceData(const NewInterfaceData& data);

    // A shared default page record when the key has none.
    const NewInterfacePageData& getPageData(std::uint32_t key) const;
    void setPageData(std::uint32_t key, const NewInterfacePageData& page);
    void removePageData(std::uint32_t key);
    const std::map<std::uint32_t, NewInterfacePageData>& getAllPageData() const { return m_pageData; }

    // The tab bar; from archive version 107 the new-interface record framed
    // by tag 296 (saved without pages; loaded, it holds one default page);
    // from version 75 the page records by uint32 key, framed by tag 271.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;

private:
    NewInterfaceData m_newInterfaceData;
    std::map<std::uint32_t, NewInterfacePageData> m_pageData;
};
