#pragma once

// What a database load keeps from retired formats of older archives, the part
// of fixtures, pixtures and scenes (see `LegacyCoreData` for how the parts
// of one load's record fit together).

#include "archive/record_code.h"
#include "model/core/dali_el.h"
#include "model/core/legacy_core_data.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

class FixtureModelElement;
class FixtureModelSpec;
struct OldPixtureContainer;

class LegacyProgrammingData
{
public:
    // A patch entry of a fixture element.
    struct PatchRecord
    {
        ARCHIVE_RECORD_CODE(PatchRecord, 129)

        void load(Archive::InStream& in);
        // Orders by a, then c, then b, then d.
        bool operator<(const PatchRecord& other) const;
        bool operator==(const PatchRecord&) const = default;

        std::uint32_t a = 0xFFFFFFFFu;
        std::uint64_t b = 256;
        std::uint16_t c = 0;
        std::uint16_t d = 1;
    };

    // This part of the load's record; null when the load has none.
    static std::shared_ptr<LegacyProgrammingData> fromStream(const Archive::InStream& in);

    // The lists of 16-bit values that fixture-model elements of archive
    // versions 73 to 167 carried, by the model's object id, one list per
    // element in model order.
    void addModelElementValues(Archive::ObjectId modelId, std::vector<std::uint16_t> values);
    const std::map<Archive::ObjectId, std::vector<std::vector<std::uint16_t>>>& getModelElementValues() const
    {
        return m_modelElementValues;
    }

    // Fixtures of archive version 61 and older: their inline model spec and
    // their string map, by fixture id.
    void addFixtureSpec(Archive::ObjectId fixtureId, std::shared_ptr<const FixtureModelSpec> spec);
    const std::map<Archive::ObjectId, std::shared_ptr<const FixtureModelSpec>>& getFixtureSpecs() const
    {
        return m_fixtureSpecs;
    }
    void addFixtureStringMap(Archive::ObjectId fixtureId, std::map<std::uint32_t, QString> strings);
    const std::map<Archive::ObjectId, std::map<std::uint32_t, QString>>& getFixtureStringMaps() const
    {
        return m_fixtureStringMaps;
    }
    // The fixtures that old archives marked as DALI fixtures.
    void addDaliFixture(Archive::ObjectId fixtureId) { m_daliFixtures.insert(fixtureId); }
    bool isDaliFixture(Archive::ObjectId fixtureId) const { return m_daliFixtures.count(fixtureId) != 0; }
    const std::set<Archive::ObjectId>& getDaliFixtures() const { return m_daliFixtures; }

    // Fixture elements: the inline model element of archive version 61 and
    // older, and the patch records of version 361 and older, by element id.
    void addFixtureModelElement(Archive::ObjectId elementId, std::shared_ptr<const FixtureModelElement> element);
    const std::map<Archive::ObjectId, std::shared_ptr<const FixtureModelElement>>& getFixtureModelElements() const
    {
        return m_fixtureModelElements;
    }
    void addElementPatchRecords(Archive::ObjectId elementId, std::set<PatchRecord> records);
    const std::map<Archive::ObjectId, std::set<PatchRecord>>& getElementPatchRecords() const
    {
        return m_elementPatchRecords;
    }

    // Pixture containers of archive version 71 and older, by container id.
    void addOldPixtureContainer(Archive::ObjectId containerId, std::shared_ptr<const OldPixtureContainer> container);
    const std::map<Archive::ObjectId, std::shared_ptr<const OldPixtureContainer>>& getOldPixtureContainers() const
    {
        return m_oldPixtureContainers;
    }

    // The DALI elements that static scenes of archive versions 92 to 501 kept
    // beside their look, by the scene's object id; a scene read again replaces its map.
    void setStaticSceneDaliElements(Archive::ObjectId sceneId, std::map<std::uint32_t, DaliEl> elements);
    const std::map<Archive::ObjectId, std::map<std::uint32_t, DaliEl>>& getStaticSceneDaliElements() const
    {
        return m_staticSceneDaliElements;
    }

private:
    std::map<Archive::ObjectId, std::map<std::uint32_t, DaliEl>> m_staticSceneDaliElements;
    std::map<Archive::ObjectId, std::vector<std::vector<std::uint16_t>>> m_modelElementValues;
    std::map<Archive::ObjectId, std::shared_ptr<const FixtureModelSpec>> m_fixtureSpecs;
    std::map<Archive::ObjectId, std::map<std::uint32_t, QString>> m_fixtureStringMaps;
    std::set<Archive::ObjectId> m_daliFixtures;
    std::map<Archive::ObjectId, std::shared_ptr<const FixtureModelElement>> m_fixtureModelElements;
    std::map<Archive::ObjectId, std::set<PatchRecord>> m_elementPatchRecords;
    std::map<Archive::ObjectId, std::shared_ptr<const OldPixtureContainer>> m_oldPixtureContainers;
};
