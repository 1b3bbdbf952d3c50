#pragma once

// One element of a fixture, object array 3: per-fixture names of the wheel
// slots (nameable colour and gobo ranges) of its model element.

#include "archive/object_base.h"
#include "model/core/fixture_elements.h"
#include "model/core/project_arrays.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"

#include <QString>

#include <cstdint>
#include <map>
#include <utility>

class FixtureElement : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(125)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::FixtureElement; }

    // (function id, range index)
    using RangeKey = std::pair<std::uint32_t, std::uint32_t>;
    using RangeNames = std::map<RangeKey, QString>;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<FixtureElement>(*this);
    }

    void setFixture(Archive::ObjectId fixtureId, std::uint16_t elementIndex);
    Archive::ObjectId getFixtureId() const { return m_fixtureId; }
    std::uint16_t getElementIndex() const { return m_elementIndex; }

    // Looks up the fixture and its model as the current transaction sees them.
    bool isRangeNameable(std::uint32_t functionId, std::uint32_t rangeIndex) const;
    // Empty for a range that is not nameable; the custom name, else the model's.
    QString getRangeName(std::uint32_t functionId, std::uint32_t rangeIndex) const;
    // Only for a nameable range; false otherwise.
    bool setRangeName(std::uint32_t functionId, std::uint32_t rangeIndex, const QString& name);
    void removeRangeName(std::uint32_t functionId, std::uint32_t rangeIndex);
    // The stored names of one function, by range index.
    std::map<std::uint32_t, QString> getRangeNames(std::uint32_t functionId) const;
    // The model's range name with the name of a renamed nameable range it starts with replaced.
    QString getRangeDisplayName(std::uint32_t functionId, std::uint32_t rangeIndex) const;

    const RangeNames& getRangeNameMap() const { return m_rangeNames; }
    void setRangeNameMap(const RangeNames& names) { m_rangeNames = names; }
    void clearRangeNames() { m_rangeNames.clear(); }
    QString getStoredRangeName(std::uint32_t functionId, std::uint32_t rangeIndex) const;

private:
    // The model element this element stands for, or null.
    const FixtureModelElement* findModelElement(Archive::ConstObjectPtr<FixtureModel>& holder) const;

    Archive::ObjectId m_fixtureId = Archive::INVALID_OBJECT;
    std::uint16_t m_elementIndex = 0;
    RangeNames m_rangeNames;
};
