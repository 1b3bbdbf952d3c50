#pragma once

// How a parameter moves from its start to its end value during a fade: 128
// points in 16.16 fixed point (65536 = the end value), point i at fade
// fraction i/127. Look elements pick one by their crossfadePath index.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/programming/shaping_tables.h"

#include <QString>

#include <cstdint>

class CrossfadePath : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(208)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::CrossfadePath; }

    static constexpr int PointCount = ShapingTables::PointCount;
    // Ids 0 to 13 are created with every project.
    static constexpr std::uint32_t BuiltInCount = 14;
    using Curve = ShapingTables::Table;

    CrossfadePath() = default;
    CrossfadePath(const QString& name, const Curve& curve) : m_name(name), m_curve(curve) {}

    // The built-in path of that id (0-13) with its translated name.
    static CrossfadePath makeBuiltIn(std::uint32_t id);
    // Adds, in the current transaction, every built-in path whose id the array
    // does not hold yet; existing paths stay as they are.
    static void createDefaults(Archive::DatabaseId databaseId);

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<CrossfadePath>(*this);
    }

    const QString& getName() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const Curve& getCurve() const { return m_curve; }
    void setCurve(const Curve& curve) { m_curve = curve; }

    // The curve at fade fraction f (0-65535), 16.16.
    std::int32_t level(std::int32_t f) const;
    // The value between start and end at fade fraction f (0-65535).
    std::int32_t interpolate(std::int32_t start, std::int32_t end, std::int32_t f) const;

private:
    QString m_name;
    Curve m_curve{};
};
