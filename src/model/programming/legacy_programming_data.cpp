/*
 * Files what a load finds in older archives about fixtures, pixtures and scenes in maps keyed by
 * object id. A caller gets the record through fromStream, which can give null, and then hands over
 * values with the add and set methods. A second call for the same id replaces the entry, except in
 * addModelElementValues, which appends.
 */
#include "model/programming/legacy_programming_data.h"

#include "archive/stream.h"

#include <tuple>

void LegacyProgrammingData::PatchRecord::load(Archive::InStream& in)
{
    // The stored record is 12 bytes: two 32-bit and two 16-bit numbers. The second is widened to
    // the 64-bit b only after reading; reading straight into b would take the wrong number of
    // bytes.
    quint32 first = 0;
    quint32 second = 0;
    quint16 third = 0;
    quint16 fourth = 0;
    in >> first >> second >> third >> fourth;
    a = first;
    b = second;
    c = third;
    d = fourth;
}

bool LegacyProgrammingData::PatchRecord::operator<(const PatchRecord& other) const
{
    // All four fields take part, so a set drops only records that match in every field.
    return std::tie(a, c, b, d) < std::tie(other.a, other.c, other.b, other.d);
}

std::shared_ptr<LegacyProgrammingData> LegacyProgrammingData::fromStream(const Archive::InStream& in)
{
    return std::dynamic_pointer_cast<LegacyProgrammingData>(LegacyCoreData::fromStream(in));
}

void LegacyProgrammingData::addModelElementValues(Archive::ObjectId modelId, std::vector<std::uint16_t> values)
{
    // The first call for a model creates its list. Later ones append, so callers must add the
    // lists in the model's element order.
    m_modelElementValues[modelId].push_back(std::move(values));
}

void LegacyProgrammingData::addFixtureSpec(Archive::ObjectId fixtureId, std::shared_ptr<const FixtureModelSpec> spec)
{
    m_fixtureSpecs[fixtureId] = std::move(spec);
}

void LegacyProgrammingData::addFixtureStringMap(Archive::ObjectId fixtureId, std::map<std::uint32_t, QString> strings)
{
    m_fixtureStringMaps[fixtureId] = std::move(strings);
}

void LegacyProgrammingData::addFixtureModelElement(Archive::ObjectId elementId,
                                                   std::shared_ptr<const FixtureModelElement> element)
{
    m_fixtureModelElements[elementId] = std::move(element);
}

void LegacyProgrammingData::addElementPatchRecords(Archive::ObjectId elementId, std::set<PatchRecord> records)
{
    m_elementPatchRecords[elementId] = std::move(records);
}

void LegacyProgrammingData::addOldPixtureContainer(Archive::ObjectId containerId,
                                                   std::shared_ptr<const OldPixtureContainer> container)
{
    m_oldPixtureContainers[containerId] = std::move(container);
}

void LegacyProgrammingData::setStaticSceneDaliElements(Archive::ObjectId sceneId,
                                                       std::map<std::uint32_t, DaliEl> elements)
{
    m_staticSceneDaliElements[sceneId] = std::move(elements);
}
