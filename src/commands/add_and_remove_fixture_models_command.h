#pragma once

// "Configure Fixture Library": the fixture models of the project's own
// library are added from the installed fixture library and removed in one
// step. A key the project already holds or the library lacks is skipped, as
// is a model that fixtures still use (removing a model never deletes
// fixtures). The model array (64) and the function ids (64) must have room
// for what is left; the models removed free their places first. Undo takes
// the added models out with the functions they brought and their files'
// resource references, and puts the removed ones back; every model keeps
// its id through undo and redo.

#include "commands/undo_data_command.h"
#include "model/core/fixture_model_key.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <vector>

class FixtureLibrary;

class AddAndRemoveFixtureModelsCommand : public UndoDataCommand
{
public:
    // The keys are resolved now, against the committed project and the library.
    AddAndRemoveFixtureModelsCommand(const std::vector<FixtureModelKey>& add,
                                     const std::vector<FixtureModelKey>& remove, const FixtureLibrary& library,
                                     const CommandServices& services, QUndoCommand* parent = nullptr);

    // Something to add or remove, and room for it (told to the user).
    bool isValid() const override;

    const std::vector<FixtureModelKey>& keysToAdd() const { return m_add; }
    const Pellin::Bitvector& modelsToRemove() const { return m_remove; }
    // The ids the first redo gave the added models.
    const std::vector<std::uint32_t>& addedModels() const { return m_added; }
    // Function ids the added models need and the project lacks.
    std::uint64_t neededFunctionCount() const { return m_neededFunctions.count(); }

protected:
    void edit(TimelineBuilder::Operations& operations) override;

private:
    const FixtureLibrary& m_library;
    std::vector<FixtureModelKey> m_add;
    Pellin::Bitvector m_remove;
    Pellin::Bitvector m_neededFunctions;
    std::vector<std::uint32_t> m_added;
};
