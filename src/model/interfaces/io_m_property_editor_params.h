#pragma once

// The parameters of each kind of property editor an IO module declares: dropdown items, spin box ranges,
// toggle and line-edit defaults. Small records held only inside IoMPropertyEditorTemplate's variant.

#include "pellin_core/id_set.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

// One choice of a dropdown.
struct IoMDropdownItem
{
    QString text;
    QVariant value;

    bool operator==(const IoMDropdownItem&) const = default;
};

using IoMDropdownItems = std::vector<IoMDropdownItem>;

struct IoMDropdownParams
{
    IoMDropdownItems items;
    // Counted from 0; -1 for none.
    std::int32_t defaultIndex = -1;

    bool operator==(const IoMDropdownParams&) const = default;
};

struct IoMSpinboxParams
{
    std::int32_t min = 0;
    std::int32_t max = 255;
    std::int32_t step = 1;
    QString suffix;
    std::int32_t defaultValue = 0;
    QString specialValueText;
    std::uint8_t base = 10;

    bool operator==(const IoMSpinboxParams&) const = default;
};

struct IoMDoubleSpinboxParams
{
    double min = 0.0;
    double max = 1.0;
    double step = 0.1;
    QString suffix;
    std::int32_t decimals = 2;
    double defaultValue = 0.0;
    QString specialValueText;

    bool operator==(const IoMDoubleSpinboxParams&) const = default;
};

struct IoMIpAddressParams
{
    QString defaultValue;

    bool operator==(const IoMIpAddressParams&) const = default;
};

struct IoMToggleParams
{
    bool defaultValue = false;

    bool operator==(const IoMToggleParams&) const = default;
};

struct IoMLineEditParams
{
    QString placeholder;
    // A regular expression pattern, kept as the package gives it. It comes
    // from outside: whoever compiles it must bound the match.
    QString validator;
    QString defaultValue;

    bool operator==(const IoMLineEditParams&) const = default;
};

struct IoMMultipleDropdownParams
{
    IoMDropdownItems items;
    // One bit per item, set = selected by default.
    Pellin::Bitvector defaultSelection;
    QString placeholder;
    bool allowAny = false;

    bool operator==(const IoMMultipleDropdownParams&) const = default;
};
