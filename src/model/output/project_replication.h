#pragma once

// Replications: variants under which one project is installed on several
// sites. Replication 0 is the default one.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"

#include <QString>
#include <QUuid>

#include <cstdint>

// One replication of the project, object array 42.
class ProjectReplication : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(336)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::ProjectReplication; }

    // The name, then the identifier; the same in every archive version.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    const QString& getName() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const QUuid& getUuid() const { return m_uuid; }
    void setUuid(const QUuid& uuid) { m_uuid = uuid; }

    // The replication's name; an unnamed one is "Default" (id 0) or
    // "Replication <id>". Empty for the none id or an id the database (0: the
    // current one) does not hold; outUsedDefault is only set for a replication
    // that exists.
    static QString getDisplayName(std::uint32_t id, bool* outUsedDefault = nullptr,
                                  Archive::DatabaseId databaseId = 0);

private:
    QString m_name;
    QUuid m_uuid;
};
