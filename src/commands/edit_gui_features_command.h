#pragma once

// Switches the project's optional features ("Edit Features"): one feature or
// a set of them to one state. Only features whose state would change are
// recorded, and only features the project holds: a command that would change
// nothing is refused, so no empty step reaches the undo history. Redo and
// undo swap the recorded states with the project's.

#include "model/core/gui_features.h"
#include "pellin_core/id_set.h"
#include "pellin_widgets/app/archive_command.h"

#include <map>
#include <optional>

class EditGuiFeaturesCommand : public ArchiveCommand
{
public:
    EditGuiFeaturesCommand(GuiFeature feature, GuiFeatures::State state, QUndoCommand* parent = nullptr);
    EditGuiFeaturesCommand(const Pellin::Bitvector& features, GuiFeatures::State state,
                           QUndoCommand* parent = nullptr);

    bool isValid() const override;
    // Whether the edit may be made at all; every edit may here.
    virtual bool isEditAllowed() const { return true; }

    // The state the command puts next for the feature; none when it holds none.
    std::optional<GuiFeatures::State> stateFor(GuiFeature feature) const;

protected:
    void doRedo() override { swap(); }
    void doUndo() override { swap(); }

private:
    void record(const GuiFeatures& features, GuiFeature feature, GuiFeatures::State state);
    void swap();

    std::map<GuiFeature, GuiFeatures::State> m_states;
};
