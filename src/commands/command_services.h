#pragma once

// What the undo commands reach of the application, handed to every command
// that needs more than the archive: the application's one selection, which
// commands adjust around edits that make objects appear or disappear. The
// services live in layers above the commands, so a command is handed them
// as the shared bases they are; the application's services outlive every
// command. Copied into each command; holds references only.

class SelectionManager;

class CommandServices
{
public:
    explicit CommandServices(SelectionManager& selection)
        : m_selection(&selection)
    {
    }

    // Flags of SelectionManager: Deselect around what disappears,
    // ClearAndSelect for what an edit made or brought back.
    SelectionManager& selection() const { return *m_selection; }

private:
    SelectionManager* m_selection;
};
