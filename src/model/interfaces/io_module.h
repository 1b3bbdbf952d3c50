#pragma once

// The definition of one IO module inside a project: its package record, its
// configuration, the type numbers of its templates and the values of its
// module properties. The module's files stay with the project files.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/interfaces/io_m_configuration.h"
#include "model/interfaces/io_m_package.h"
#include "model/interfaces/io_m_property_values.h"
#include "model/interfaces/io_m_trigger_condition_action_template.h"
#include "model/interfaces/io_m_type_key.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <map>

class IoModule : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(276)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::IoModule; }

    using TypeIndexByKey = std::map<IoMTypeKey, std::uint16_t>;
    using TypeNumberByIndex = std::map<std::uint32_t, std::map<std::uint16_t, std::uint16_t>>;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<IoModule>(*this); }

    // The "package.json" path of the folder the module was read from.
    const QString& getSourcePath() const { return m_sourcePath; }
    void setSourcePath(const QString& path) { m_sourcePath = path; }
    // The absolute path of a file of the module's folder; empty when there is
    // no folder or the relative path would leave it.
    QString getModuleFilePath(const QString& relativePath) const;

    const IoMPackage& getPackage() const { return m_package; }
    IoMPackage& getPackage() { return m_package; }
    void setPackage(const IoMPackage& package) { m_package = package; }
    const IoMConfiguration& getConfiguration() const { return m_configuration; }
    IoMConfiguration& getConfiguration() { return m_configuration; }
    void setConfiguration(const IoMConfiguration& configuration) { m_configuration = configuration; }

    const TypeIndexByKey& getTypeIndexByKey() const { return m_typeIndexByKey; }
    const TypeNumberByIndex& getTypeNumberByIndex() const { return m_typeNumberByIndex; }
    // The template index of a key; 0xFFFF when the key is absent.
    std::uint16_t templateIndex(const IoMTypeKey& key) const;
    // The type number of a template; 0xFFFF when the class or the index is absent.
    std::uint16_t typeNumber(std::uint32_t arrayId, std::uint16_t index) const;
    // Records the key for the template index both ways; returns the key's type number.
    std::uint16_t setTypeMapping(const IoMTypeKey& key, std::uint16_t index);
    void clearTypeMappings();
    // The template a key names; throws std::out_of_range for a key the module
    // does not know or an index beyond the class's templates.
    const IoMTriggerConditionActionTemplate& templateForKey(const IoMTypeKey& key) const;

    const IoMPropertyValues& getModulePropertyValues() const { return m_modulePropertyValues; }
    // Invalid when the name (compared case-sensitively) has no value.
    QVariant modulePropertyValue(const QString& name) const;
    void setModulePropertyValue(const QString& name, const QVariant& value);
    void setModulePropertyValues(const IoMPropertyValues& values) { m_modulePropertyValues = values; }

    // The default values of the instance and module property templates, by
    // name; a later template of the same name wins.
    IoMPropertyValues defaultInstancePropertyValues() const;
    IoMPropertyValues defaultModulePropertyValues() const;

private:
    QString m_sourcePath;
    IoMPackage m_package;
    IoMConfiguration m_configuration;
    TypeIndexByKey m_typeIndexByKey;
    TypeNumberByIndex m_typeNumberByIndex;
    IoMPropertyValues m_modulePropertyValues;
};
