#pragma once

// Sampling fixtures onto a pixel grid, in the scene editor or for a space; the
// fixture sampler editor commits or discards on its buttons and owns its title
// and tip.

#include "appengine/services/modes/tool_committable_state.h"

struct ModeStateServices;

class FixtureSamplerEditorState : public ToolCommittableState
{
    Q_OBJECT

public:
    FixtureSamplerEditorState(const ModeStateServices& services, VeskoStateStack& stack, const QString& name, QState* parent);
    ~FixtureSamplerEditorState() override;

    void retranslate() override;
};
