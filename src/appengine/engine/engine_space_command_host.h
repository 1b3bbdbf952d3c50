#pragma once

// The space commands' view of the application: the operation messages, the
// patch cache, the colour cursor and the preferences the engine keeps, and
// the application selection's operations of each kind with its active
// space, and the plan's space editor. Holds references only; the engine
// builds one and hands it to every space command it or its tools push.

#include "commands/space_command_host.h"

class SpaceEditor;
class VeskoPreferences;
class VeskoSelectionManager;

class EngineSpaceCommandHost : public SpaceCommandHost
{
public:
    EngineSpaceCommandHost(TarnelOperations::OperationMessages& messages, const PatchCache& patchCache,
                           int& colourCursor, const VeskoPreferences& preferences, VeskoSelectionManager& selection,
                           SpaceEditor& spaceEditor);

    TarnelOperations::OperationMessages& messages() override { return m_messages; }
    const PatchCache& patchCache() const override { return m_patchCache; }
    int& spaceColourCursor() override { return m_colourCursor; }
    std::int32_t defaultFadeTimeMs() const override;
    std::uint32_t activeSpace() const override;
    void setActiveSpace(std::uint32_t spaceId) override;
    void select(std::uint32_t arrayId, const Pellin::Bitvector& ids, int flags) override;
    void lockSelection() override;
    void unlockSelection() override;
    void endEditOfSpaces(const Pellin::Bitvector& spaces) override;

private:
    TarnelOperations::OperationMessages& m_messages;
    const PatchCache& m_patchCache;
    int& m_colourCursor;
    const VeskoPreferences& m_preferences;
    VeskoSelectionManager& m_selection;
    SpaceEditor& m_spaceEditor;
};
