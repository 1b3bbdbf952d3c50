/*
 * Holds function values by fixture element and moves looks in and out of them. build makes the
 * entries, loadLook overwrites their values from one look, with convertValue carrying a value to a
 * changed model on the way, and fillLook writes the set values out. build has to run first,
 * because loadLook fills existing entries and adds none. Loading walks the sorted look elements
 * beside the ordered map, so both must keep ascending element and function order.
 */
#include "operations/value_cache.h"

#include "archive/typed_access.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "model/programming/look.h"
#include "pellin_core/diagnostics.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A fixture as the edit sees it (the new model) and as committed (the old one).
struct FixtureModels
{
    // Remembers which fixture was fetched last, so neighbouring elements of one fixture share the
    // lookups in loadLook.
    Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
    Archive::ConstObjectPtr<Fixture> fixture;
    Archive::ConstObjectPtr<FixtureModel> newModel;
    Archive::ConstObjectPtr<FixtureModel> oldModel;

    void fetch(Archive::ObjectId id)
    {
        fixtureId = id;
        fixture = Archive::findCommittedObject<Fixture>(id);
        newModel = fixture ? Archive::findCommittedObject<FixtureModel>(fixture->getModelId())
                           : Archive::ConstObjectPtr<FixtureModel>();
        // The fixture is looked up again in this view because the edit may have given it another
        // model id, not only changed the model.
        const auto committedFixture = Archive::findObject<Fixture>(id);
        oldModel = committedFixture ? Archive::findObject<FixtureModel>(committedFixture->getModelId())
                                    : Archive::ConstObjectPtr<FixtureModel>();
    }
};

const Parameter* parameterOf(const Archive::ConstObjectPtr<FixtureModel>& model, std::size_t elementIndex,
                             std::uint32_t functionId)
{
    if (!model || elementIndex >= model->getElements().size())
        return nullptr;
    return model->getElements()[elementIndex].findParameter(functionId);
}

// Intensity, cyan, magenta and yellow move by their place within the range of
// the same index; every other function keeps its value only where the
// parameter did not change at all.
void convertValue(FunctionValue& value, std::uint32_t functionId, const Parameter* before, const Parameter* after)
{
    if (!before || !after) {
        value.reset();
        return;
    }
    // A value halfway through old range 1 lands about halfway through new range 1, whatever their
    // limits. With two new ranges, a value from old range 2 has no counterpart (2 >= 2), so it is
    // reported and reset. A value in no range (-1) is reset without a report.
    if (functionId <= 3) {
        const int range = before->findRange(value.value, true);
        if (range < 0 || static_cast<std::size_t>(range) >= after->ranges.size()) {
            if (range >= 0)
                reportError("look value's range beyond the new model's ranges dropped, function "
                                + std::to_string(functionId),
                            __LINE__, __FILE__);
            value.reset();
            return;
        }
        const std::uint32_t fraction = before->ranges[static_cast<std::size_t>(range)].toFraction(value.value);
        value.value = after->ranges[static_cast<std::size_t>(range)].toDmx(fraction);
        return;
    }
    if (!(*before == *after))
        value.reset();
}

bool elementFunctionLess(const Lkel& a, const Lkel& b)
{
    if (a.getElementId() != b.getElementId())
        return a.getElementId() < b.getElementId();
    return a.getParameterId() < b.getParameterId();
}

} // namespace

void ValueCache::build()
{
    clear();
    auto fixtures = Archive::ObjectIterator<Fixture>::begin(0, true);
    while (fixtures.next()) {
        if (fixtures->getDaliColourKind() != Fixture::NotDali)
            continue;
        const auto model = Archive::findCommittedObject<FixtureModel>(fixtures->getModelId());
        if (!model)
            continue;
        const auto& elementIds = fixtures->getElementIds();
        for (std::size_t i = 0; i < elementIds.size(); ++i) {
            // The entry is made before the index test, so an element the model has no counterpart
            // for is still held, just without values.
            ElementValues& entry = m_elements[elementIds[i]];
            if (i >= model->getElements().size())
                continue;
            // try_emplace leaves an existing value alone, so a function met twice for one element
            // id is counted once in m_valueCount.
            for (const auto& [functionId, parameter] : model->getElements()[i].parameters)
                if (entry.values.try_emplace(functionId).second)
                    ++m_valueCount;
        }
    }
}

void ValueCache::loadLook(const Look& look, bool convert, LoadObserver* observer)
{
    // The value elements in element, then function order; every other kind of
    // element is no value of a function.
    std::vector<Lkel> sorted;
    sorted.reserve(look.elements.size());
    for (const Lkel& e : look.elements)
        if (e.getType() == LKEL_VALUE || e.getType() == LKEL_RELEASE)
            sorted.push_back(e);
    // Stable, so of two look elements for the same element and function the earlier one is read;
    // the later is passed over and reported as skipped.
    std::stable_sort(sorted.begin(), sorted.end(), elementFunctionLess);

    FixtureModels models;
    auto next = sorted.begin();
    for (auto& [elementId, entry] : m_elements) {
        entry.noValues = true;
        if (observer)
            observer->elementStarted(elementId, entry);
        const auto element = Archive::findCommittedObject<FixtureElement>(elementId);
        if (element && element->getFixtureId() != models.fixtureId)
            models.fetch(element->getFixtureId());
        const bool dmx = element && models.fixture && models.fixture->getDaliColourKind() == Fixture::NotDali;

        // Look elements of an id without an entry, or left behind by an entry that is not DMX, are
        // dropped here without a report.
        while (next != sorted.end() && next->getElementId() < elementId)
            ++next;
        const std::size_t index = dmx ? element->getElementIndex() : 0;
        bool skipped = false;
        // With cached functions 0, 4 and 6 and look elements for 0, 2 and 6: 0 is read, at 4 the
        // look's 2 is passed over and 4 stays fresh, then 6 is read. Resetting each value first
        // clears what an earlier look left.
        for (auto& [functionId, value] : entry.values) {
            const FunctionValue before = value;
            value.reset();
            // A look element for a function this element has no value for
            // is passed over; the ones after it still find their values.
            while (dmx && next != sorted.end() && next->getElementId() == elementId
                   && next->getParameterId() < functionId) {
                skipped = true;
                ++next;
            }
            const bool found = dmx && next != sorted.end() && next->getElementId() == elementId
                               && next->getParameterId() == functionId;
            if (found) {
                value.read(*next);
                if (convert && value.isSet())
                    convertValue(value, functionId, parameterOf(models.oldModel, index, functionId),
                                 parameterOf(models.newModel, index, functionId));
                // A value dropped by the conversion still counts and still clears noValues, which
                // is why fillLook tests isSet on each value as well.
                ++m_setCount;
                entry.noValues = false;
                ++next;
            }
            if (observer)
                observer->valueLoaded(elementId, functionId, before, value, found);
        }
        // Left over are functions above the entry's last one, or repeats of it; they are used up
        // here so that they count as skipped.
        while (dmx && next != sorted.end() && next->getElementId() == elementId) {
            skipped = true;
            ++next;
        }
        if (skipped)
            reportError("look element for function not in cache skipped, element " + std::to_string(elementId),
                        __LINE__, __FILE__);
    }
}

void ValueCache::fillLook(Look& look) const
{
    look.clear();
    // The set count grows over every look loaded since the build; the values
    // the cache holds bound what one look can take.
    look.elements.reserve(std::min(m_setCount, m_valueCount));
    for (const auto& [elementId, entry] : m_elements) {
        if (entry.noValues)
            continue;
        for (const auto& [functionId, value] : entry.values)
            if (value.isSet())
                look.addElement(value.toLkel(static_cast<std::uint16_t>(elementId),
                                             static_cast<std::uint8_t>(functionId)));
    }
}

ElementValues* ValueCache::find(std::uint32_t elementId)
{
    const auto it = m_elements.find(elementId);
    return it == m_elements.end() ? nullptr : &it->second;
}

const ElementValues* ValueCache::find(std::uint32_t elementId) const
{
    const auto it = m_elements.find(elementId);
    return it == m_elements.end() ? nullptr : &it->second;
}

bool ValueCache::findEach(const Pellin::Bitvector& elementIds,
                          std::vector<std::pair<std::uint32_t, ElementValues*>>& out)
{
    out.clear();
    bool all = true;
    auto entry = m_elements.begin();
    // Neither side steps back. With entries 3, 5 and 9 and bits 3, 4 and 9, out gets 3 and 9 and
    // the result is false, as 4 is lacking. The bound on e rejects bits that the cast to 32 bits
    // would fold onto a low id. The pointers in out hold until the next build or clear.
    for (std::size_t e = elementIds.find_first(); e != Pellin::Bitvector::npos; e = elementIds.find_next(e)) {
        const auto elementId = static_cast<std::uint32_t>(e);
        while (entry != m_elements.end() && entry->first < elementId)
            ++entry;
        if (entry != m_elements.end() && entry->first == elementId && e <= 0xFFFFFFFFu)
            out.emplace_back(elementId, &entry->second);
        else
            all = false;
    }
    return all;
}

// noValues and the counts stay as they were; the next loadLook sets noValues anew for every entry.
void ValueCache::resetValues()
{
    for (auto& [elementId, entry] : m_elements)
        for (auto& [functionId, value] : entry.values)
            value.reset();
}

void ValueCache::clear()
{
    m_elements.clear();
    m_setCount = 0;
    m_valueCount = 0;
}
