#pragma once

// Media clips, the folders of the browser, and the tempo functions that turn
// a time into bars and beats.

#include "archive/object_base.h"
#include "model/core/user_object_id.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <vector>

// A video or image clip the project uses, object array 7.
class MediaClip : public Archive::ObjectBase, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(180)
    static constexpr Archive::ArrayId _getArrayId() { return 7; }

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

// A folder of the browser, object array 28: the objects it shows and its
// child folders, in display order, and its parent folder.
class ObjectFolder : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(179)
    static constexpr Archive::ArrayId _getArrayId() { return 28; }
    static constexpr std::uint32_t TopLevel = 0xFFFFFFFFu;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    const QString& getUserName() const { return m_name; }
    void setUserName(const QString& name);

    const std::vector<Archive::ObjectTag>& getObjects() const { return m_objects; }
    // An object already listed keeps its place and gives its index; otherwise
    // it goes in at the position (the end when beyond it), which is returned.
    int insertObject(const Archive::ObjectTag& tag, int position);
    // The former index, or -1.
    int removeObject(const Archive::ObjectTag& tag);
    int indexOfObject(const Archive::ObjectTag& tag) const;

    const std::vector<std::uint32_t>& getFolders() const { return m_folders; }
    int insertFolder(std::uint32_t folderId, int position);
    int removeFolder(std::uint32_t folderId);
    int indexOfFolder(std::uint32_t folderId) const;

    std::uint32_t getParent() const { return m_parent; }
    void setParent(std::uint32_t parentId) { m_parent = parentId; }

    // Empties both lists.
    void clear();

    // Whether the folder lies below the ancestor, walking up the parent chain
    // in that folder array of the current database. A chain that loops (a
    // damaged file) ends the walk rather than the program.
    static bool isInside(Archive::ArrayId folderArray, std::uint32_t ancestorId, std::uint32_t folderId);

private:
    QString m_name;
    std::vector<Archive::ObjectTag> m_objects;
    std::uint32_t m_parent = TopLevel;
    std::vector<std::uint32_t> m_folders;
};

namespace Music {

// Numerator, then denominator.
struct TimeSignature
{
    std::uint8_t numerator = 4;
    std::uint8_t denominator = 4;
};

// Beats and eighths of one bar of a time signature.
struct BarStructure
{
    explicit BarStructure(const TimeSignature& signature);

    std::uint8_t beatsPerBar = 4;
    std::uint8_t beatFlag = 1;
    std::uint8_t eighthsPerBar = 8;
};

// The position of a time as "bar | beat" text (or a count of beats when the
// numerator is 0); `base` 1 counts from one, 0 from zero. A tempo of 0 beats
// per minute places every time at the start.
QString millisecsToText(std::int64_t milliseconds, std::uint16_t tempo, const TimeSignature& signature,
                        std::uint32_t base);
// A point in time: bar 1, beat 1 is the start.
QString millisecsToTimePointText(std::int64_t milliseconds, std::uint16_t tempo, const TimeSignature& signature);
// A length.
QString millisecsToDurationText(std::int64_t milliseconds, std::uint16_t tempo, const TimeSignature& signature);

} // namespace Music
