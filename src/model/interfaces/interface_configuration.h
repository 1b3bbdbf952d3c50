#pragma once

// A touch-panel interface of a project: its name and number, the screen it is
// drawn for, its fonts, its theme, its pages in order, the page switchers
// that belong to it and its home page.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/interfaces/interface_skin.h"
#include "model/interfaces/referenced_object_sets.h"
#include "model/interfaces/renderable_interface_object.h"

#include <QMultiMap>
#include <QSize>
#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class InterfaceObjectVisitor;

// A touch-interface configuration, object array 22.
class InterfaceConfiguration : public Archive::ObjectBase, public RenderableInterfaceObject
{
public:
    ARCHIVE_TYPE_CODE(136)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::InterfaceConfiguration; }

    static constexpr std::uint32_t NoId = 0xFFFFFFFFu;

    // A new configuration takes the next serial of the process.
    InterfaceConfiguration();

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;
    void accept(InterfaceObjectVisitor& visitor) const override;

    // The name, or "Interface" and the number for an unnamed configuration.
    QString displayName() const;

    const QString& getName() const { return m_header.name; }
    void setName(const QString& name) { m_header.name = name; }
    std::int32_t getOrientation() const { return m_header.orientation; }
    void setOrientation(std::int32_t orientation);
    std::uint16_t getNativeLongSide() const { return m_header.nativeLongSide; }
    std::uint16_t getNativeShortSide() const { return m_header.nativeShortSide; }
    // The larger side becomes the long side.
    void setNativeSize(std::uint16_t first, std::uint16_t second);
    QSize getSize() const { return m_header.size; }

    // -1 for an unassigned slot.
    std::uint32_t getFontId(std::uint8_t slot) const;
    // -1 frees the slot; an assigned slot keeps its font. Slots are 0 to 3.
    void setFontId(std::uint8_t slot, std::uint32_t fontId);
    const std::map<std::uint8_t, std::uint32_t>& getFontIds() const { return m_header.fontIds; }

    std::uint32_t getNumber() const { return m_number; }
    void setNumber(std::uint32_t number) { m_number = number; }
    std::uint32_t getThemeId() const { return m_themeId; }
    void setThemeId(std::uint32_t id) { m_themeId = id; }

    const std::vector<std::uint32_t>& getPageIds() const { return m_pageIds; }
    // Index -1, any other negative index or one at or past the end appends;
    // the index the page now stands at.
    int insertPage(std::uint32_t pageId, int index);
    // The former index of the first occurrence, or -1.
    int removePage(std::uint32_t pageId);
    std::uint32_t getPageAt(std::uint32_t index) const;
    int indexOfPage(std::uint32_t pageId) const;
    // False, changing nothing, unless both indices lie inside the list.
    bool swapPages(std::uint32_t first, std::uint32_t second);

    const std::set<std::uint32_t>& getPageSwitcherIds() const { return m_pageSwitcherIds; }
    void addPageSwitcher(std::uint32_t id) { m_pageSwitcherIds.insert(id); }
    void removePageSwitcher(std::uint32_t id) { m_pageSwitcherIds.erase(id); }

    std::uint32_t getHomePageId() const { return m_homePageId; }
    void setHomePageId(std::uint32_t id) { m_homePageId = id; }

    const QString& getTextSetting() const { return m_textSetting; }
    void setTextSetting(const QString& text) { m_textSetting = text; }
    std::int32_t getByteSetting() const { return m_byteSetting; }
    void setByteSetting(std::int32_t value) { m_byteSetting = value; }
    std::int32_t getIntSetting() const { return m_intSetting; }
    void setIntSetting(std::int32_t value) { m_intSetting = value; }
    bool getFlagSetting() const { return m_flagSetting; }
    void setFlagSetting(bool flag) { m_flagSetting = flag; }

    std::uint32_t getSerial() const { return m_serial; }
    void renewSerial();

    // The theme skins the controls of the pages wear, by item type, read from
    // the current database: one copy per control, the latest first within an
    // item type.
    QMultiMap<int, InterfaceSkin> getUsedSkins() const;
    // The objects the given pages of a database and their buttons refer to;
    // ids that name no page are passed over.
    static ReferencedObjectSets getReferencedObjects(const std::vector<std::uint32_t>& pageIds,
                                                     Archive::DatabaseId databaseId);

private:
    std::uint32_t m_number = 0;
    std::uint32_t m_themeId = NoId;
    std::vector<std::uint32_t> m_pageIds;
    std::set<std::uint32_t> m_pageSwitcherIds;
    std::uint32_t m_homePageId = NoId;
    QString m_textSetting;
    std::int32_t m_byteSetting = 3;
    std::int32_t m_intSetting = 0;
    bool m_flagSetting = false;
    std::uint32_t m_serial = 0;
};
