#pragma once

// Resolves fixture elements to their fixture and fixture model with as few
// archive lookups as possible: loops that visit the elements of one fixture
// after another fetch the fixture and its model once per fixture. The cache
// holds shared read pointers, so the objects stay valid while it points at
// them even if the archive commits newer revisions.

#include "archive/object_base.h"

#include <cstdint>

class Fixture;
class FixtureElement;
class FixtureModel;
class FixtureModelElement;

class FixtureElementCache
{
public:
    // Database 0 is the current database.
    explicit FixtureElementCache(Archive::DatabaseId databaseId = 0);
    ~FixtureElementCache();

    // Points the cache at the element. True when the element's fixture
    // differs from the one cached before and was fetched anew; false when it
    // is the same fixture (fixture and model are left as they are). An absent
    // element, or one whose fixture is gone, empties the cache (true when a
    // fixture had been cached).
    bool setElement(Archive::ObjectId elementId);

    const Archive::ConstObjectPtr<FixtureElement>& getElement() const { return m_element; }
    const Archive::ConstObjectPtr<Fixture>& getFixture() const { return m_fixture; }
    const Archive::ConstObjectPtr<FixtureModel>& getModel() const { return m_model; }
    Archive::ObjectId getFixtureId() const { return m_fixtureId; }

    // The model element at the cached element's index in its model's element
    // list; null when nothing is cached or a crafted project names an index
    // beyond the list.
    const FixtureModelElement* getModelElement() const;

private:
    void clear();

    Archive::DatabaseId m_databaseId;
    Archive::ConstObjectPtr<Fixture> m_fixture;
    Archive::ConstObjectPtr<FixtureElement> m_element;
    Archive::ConstObjectPtr<FixtureModel> m_model;
    Archive::ObjectId m_fixtureId = Archive::INVALID_OBJECT;
};
