#pragma once

// Media clips, the folders of the browser, and the tempo functions that turn
// a time into bars and beats.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/core/user_identified.h"

#include <QString>
#include <QUuid>

// A video or image clip the project uses, object array 7.
class MediaClip : public Archive::ObjectBase, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(180)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::MediaClip; }

    void load(Archive::InStream& in) override;
    // Always the newest form.
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // The clip's file among the project resources.
    const QUuid& getResource() const { return m_resource; }
    void setResource(const QUuid& resource) { m_resource = resource; }
    // The file the clip was made from.
    const QString& getSourcePath() const { return m_sourcePath; }
    void setSourcePath(const QString& path) { m_sourcePath = path; }

private:
    QUuid m_resource;
    QString m_sourcePath;
};
