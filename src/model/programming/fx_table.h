#pragma once

// The waveform of a parameter effect over one period: 128 points in 16.16
// fixed point (65536 = a full swing of the amplitude). Look elements pick one
// by their 5-bit fxTable number.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/programming/shaping_tables.h"

#include <QString>

#include <cstdint>

// The play engine holds at most this many effect tables.
constexpr std::uint32_t MAX_FXTABLE_OBJECTS = 32;

class FxTable : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(209)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::FxTable; }

    static constexpr int PointCount = ShapingTables::PointCount;
    // Ids 0 to 17 are created with every project.
    static constexpr std::uint32_t BuiltInCount = 18;
    using Wave = ShapingTables::Table;

    FxTable() = default;
    FxTable(const QString& name, const Wave& wave) : m_name(name), m_wave(wave) {}

    static FxTable makeBuiltIn(std::uint32_t id);
    static void createDefaults(Archive::DatabaseId databaseId);

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<FxTable>(*this); }

    const QString& getName() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const Wave& getWave() const { return m_wave; }
    void setWave(const Wave& wave) { m_wave = wave; }

    // The effect contribution of amplitude a at phase p (0-65535), interpolated.
    std::int32_t sample(std::int32_t amplitude, std::int32_t phase) const;
    // The same at the table point at or before the phase.
    std::int32_t sampleNearest(std::int32_t amplitude, std::int32_t phase) const;

private:
    QString m_name;
    Wave m_wave{};
};
