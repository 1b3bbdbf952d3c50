#pragma once

// What the scene editor's mode needs to know of the scene editor: the kind
// of the scene being edited and the fixtures and fixture elements in its
// scope. The scene editor implements it; the mode state reads it each time
// the selection asks, and keeps nothing.

#include "pellin_core/id_set.h"

class SceneEditorScope
{
public:
    // The kind byte of the loaded scene (0 static, 1 dynamic, 2 timeline).
    enum : int { NoScene = -1 };

    virtual ~SceneEditorScope() = default;
    virtual int editedSceneKind() const = 0;
    virtual const Pellin::Bitvector& inScopeFixtures() const = 0;
    virtual const Pellin::Bitvector& inScopeFixtureElements() const = 0;
};
