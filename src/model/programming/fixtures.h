#pragma once

// Fixtures, their elements and instances on the plan, per-fixture overrides and fixture samplers.

#include "archive/object_base.h"
#include "archive/record_code.h"

#include <cstdint>
#include <vector>

// One patched light of the project, object array 2.
class Fixture : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(120)
    static constexpr Archive::ArrayId _getArrayId() { return 2; }
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<Fixture>(*this); }

    // The fixture model, object array 34.
    Archive::ObjectId getModelId() const { return m_modelId; }
    void setModelId(Archive::ObjectId modelId) { m_modelId = modelId; }
    // The fixture's elements (object array 3), one per model pixel in model pixel order.
    const std::vector<std::uint32_t>& getElementIds() const { return m_elementIds; }
    void setElementIds(std::vector<std::uint32_t> elementIds) { m_elementIds = std::move(elementIds); }

private:
    Archive::ObjectId m_modelId = Archive::INVALID_OBJECT;
    std::vector<std::uint32_t> m_elementIds;
};

// One element of a fixture, object array 3.
class FixtureElement : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(125)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<FixtureElement>(*this);
    }
};

// One appearance of a fixture on the plan, object array 4.
class FixtureInstance : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(122)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<FixtureInstance>(*this);
    }
};

// The DALI settings of a fixture.
class DaliFixtureProperties
{
public:
    ARCHIVE_RECORD_CODE(DaliFixtureProperties, 199)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// Output overrides by fixture.
class FixtureOverrides : public Archive::ObjectBase
{
public:
    // The override of one fixture.
    class Entry
    {
    public:
        ARCHIVE_RECORD_CODE(Entry, 692)
        void load(Archive::InStream&) {}
        void save(Archive::OutStream&) const {}
    };

    ARCHIVE_TYPE_CODE(670)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<FixtureOverrides>(*this);
    }
};

// A fixture sampler, object array 49.
class FixtureSampler : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(447)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<FixtureSampler>(*this);
    }
};

// Where the grid of a fixture sampler lies.
class FixtureSamplerGeometry
{
public:
    ARCHIVE_RECORD_CODE(FixtureSamplerGeometry, 448)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// What the fixture tool tips show.
class FixtureToolTipOptionsState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(674)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<FixtureToolTipOptionsState>(*this);
    }
};
