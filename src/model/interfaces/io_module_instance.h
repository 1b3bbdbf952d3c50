#pragma once

// One instance of an IO module in a project: which module, the user's number
// and name for it, and the values of the module's instance properties.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/core/user_identified.h"
#include "model/interfaces/io_m_property_values.h"

#include <QString>
#include <QVariant>

#include <cstdint>

class IoMInstance : public Archive::ObjectBase, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(281)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::IoModuleInstance; }

    static constexpr std::int32_t DefaultAuxValue = -4;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<IoMInstance>(*this); }

    // The object id of the module (array 40).
    std::uint32_t getModuleId() const { return m_moduleId; }
    void setModuleId(std::uint32_t moduleId) { m_moduleId = moduleId; }
    // Kept, copied and streamed; nothing here interprets it.
    std::int32_t getAuxValue() const { return m_auxValue; }
    void setAuxValue(std::int32_t value) { m_auxValue = value; }

    const IoMPropertyValues& getPropertyValues() const { return m_propertyValues; }
    // Invalid when the name (compared case-sensitively) has no value.
    QVariant propertyValue(const QString& name) const;
    void setPropertyValue(const QString& name, const QVariant& value);
    void setPropertyValues(const IoMPropertyValues& values) { m_propertyValues = values; }

private:
    std::uint32_t m_moduleId = 0xFFFFFFFFu;
    std::int32_t m_auxValue = DefaultAuxValue;
    IoMPropertyValues m_propertyValues;
};
