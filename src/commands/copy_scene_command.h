#pragma once

// "Copy Scene": a copy of a scene dropped at a location, in whatever space
// the location names. The copy keeps the source's name, tags, type and
// visibility and takes a new number and a copy of the content (a timeline's
// frame arrays included). A source that is gone or an Off scene is refused
// silently; a source whose frame arrays would not fit, with the frame-array
// capacity message.

#include "commands/abstract_create_scene_command.h"

class CopySceneCommand : public AbstractCreateSceneCommand
{
public:
    CopySceneCommand(std::uint32_t sourceSceneId, const SpaceLocation& location, const CommandServices& services,
                     QUndoCommand* parent = nullptr);

    std::uint32_t sourceSceneId() const { return m_sourceSceneId; }

protected:
    bool canCreate() const override;
    std::uint32_t makeScene(TimelineBuilder::Operations& operations) override;
    void onSceneCreation(std::uint32_t sceneId) override;

private:
    std::uint32_t m_sourceSceneId;
};
