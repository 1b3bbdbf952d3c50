/*
 * Follows an element id to its element, then to the fixture and the fixture's model, and fetches
 * the last two again only when the fixture id changes. setElement must run first; getModelElement
 * then reads what it left behind. The pointer it returns lies inside the cached model, so it must
 * not be used after the cache has moved on to another fixture.
 */
#include "model/programming/fixture_element_cache.h"

#include "archive/archive_error.h"
#include "archive/typed_access.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"

FixtureElementCache::FixtureElementCache(Archive::DatabaseId databaseId)
    : m_databaseId(databaseId)
{
}

FixtureElementCache::~FixtureElementCache() = default;

void FixtureElementCache::clear()
{
    m_element = Archive::ConstObjectPtr<FixtureElement>();
    m_fixture = Archive::ConstObjectPtr<Fixture>();
    m_model = Archive::ConstObjectPtr<FixtureModel>();
    m_fixtureId = Archive::INVALID_OBJECT;
}

bool FixtureElementCache::setElement(Archive::ObjectId elementId)
{
    // A project being edited may have lost the element or its fixture; the
    // cache then holds nothing rather than a fixture that does not own it.
    const bool hadFixture = m_fixtureId != Archive::INVALID_OBJECT;
    try {
        m_element = Archive::findObject<FixtureElement>(elementId, m_databaseId);
        if (!m_element) {
            clear();
            return hadFixture;
        }
        const Archive::ObjectId fixtureId = m_element->getFixtureId();
        // The element itself has already been replaced above, so getModelElement follows the new
        // index even when this return leaves fixture and model alone.
        if (fixtureId == m_fixtureId)
            return false;
        m_fixture = Archive::findCommittedObject<Fixture>(fixtureId, m_databaseId);
        if (!m_fixture) {
            clear();
            return hadFixture;
        }
        // A model that is not found stays null beside a valid fixture, which is why
        // getModelElement tests it separately.
        m_model = Archive::findCommittedObject<FixtureModel>(m_fixture->getModelId(), m_databaseId);
        m_fixtureId = fixtureId;
        return true;
    } catch (const Archive::archive_exception&) {
        clear();
        return hadFixture;
    }
}

const FixtureModelElement* FixtureElementCache::getModelElement() const
{
    if (!m_element || !m_model)
        return nullptr;
    const auto& elements = m_model->getElements();
    const std::size_t index = m_element->getElementIndex();
    return index < elements.size() ? &elements[index] : nullptr;
}
