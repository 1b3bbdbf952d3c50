#pragma once

// What the scene-tagging helper uses of the application: its services (undo
// framework, selection), the tree of tag sets and tags, and the lists of
// scenes (object id in role 257) and spaces. All outlive the helper.

class QAbstractItemModel;
class VeskoServices;

struct SceneTaggingServices
{
    VeskoServices& app;
    QAbstractItemModel* tags = nullptr;
    QAbstractItemModel* scenes = nullptr;
    QAbstractItemModel* spaces = nullptr;
};
