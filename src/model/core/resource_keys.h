#pragma once

// Two small project singletons of object array 0: the resource table of
// archives up to version 61 (object 12), which the project upgrade reads and
// then removes, and the settings of the simple Ethernet API integration
// (object 19).

#include "archive/object_base.h"
#include "model/core/project_arrays.h"

#include <QString>

#include <cstdint>
#include <map>
#include <set>

// From a number to a resource path.
class ResourceKeys : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(211)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Misc; }
    static constexpr Archive::ObjectId SingletonId = 12;

    // One leading uint32, ignored, then the string map.
    void load(Archive::InStream& in) override;
    // A leading 0 and the string map, so that what is written loads back.
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Empty for the key -1 or a key that is absent.
    QString getResourcePath(std::uint32_t key) const;
    // The keys whose path equals the text exactly.
    std::set<std::uint32_t> getResourceKeys(const QString& path) const;

    const std::map<std::uint32_t, QString>& getPaths() const { return m_paths; }
    void setPaths(std::map<std::uint32_t, QString> paths) { m_paths = std::move(paths); }

private:
    std::map<std::uint32_t, QString> m_paths;
};
