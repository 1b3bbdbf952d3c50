#pragma once

// The output level a fixture gives for each intensity level: 256 bytes, one
// per input level. Fixtures pick one by their DimmerCurveId.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"

#include <QString>

#include <array>
#include <cstdint>

class DimmerCurve : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(210)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::DimmerCurve; }

    // Ids 0 to 7 are created with every project.
    static constexpr std::uint32_t BuiltInCount = 8;
    using Levels = std::array<std::uint8_t, 256>;

    DimmerCurve() = default;
    DimmerCurve(const QString& name, const Levels& levels) : m_name(name), m_levels(levels) {}

    static DimmerCurve makeBuiltIn(std::uint32_t id);
    static void createDefaults(Archive::DatabaseId databaseId);

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<DimmerCurve>(*this);
    }

    const QString& getName() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const Levels& getLevels() const { return m_levels; }
    void setLevels(const Levels& levels) { m_levels = levels; }

    // Level 0-255 in, 0-255 out; levels outside are clamped.
    std::uint8_t apply8(int level) const;
    // Level on the 16-bit scale in, 0-65535 out, interpolated between entries.
    std::int32_t apply16(std::int32_t level) const;

private:
    QString m_name;
    Levels m_levels{};
};
