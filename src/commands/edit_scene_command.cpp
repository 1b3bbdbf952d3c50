#include "commands/edit_scene_command.h"

#include "archive/typed_access.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "operations/static_scene_operations.h"
#include "programming/timeline_builder.h"

#include <QCoreApplication>

namespace EditSceneCommand {

EditUndoCommand::Callback staticSceneCallback(std::uint32_t staticSceneId)
{
    return [staticSceneId](const Archive::EditUndoData&) {
        TimelineBuilder::Operations operations;
        TarnelOperations::addStaticSceneOperations(staticSceneId, operations);
        if (!operations.empty())
            TimelineBuilder::queueOperations(operations);
    };
}

EditUndoCommand::Callback timelineCallback(std::uint32_t timelineId, std::uint32_t revision)
{
    return [timelineId, revision](const Archive::EditUndoData&) {
        const auto timeline = Archive::findObject<Timeline>(Archive::ObjectId(timelineId));
        if (!timeline || timeline.getSequenceNumber() == revision)
            return;
        TimelineBuilder::Operations operations;
        timeline->collectAllBuildOperations(operations[timelineId]);
        TimelineBuilder::queueOperations(operations);
    };
}

std::unique_ptr<EditUndoCommand> make(Archive::EditUndoData recorded, std::uint32_t sceneId)
{
    const auto scene = Archive::findObject<Scene>(Archive::ObjectId(sceneId));
    if (!scene)
        return nullptr;
    auto command = std::make_unique<EditUndoCommand>(std::move(recorded));
    command->setText(QCoreApplication::translate("EditSceneCommand", "Edit Scene"));
    const std::uint32_t content = scene->getContentId();
    if (scene->getType() == Scene::Static || scene->getType() == Scene::Off) {
        command->setAfterCallback(staticSceneCallback(content));
    } else {
        const auto timeline = Archive::findObject<Timeline>(Archive::ObjectId(content));
        command->setAfterCallback(timelineCallback(content, timeline ? timeline.getSequenceNumber() : 0));
    }
    return command;
}

} // namespace EditSceneCommand
