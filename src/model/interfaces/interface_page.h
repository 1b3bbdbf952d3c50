#pragma once

// A page of a touch interface: its user number and name, a background colour
// or gradient, its controls in order, and either a page switcher or its own
// navigation buttons.

#include "archive/object_base.h"
#include "model/core/gradient.h"
#include "model/core/project_arrays.h"
#include "model/core/user_identified.h"
#include "model/interfaces/interface_object_visitor.h"
#include "model/interfaces/navigation_buttons.h"
#include "model/interfaces/themed_interface_object.h"

#include <QString>

#include <cstdint>
#include <vector>

// An interface page, object array 24.
class InterfacePage : public Archive::ObjectBase, public ThemedInterfaceObject, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(145)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::InterfacePage; }

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<InterfacePage>(*this); }
    void accept(InterfaceObjectVisitor& visitor) const override { visitor.visitPage(*this); }

    // The name of the page of that id in the current database, or "Page" and
    // its number when unnamed (then `fromNumber` is set); empty for -1 or a
    // missing page.
    static QString displayName(std::uint32_t pageId, bool* fromNumber = nullptr);
    // The same for this page.
    QString userDisplayName(bool* fromNumber = nullptr) const;


    std::uint32_t getFirstLinkedObjectId() const { return m_firstLinkedObjectId; }
    void setFirstLinkedObjectId(std::uint32_t id) { m_firstLinkedObjectId = id; }
    const QString& getBackgroundColour() const { return m_backgroundColour; }
    // A plain colour background drops the gradient.
    void setBackgroundColour(const QString& colour);
    const Gradient& getBackgroundGradient() const { return m_backgroundGradient; }
    // A gradient background; the empty gradient falls back to white.
    void setBackgroundGradient(const Gradient& gradient);
    std::uint32_t getBackgroundGradientSetting() const { return m_backgroundGradientSetting; }
    void setBackgroundGradientSetting(std::uint32_t value) { m_backgroundGradientSetting = value; }
    std::uint32_t getSecondLinkedObjectId() const { return m_secondLinkedObjectId; }
    void setSecondLinkedObjectId(std::uint32_t id) { m_secondLinkedObjectId = id; }
    std::int32_t getByteSetting() const { return m_byteSetting; }
    void setByteSetting(std::int32_t value) { m_byteSetting = value; }

    const std::vector<std::uint32_t>& getControlIds() const { return m_controlIds; }
    void setControlIds(const std::vector<std::uint32_t>& ids) { m_controlIds = ids; }
    // Appends unless listed.
    void addControl(std::uint32_t controlId);
    // Removes the first occurrence.
    void removeControl(std::uint32_t controlId);

    std::uint32_t getPageSwitcherId() const { return m_pageSwitcherId; }
    void setPageSwitcherId(std::uint32_t id) { m_pageSwitcherId = id; }
    std::uint32_t getConfigurationId() const { return m_configurationId; }
    void setConfigurationId(std::uint32_t id) { m_configurationId = id; }
    const QString& getTextSetting() const { return m_textSetting; }
    void setTextSetting(const QString& text) { m_textSetting = text; }
    const NavigationButtons& getNavigationButtons() const { return m_navigationButtons; }
    void setNavigationButtons(const NavigationButtons& buttons) { m_navigationButtons = buttons; }

private:
    std::uint32_t m_firstLinkedObjectId = 0xFFFFFFFFu;
    QString m_backgroundColour;
    Gradient m_backgroundGradient;
    std::uint32_t m_backgroundGradientSetting = 0xFFFFFFFFu;
    std::uint32_t m_secondLinkedObjectId = 0xFFFFFFFFu;
    std::int32_t m_byteSetting = 3;
    std::vector<std::uint32_t> m_controlIds;
    std::uint32_t m_pageSwitcherId = 0xFFFFFFFFu;
    std::uint32_t m_configurationId = 0xFFFFFFFFu;
    QString m_textSetting;
    NavigationButtons m_navigationButtons;
};
