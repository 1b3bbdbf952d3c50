#pragma once

// A named Lua script of the project that script conditions and run-script
// actions refer to by object id. Object array 29.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/core/user_identified.h"

#include <QString>

class TriggerScript : public Archive::ObjectBase, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(187)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::TriggerScript; }

    // Archive versions before 300 stored the name before the number; version
    // 69 and older kept a compiled form after the source, which is skipped:
    // scripts always run from their source.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    const QString& getSource() const { return source; }
    void setSource(const QString& text) { source = text; }

private:
    QString source;
};
