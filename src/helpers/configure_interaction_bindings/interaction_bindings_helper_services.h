#pragma once

// What the interaction bindings helper and its pages use of the application:
// the undo framework that takes the binding commands, the services those
// commands need, the transform kinds a binding can use, the project's list of
// bindings, and the edition's names of the controller's numbered inputs and
// outputs, and the project's scene list and tag tree that the transform
// editors offer. All outlive the helper.

#include "commands/command_services.h"

class GpioProperties;
class InteractionTransformLibrary;
class SceneModel;
class TagModel;
class UndoFramework;
namespace VeskoItemModels {
class InteractionBindings;
} // namespace VeskoItemModels

struct InteractionBindingsHelperServices
{
    UndoFramework& undo;
    CommandServices commands;
    const InteractionTransformLibrary& transforms;
    VeskoItemModels::InteractionBindings& bindings;
    const GpioProperties& gpio;
    SceneModel& scenes;
    TagModel& tags;
};
