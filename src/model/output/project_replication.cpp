/*
 * Streams a replication's name and identifier, and looks up the text shown for an id, falling back
 * to a translated name when it has none.
 */
#include "model/output/project_replication.h"

#include "archive/access.h"
#include "archive/stream.h"

#include <QCoreApplication>

void ProjectReplication::load(Archive::InStream& in)
{
    in >> m_name >> m_uuid;
}

void ProjectReplication::save(Archive::OutStream& out) const
{
    out << m_name << m_uuid;
}

std::unique_ptr<Archive::ObjectBase> ProjectReplication::clone() const
{
    return std::make_unique<ProjectReplication>(*this);
}

QString ProjectReplication::getDisplayName(std::uint32_t id, bool* outUsedDefault, Archive::DatabaseId databaseId)
{
    if (id == 0xFFFFFFFFu)
        return QString();
    // Declared outside the try block so that it outlives the lookup. A null pointer means there is
    // no such object, while a missing database or array throws.
    Archive::ConstObjectPtr<ProjectReplication> replication;
    try {
        replication = Archive::get(_getArrayId(), id, databaseId);
    } catch (const Archive::archive_exception&) {
        return QString(); // no such database or array
    }
    if (!replication)
        return QString();

    const bool usedDefault = replication->getName().isEmpty();
    // The early returns above leave the flag untouched, so a caller that reads it must initialise
    // it first.
    if (outUsedDefault)
        *outUsedDefault = usedDefault;
    if (!usedDefault)
        return replication->getName();
    if (id == 0)
        return QCoreApplication::translate("ProjectReplication", "Default");
    return QCoreApplication::translate("ProjectReplication", "Replication") + QLatin1Char(' ') + QString::number(id);
}
