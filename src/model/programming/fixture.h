#pragma once

// Fixtures and their elements: one patched light of the project, bound to a
// fixture model, with one element object per model element, its own copy of
// the model's patch map and its output, RDM and DALI settings.

#include "archive/object_base.h"
#include "model/core/dimmer_curve_id.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/fixture_elements.h"
#include "model/core/user_identified.h"
#include "model/core/user_object_id.h"
#include "model/programming/dali_fixture_properties.h"
#include "model/programming/fixture_model.h"
#include "model/programming/patch_map_entry.h"

#include <QPoint>

#include <cstdint>
#include <utility>
#include <vector>

// One patched light of the project, object array 2.
class Fixture : public Archive::ObjectBase, public FixtureElements, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(120)
    static constexpr Archive::ArrayId _getArrayId() { return FixtureArrayId; }

    static constexpr std::uint8_t NotDali = 255;
    static constexpr std::uint32_t FullIntensity = 0x10000;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    ARCHIVE_CLONE(Fixture)

    // Binds a new fixture to a model and adds one element per model element
    // to the current transaction's database; false, with nothing changed,
    // when the model does not exist.
    bool initialiseFromModel(Archive::ObjectId modelId);
    // Rebinds to another model keeping the elements; their range names are cleared.
    bool setModel(Archive::ObjectId modelId);
    // As setModel, taking the new model's name when the fixture is named after its old model.
    bool changeModel(Archive::ObjectId modelId);
    // The user name and, for a DALI fixture, the DALI settings only; otherwise
    // the output settings and the range names of elements at the same positions.
    void copySettingsFrom(const Fixture& other);

    // Kind 1 for a fixture, kind 7 with the DALI colour kind in byte 3 for a DALI fixture.
    FixOrGroupKey getFixOrGroupKey() const;
    int indexOfElement(Archive::ObjectId elementId) const;
    // The element's geometry point scaled by the model's element size; (0, 0) when unknown.
    QPoint getElementPosition(Archive::ObjectId elementId) const;
    // Where the element's channels start within a patch point, the elements laid out in patch order.
    std::uint32_t getChannelOffset(Archive::ObjectId elementId, std::uint64_t patchPoint) const;
    std::vector<std::uint64_t> getPatchPoints() const;
    bool hasSingleDaliPatchPoint() const;
    bool isCorvaneFixture() const;

    // Kept ascending without duplicates.
    void addRdmUid(std::uint64_t uid);
    void removeRdmUid(std::uint64_t uid);
    bool hasRdmUid(std::uint64_t uid) const;
    const std::vector<std::uint64_t>& getRdmUids() const { return m_rdmUids; }

    void setUserId(const UserObjectId& id) { userId = id; }
    // The fixture model, object array 34.
    Archive::ObjectId getModelId() const { return m_modelId; }
    void setModelId(Archive::ObjectId modelId) { m_modelId = modelId; }
    // The fixture's elements (object array 3), one per model element in model order.
    const std::vector<std::uint32_t>& getElementIds() const override { return m_elementIds; }
    bool getPixelLayout(Archive::DatabaseId databaseId, std::vector<std::uint32_t>& elementIds,
                        std::vector<std::uint8_t>& elementFlags, QSize& area,
                        std::vector<QPoint>& positions) const override;
    void setElementIds(std::vector<std::uint32_t> elementIds) { m_elementIds = std::move(elementIds); }
    const std::vector<std::uint32_t>& getVisibleElementIds() const { return m_visibleElementIds; }
    void setVisibleElementIds(std::vector<std::uint32_t> ids) { m_visibleElementIds = std::move(ids); }
    const std::vector<PatchMapEntry>& getPatchMap() const { return m_patchMap; }
    void setPatchMap(std::vector<PatchMapEntry> patchMap) { m_patchMap = std::move(patchMap); }
    // 16.16 fixed point.
    std::uint32_t getMaxIntensity() const { return m_maxIntensity; }
    void setMaxIntensity(std::uint32_t intensity) { m_maxIntensity = intensity; }
    bool getInvertPan() const { return m_invertPan; }
    void setInvertPan(bool invert) { m_invertPan = invert; }
    bool getInvertTilt() const { return m_invertTilt; }
    void setInvertTilt(bool invert) { m_invertTilt = invert; }
    bool getSwapPanTilt() const { return m_swapPanTilt; }
    void setSwapPanTilt(bool swap) { m_swapPanTilt = swap; }
    DimmerCurveId getDimmerCurve() const { return m_dimmerCurve; }
    void setDimmerCurve(DimmerCurveId curve) { m_dimmerCurve = curve; }
    std::uint8_t getDaliColourKind() const { return m_daliColourKind; }
    void setDaliColourKind(std::uint8_t kind) { m_daliColourKind = kind; }
    const DaliFixtureProperties& getDaliProperties() const { return m_daliProperties; }
    void setDaliProperties(const DaliFixtureProperties& properties) { m_daliProperties = properties; }
    // The kelvin its colour-temperature levels span, warmest at level 0.
    Pellin::ColourTemperatureRange getColourTemperatureRange() const
    {
        return {m_daliProperties.minimumColourTemperature, m_daliProperties.maximumColourTemperature};
    }
    std::uint32_t getFixtureOrder() const { return m_fixtureOrder; }
    void setFixtureOrder(std::uint32_t order) { m_fixtureOrder = order; }

private:
    void takeModelSettings(const FixtureModel& model);

    Archive::ObjectId m_modelId = Archive::INVALID_OBJECT;
    std::vector<std::uint32_t> m_elementIds;
    std::vector<std::uint32_t> m_visibleElementIds;
    std::vector<PatchMapEntry> m_patchMap;
    std::uint32_t m_maxIntensity = FullIntensity;
    bool m_invertPan = false;
    bool m_invertTilt = false;
    bool m_swapPanTilt = false;
    DimmerCurveId m_dimmerCurve = DimmerCurveLinear;
    std::vector<std::uint64_t> m_rdmUids;
    std::uint8_t m_daliColourKind = NotDali;
    DaliFixtureProperties m_daliProperties;
    std::uint32_t m_fixtureOrder = 0xFFFFFFFFu;
};
