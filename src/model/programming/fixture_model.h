#pragma once

// Fixture models as the project keeps them, and the records of their
// definitions: elements, patch points and the patch map, constant and
// duplicate channels, and hue tables. A model describes one mode of one
// fixture type; the project holds one copy of every model its fixtures use.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/fixture_model_spec.h"
#include "model/programming/hue_table.h"
#include "model/programming/patch_map_entry.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

// One fixture model the project's fixtures use, object array 34.
class FixtureModel : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(230)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::FixtureModel; }

    // The resource type bit of custom model definitions.
    static constexpr std::uint32_t DefinitionResourceType = 0x80;

    // Patch points in the order first met, each with its channels over all elements.
    using PatchMap = std::vector<std::pair<std::uint64_t, std::uint32_t>>;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<FixtureModel>(*this); }

    const FixtureModelSpec& getSpec() const { return m_spec; }
    FixtureModelSpec& getSpec() { return m_spec; }
    const QString& getExtraText() const { return m_extraText; }
    void setExtraText(const QString& text) { m_extraText = text; }
    const std::vector<FixtureModelElement>& getElements() const { return m_elements; }
    std::vector<FixtureModelElement>& getElements() { return m_elements; }
    void addElement(FixtureModelElement element) { m_elements.push_back(std::move(element)); }
    const std::vector<PatchMapEntry>& getPatchMapEntries() const { return m_patchMap; }
    void setPatchMapEntries(std::vector<PatchMapEntry> entries) { m_patchMap = std::move(entries); }
    const std::map<std::uint32_t, QString>& getPatchGroupNames() const { return m_patchGroupNames; }
    void setPatchGroupName(std::uint32_t patchPoint, const QString& name) { m_patchGroupNames[patchPoint] = name; }
    const std::vector<HueTable>& getHueTables() const { return m_hueTables; }
    std::vector<HueTable>& getHueTables() { return m_hueTables; }
    // The model drives that function through a hue table.
    bool hasHueEntry(std::uint32_t funcId) const;
    void addHueTable(HueTable table) { m_hueTables.push_back(std::move(table)); }
    const QUuid& getDefinitionResourceKey() const { return m_definitionResourceKey; }
    void setDefinitionResourceKey(const QUuid& key) { m_definitionResourceKey = key; }
    const QString& getDefinitionFile() const { return m_definitionFile; }
    void setDefinitionFile(const QString& path) { m_definitionFile = path; }

    // Built on first use and kept until clear() or forgetPatchMap().
    const PatchMap& getPatchMap() const;
    // For an editor that changed the elements' patch points after a read.
    void forgetPatchMap();
    std::uint32_t getChannelCount(std::uint64_t patchPoint, bool includeConstants) const;
    QString getPatchGroupName(std::uint32_t patchPoint) const;
    // Renders every element's block of the patch point from `position` on; the channels written.
    std::uint32_t renderValues(std::uint64_t patchPoint, std::uint8_t* buffer, std::uint32_t position,
                               std::uint32_t length, int which) const;

    void clear();
    // Also gives each element's first patch point from the patch map.
    bool validate(QString& error);
    void remapFunctions(const std::map<std::uint32_t, std::uint32_t>& functionMap);
    bool isSamePatchLayout(const FixtureModel& other) const;

    const FixtureModelElement* findElementWithFunction(std::uint32_t functionId) const;
    bool hasCmyElement() const;
    bool hasExtraFunctionElement() const;
    bool hasColourMixingElement() const;
    bool hasNoColourControl() const;
    const FixtureModelElement* findVirtualIntensityElement() const;
    const FixtureModelElement* findDimmableElement() const;
    bool hasRealIntensityOnly() const;
    // 255 for a model that is not DALI, else 0 to 3.
    std::uint8_t getDaliColourKind() const;
    bool hasHueTable(std::uint32_t id) const;
    QString getHueTableName(std::uint32_t id) const;
    bool isSimpleLedModel() const;
    bool hasSinglePatchPoint() const;

    bool needsHueTableConversion() const;
    bool convertToHueTables(const HueTableIdLookup& lookup);

private:
    // The combined patch map, built once under a lock because committed models
    // are read from several threads.
    class PatchMapCache
    {
    public:
        PatchMapCache() = default;
        PatchMapCache(const PatchMapCache& other);
        PatchMapCache& operator=(const PatchMapCache& other);

        mutable std::mutex mutex;
        PatchMap entries;
    };

    FixtureModelSpec m_spec;
    QString m_extraText;
    std::vector<FixtureModelElement> m_elements;
    std::vector<PatchMapEntry> m_patchMap;
    mutable PatchMapCache m_patchMapCache;
    std::map<std::uint32_t, QString> m_patchGroupNames;
    std::vector<HueTable> m_hueTables;
    QUuid m_definitionResourceKey;
    QString m_definitionFile;
};
