#pragma once

// The base of the commands that put a new scene on the plan: a scene of a
// type at a space location, made with its content on the first redo and
// brought back under the same ids by the captured undo data afterwards.
// Refused when the scene array or the array of its content is full (with
// the capacity message) and for a type that has no content to make (Off, or
// a copy whose source is gone: silently). Undo deselects the scene and has
// the timeline element painter forget it before it goes; the first redo
// selects it alone and tells the subclass.

#include "commands/undo_data_command.h"
#include "model/core/space_location.h"

#include <cstdint>

class AbstractCreateSceneCommand : public UndoDataCommand
{
public:
    static constexpr std::uint8_t NoType = 255;

    AbstractCreateSceneCommand(const QString& text, std::uint8_t sceneType, const SpaceLocation& location,
                               const CommandServices& services, QUndoCommand* parent = nullptr);

    bool isValid() const override;

    // -1 until the first redo made the scene.
    std::uint32_t sceneId() const { return m_sceneId; }
    std::uint8_t sceneType() const { return m_sceneType; }
    const SpaceLocation& location() const { return m_location; }

protected:
    // After the capacity checks; shows its own refusal.
    virtual bool canCreate() const { return true; }
    // After the first redo, with the new scene's id.
    virtual void onSceneCreation(std::uint32_t) {}
    // Inside the first redo's transaction; the new scene's id.
    virtual std::uint32_t makeScene(TimelineBuilder::Operations& operations) = 0;

    void edit(TimelineBuilder::Operations& operations) final;
    void beforeEdit() override;
    void afterEdit() override;

private:
    std::uint32_t m_sceneId = 0xFFFFFFFFu;
    std::uint8_t m_sceneType;
    SpaceLocation m_location;
};
