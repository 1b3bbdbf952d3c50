#pragma once

// The package record of a module: identity, versions, authors and the names
// of its script and configuration files within the module's folder.

#include "archive/record_code.h"
#include "model/interfaces/io_m_configuration.h"
#include "model/interfaces/io_m_contributor.h"
#include "model/interfaces/io_m_trigger_condition_action_template.h"
#include "pellin_core/software_version.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <set>
#include <vector>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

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
