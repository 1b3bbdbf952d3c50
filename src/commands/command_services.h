#pragma once

// What the undo commands reach of the application, handed to every command
// that needs more than the archive: the application's one selection, which
// commands adjust around edits that make objects appear or disappear, and,
// where the caller has them, the user's preferences, the preset library, the
// messages that refusals show, the patch the open project's controllers
// carry and the hooks into the plan and the editors.
// The services live in layers above the commands, so a command is handed
// them as the shared bases they are; the application's services outlive
// every command. Copied into each command; holds references only.

namespace PresetTemplates {
class Library;
} // namespace PresetTemplates
namespace TarnelOperations {
class OperationMessages;
} // namespace TarnelOperations
class CommandHooks;
class PatchCache;
class Preferences;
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

    // Each optional; a command does without what is missing (no preference:
    // its default; no hooks: nothing beyond the archive edit).
    CommandServices& withPreferences(Preferences* preferences)
    {
        m_preferences = preferences;
        return *this;
    }
    CommandServices& withPresets(const PresetTemplates::Library* presets)
    {
        m_presets = presets;
        return *this;
    }
    CommandServices& withMessages(TarnelOperations::OperationMessages* messages)
    {
        m_messages = messages;
        return *this;
    }
    CommandServices& withHooks(CommandHooks* hooks)
    {
        m_hooks = hooks;
        return *this;
    }
    CommandServices& withPatchCache(const PatchCache* patchCache)
    {
        m_patchCache = patchCache;
        return *this;
    }

    Preferences* preferences() const { return m_preferences; }
    const PresetTemplates::Library* presets() const { return m_presets; }
    // Without messages refusals are logged instead of shown.
    TarnelOperations::OperationMessages& messages() const;
    CommandHooks* hooks() const { return m_hooks; }
    // Without the application's patch cache nothing counts as patched.
    const PatchCache& patchCache() const;

private:
    SelectionManager* m_selection;
    Preferences* m_preferences = nullptr;
    const PresetTemplates::Library* m_presets = nullptr;
    TarnelOperations::OperationMessages* m_messages = nullptr;
    CommandHooks* m_hooks = nullptr;
    const PatchCache* m_patchCache = nullptr;
};
