#pragma once

// A font file that touch interfaces draw text with. The file is a project
// resource; a configuration names up to four fonts by slot.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"

#include <QString>
#include <QUuid>

#include <cstdint>

// An interface font, object array 39. Stream form: string name, uint32
// number, uint8 slot (from archive version 120), QUuid resource id, string path.
class InterfaceFont : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(295)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::InterfaceFont; }

    // The path of the built-in font that projects up to archive version 120 used.
    static QString defaultFontPath() { return QStringLiteral("Default"); }

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<InterfaceFont>(*this); }

    // The name, or "Font" and the number for an unnamed font.
    QString displayName() const;

    const QString& getName() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    std::uint32_t getNumber() const { return m_number; }
    void setNumber(std::uint32_t number) { m_number = number; }
    std::uint32_t getSlot() const { return m_slot; }
    void setSlot(std::uint32_t slot) { m_slot = slot; }
    const QUuid& getResourceId() const { return m_resourceId; }
    void setResourceId(const QUuid& id) { m_resourceId = id; }
    const QString& getFilePath() const { return m_filePath; }
    void setFilePath(const QString& path) { m_filePath = path; }

private:
    QString m_name;
    std::uint32_t m_number = 0;
    std::uint32_t m_slot = 0;
    QUuid m_resourceId;
    QString m_filePath;
};
