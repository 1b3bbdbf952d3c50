#pragma once

// Makes a fixture instance belong to another fixture ("Reassign Fixture
// Instance"): the fixture painter paints a fixture of the project, or a
// fixture type from the library, onto an instance. The library form first
// creates the fixture (the lowest free fixture number, the model's name and
// defaults, a place in the model's default group, made when missing). The
// fixture the instance leaves is tidied up when the instance was its only
// one: without patch it is deleted with every trace, with patch it stays,
// unplaced, out of space groups, pixel matrices, static and DALI scenes and
// the effect order; with other instances left it is untouched. A fixture
// that is placed for the first time takes the next effect-order number of
// the instance's space. The instance is selected alone after the first redo,
// and again after later runs when it was selected before them. The first
// redo works it out; later runs swap the archive states, so every object
// keeps its id.

#include "commands/undo_data_command.h"
#include "model/core/fixture_model_key.h"
#include "operations/fixture_settings.h"

#include <cstdint>
#include <optional>

class ReassignFixtureInstanceCommand : public UndoDataCommand
{
public:
    static constexpr std::uint32_t NoFixture = 0xFFFFFFFFu;

    // To an existing fixture of the project.
    ReassignFixtureInstanceCommand(const CommandServices& services, std::uint32_t instanceId, std::uint32_t fixtureId,
                                   QUndoCommand* parent = nullptr);
    // To a new fixture of a model of the project.
    ReassignFixtureInstanceCommand(const CommandServices& services, std::uint32_t instanceId,
                                   const FixtureModelKey& modelKey, QUndoCommand* parent = nullptr);

    // Refused without a message: an absent instance, the instance's own
    // fixture, a fixture whose instances lie in another space, a model the
    // project lacks. Refused with the capacity message: no room for the
    // library form's fixture, its elements, its default group or its number.
    bool isValid() const override;

    // The library form's fixture once the first redo made it.
    std::uint32_t targetFixture() const { return m_targetFixtureId; }
    std::uint32_t deletedFixture() const { return m_toDelete; }
    std::uint32_t strippedFixture() const { return m_toStrip; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void replayed(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;
    void afterEdit() override;

private:
    bool isValidForModel() const;
    void createTargetFixture(TimelineBuilder::Operations& operations);
    void tidyOldFixture(TimelineBuilder::Operations& operations) const;

    std::uint32_t m_instanceId;
    std::uint32_t m_targetFixtureId;
    std::uint32_t m_instanceSpace = NoFixture;
    mutable std::uint32_t m_toDelete = NoFixture;
    mutable std::uint32_t m_toStrip = NoFixture;
    mutable std::uint32_t m_order = NoFixture;
    // The library form's new fixture.
    std::optional<TarnelOperations::FixtureSettings> m_template;
    bool m_hasModel = false;
    bool m_wasSelected = false;
};
