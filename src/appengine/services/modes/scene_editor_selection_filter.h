#pragma once

// While a static or dynamic scene is edited only the fixtures and fixture
// elements in the scene editor's scope can be selected; while a timeline
// scene (or nothing) is edited, nothing can.

#include "appengine/services/selection_filter.h"

class SceneEditorScope;

class SceneEditorSelectionFilter : public SelectionFilter
{
public:
    // Without a scene editor nothing is in scope.
    explicit SceneEditorSelectionFilter(const SceneEditorScope* scope) : m_scope(scope) {}
    bool acceptsObject(std::uint32_t arrayId, std::uint32_t objectId) const override;
    // The whole set must lie in scope; an empty set passes.
    bool acceptsObjects(std::uint32_t arrayId, const Pellin::Bitvector& ids) const override;

private:
    // Null when the array cannot be selected at all now.
    const Pellin::Bitvector* scopeOf(std::uint32_t arrayId) const;

    const SceneEditorScope* m_scope;
};
