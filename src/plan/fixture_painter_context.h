#pragma once

// What the fixture painter's placement policies work with: the application's
// services (undo, selection, modes, context), the plan they preview on and
// its space transforms, the hovered item they highlight, and the texts of
// the running mode. Any of the plan's parts may be absent (the patch lists'
// tests); a policy then previews nothing.

#include <functional>

class GeometryCache;
class ItemUnderMouse;
class PatchCache;
class PatchModel;
class PlanCanvas;
class VeskoServices;
class VeskoStateText;

struct FixturePainterContext
{
    VeskoServices* services = nullptr;
    PlanCanvas* plan = nullptr;
    GeometryCache* geometry = nullptr;
    ItemUnderMouse* itemUnderMouse = nullptr;
    VeskoStateText* stateText = nullptr;
    const PatchCache* patchCache = nullptr;
};
