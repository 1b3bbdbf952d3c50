#pragma once

// The definition of one IO module inside a project: its package record, its
// configuration, the type numbers of its templates and the values of its
// module properties. The module's files stay with the project files.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/interfaces/io_m_configuration.h"
#include "model/interfaces/io_m_property_values.h"
#include "model/interfaces/io_m_trigger_condition_action_template.h"
#include "pellin_core/software_version.h"

#include <QString>
#include <QUrl>
#include <QUuid>
#include <QVariant>

#include <compare>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

// The project-wide identity of an IO-module trigger, condition or action type:
// the object class and the type number within it. Stream form: uint32 array
// id, uint16 type number; the owner frames it with tag 331.
class IoMTypeKey
{
public:
    ARCHIVE_RECORD_CODE(IoMTypeKey, 331)

    // The object classes of the templates.
    static constexpr std::uint32_t TriggerArray = 16;
    static constexpr std::uint32_t ConditionArray = 17;
    static constexpr std::uint32_t ActionArray = 18;
    static constexpr std::uint16_t NoTypeNumber = 0xFFFF;

    IoMTypeKey() = default;
    IoMTypeKey(std::uint32_t arrayId, std::uint16_t typeNumber) : arrayId(arrayId), typeNumber(typeNumber) {}

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    // By array id, then type number.
    auto operator<=>(const IoMTypeKey&) const = default;

    std::uint32_t arrayId = 0xFFFFFFFFu;
    std::uint16_t typeNumber = NoTypeNumber;
};

// An author or contributor of a module package. Stream form: name, e-mail,
// then the URL's fully encoded bytes.
class IoMContributor
{
public:
    ARCHIVE_RECORD_CODE(IoMContributor, 282)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const IoMContributor&) const = default;

    QString name;
    QString email;
    QUrl url;
};

// The package record of a module: identity, versions, authors and the names
// of its script and configuration files within the module's folder.
class IoMPackage
{
public:
    ARCHIVE_RECORD_CODE(IoMPackage, 283)

    const QString& getConfig() const { return m_config; }
    const QString& getInstanceMain() const { return m_instanceMain; }
    const QString& getModuleMain() const { return m_moduleMain; }
    // Each refuses (and returns false for) a path that leaves the module's folder.
    bool setConfig(const QString& path);
    bool setInstanceMain(const QString& path);
    bool setModuleMain(const QString& path);

    // A stored file path that leaves the module's folder loads as empty.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const IoMPackage&) const = default;

    QUuid uuid;
    SoftwareVersion version;
    SoftwareVersion ioModuleApiVersion;
    std::uint16_t controllerApiVersion = 0;
    QString name;
    QString description;
    IoMContributor author;
    std::vector<IoMContributor> contributors;
    QString category;
    QString status;
    std::set<QString> sources;

private:
    QString m_config;
    QString m_instanceMain;
    QString m_moduleMain;
};

class IoModule : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(276)
    static constexpr Archive::ArrayId _getArrayId() { return 40; }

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
