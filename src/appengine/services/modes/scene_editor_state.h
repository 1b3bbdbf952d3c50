#pragma once

// The scene editor mode: the help centre shows the scene editor's help, and
// only fixtures and elements in the edited scene's scope stay selectable. The
// scene editor commits or discards on its buttons and owns its title and tip.

#include "appengine/services/committable_state.h"
#include "appengine/services/modes/state_text_source.h"

struct ModeStateServices;

class SceneEditorState : public CommittableState
{
    Q_OBJECT

public:
    SceneEditorState(const ModeStateServices& services, VeskoStateStack& stack, const QString& name, QState* parent);
    ~SceneEditorState() override;

    VeskoStateText& stateText() override { return m_text.text(); }
    // Lent by the tool or editor the mode drives; not owned.
    void setStateText(VeskoStateText* text) { m_text.borrow(text); }
    void retranslate() override;

protected:
    void onEntered() override;
    void onExited() override;

private:
    const ModeStateServices& m_services;
    StateTextSource m_text;
};
