#pragma once

// The title and tip a mode shows when they belong to the tool or editor the
// mode drives: the mode hands out the borrowed text once the engine has lent
// it, and an empty text of its own until then.

#include "appengine/services/vesko_state_text.h"

class StateTextSource
{
public:
    VeskoStateText& text() { return m_borrowed ? *m_borrowed : m_own; }
    // Not owned; null returns to the empty text.
    void borrow(VeskoStateText* text) { m_borrowed = text; }

private:
    VeskoStateText m_own;
    VeskoStateText* m_borrowed = nullptr;
};
