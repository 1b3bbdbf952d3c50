#pragma once

// Touch-interface configurations, their pages, page switchers, controls and fonts.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/core/gradient.h"
#include "model/core/user_object_id.h"

#include <QString>

#include <cstdint>
#include <vector>

// The header of a touch-interface configuration.
class InterfaceConfigurationHeader
{
public:
    ARCHIVE_RECORD_CODE(InterfaceConfigurationHeader, 135)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A touch-interface configuration, object array 22.
class InterfaceConfiguration : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(136)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<InterfaceConfiguration>(*this);
    }
};

// The base of the controls of an interface page, object array 26. Nothing is
// made from its own code.
class InterfaceControl : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(137)
};

// A button.
class InterfaceButton : public InterfaceControl
{
public:
    ARCHIVE_TYPE_CODE(138)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<InterfaceButton>(*this);
    }
};

// A slider.
class InterfaceSlider : public InterfaceControl
{
public:
    ARCHIVE_TYPE_CODE(139)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<InterfaceSlider>(*this);
    }
};

// A colour picker.
class InterfaceColourPicker : public InterfaceControl
{
public:
    ARCHIVE_TYPE_CODE(140)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<InterfaceColourPicker>(*this);
    }
};

// A keypad.
class InterfaceKeypad : public InterfaceControl
{
public:
    ARCHIVE_TYPE_CODE(141)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<InterfaceKeypad>(*this);
    }
};

// A label.
class InterfaceLabel : public InterfaceControl
{
public:
    ARCHIVE_TYPE_CODE(142)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<InterfaceLabel>(*this);
    }
};

// A clock.
class InterfaceClock : public InterfaceControl
{
public:
    ARCHIVE_TYPE_CODE(143)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<InterfaceClock>(*this);
    }
};

// The navigation buttons every page carries: two one-byte settings and the
// button bytes in order.
class NavigationButtons
{
public:
    ARCHIVE_RECORD_CODE(NavigationButtons, 144)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}

    std::uint8_t firstSetting = 0;
    std::uint8_t secondSetting = 0;
    std::vector<std::uint8_t> buttons;
};

// One page of a touch interface, object array 24. A new page belongs to no
// configuration and has no controls; its load sets every field.
class InterfacePage : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(145)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<InterfacePage>(*this); }

    UserObjectId userId;
    std::int32_t firstValue = -1;
    QString text;
    Gradient background;
    std::int32_t secondValue = -1;
    std::int32_t thirdValue = -1;
    std::uint8_t byteValue = 3;
    std::vector<Archive::ObjectId> controlIds;      // object array 26
    Archive::ObjectId pageSwitcherId = 0xFFFFFFFFu;  // object array 25
    Archive::ObjectId configurationId = 0xFFFFFFFFu; // object array 22
    QString secondText;
    NavigationButtons navigationButtons;
};

// A page switcher, object array 25.
class InterfacePageSwitcher : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(146)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<InterfacePageSwitcher>(*this);
    }
};

// A font of touch interfaces, object array 39.
class InterfaceFont : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(295)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<InterfaceFont>(*this);
    }
};
