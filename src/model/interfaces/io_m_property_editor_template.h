#pragma once

// How a property's value is entered: a kind and the parameters of that kind.

#include "archive/record_code.h"
#include "model/interfaces/io_m_property_editor_params.h"

#include <QVariant>

#include <cstdint>
#include <variant>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class IoMPropertyEditorTemplate
{
public:
    ARCHIVE_RECORD_CODE(IoMPropertyEditorTemplate, 277)

    enum Type : std::uint8_t {
        Dropdown = 0,
        Spinbox = 1,
        DoubleSpinbox = 2,
        IpAddress = 3,
        Toggle = 4,
        LineEdit = 5,
        MultipleDropdown = 11,
        None = 255,
    };

    // Empty for a kind without parameters.
    using Params = std::variant<std::monostate, IoMDropdownParams, IoMSpinboxParams, IoMDoubleSpinboxParams,
                                IoMIpAddressParams, IoMToggleParams, IoMLineEditParams, IoMMultipleDropdownParams>;

    // The stored kind byte, which may lie outside the enumeration.
    std::uint8_t getType() const { return m_type; }
    // A new kind discards the parameters and installs the new kind's defaults;
    // the kind it already has keeps them.
    void setType(std::uint8_t type);

    const Params& getParams() const { return m_params; }
    // The parameters when they are of that record, else null.
    template <class P>
    const P* getParamsAs() const
    {
        return std::get_if<P>(&m_params);
    }
    template <class P>
    P* getParamsAs()
    {
        return std::get_if<P>(&m_params);
    }

    // The default value the editor offers; invalid for none.
    QVariant defaultValue() const;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const IoMPropertyEditorTemplate&) const = default;

private:
    std::uint8_t m_type = None;
    Params m_params;
};
