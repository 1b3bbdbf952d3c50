/*
 * Turns an array id into the set of ids that may be selected now, then tests the asked object or
 * set of objects against it. The scope is read again on each question, so a change of scene or
 * scope takes effect without a new filter.
 */
#include "appengine/services/modes/scene_editor_selection_filter.h"

#include "appengine/services/modes/scene_editor_scope.h"

namespace {
constexpr std::uint32_t fixtures = 2;
constexpr std::uint32_t fixtureElements = 3;
} // namespace

const Pellin::Bitvector* SceneEditorSelectionFilter::scopeOf(std::uint32_t arrayId) const
{
    if (!m_scope)
        return nullptr;
    const int kind = m_scope->editedSceneKind();
    // A timeline scene (2) and NoScene (-1) both end here.
    if (kind != 0 && kind != 1)
        return nullptr;
    if (arrayId == fixtures)
        return &m_scope->inScopeFixtures();
    if (arrayId == fixtureElements)
        return &m_scope->inScopeFixtureElements();
    return nullptr;
}

bool SceneEditorSelectionFilter::acceptsObject(std::uint32_t arrayId, std::uint32_t objectId) const
{
    const Pellin::Bitvector* scope = scopeOf(arrayId);
    return scope && Pellin::safeBitvectorTest(*scope, objectId);
}

bool SceneEditorSelectionFilter::acceptsObjects(std::uint32_t arrayId, const Pellin::Bitvector& ids) const
{
    const Pellin::Bitvector* scope = scopeOf(arrayId);
    // A null scope refuses even an empty set; the loop below passes one.
    if (!scope)
        return false;
    for (auto id = ids.find_first(); id != Pellin::Bitvector::npos; id = ids.find_next(id)) {
        // The size is compared first because test() needs an index inside the set: with a scope of
        // 10 bits, id 12 refuses the whole set.
        if (id >= scope->size() || !scope->test(id))
            return false;
    }
    return true;
}
