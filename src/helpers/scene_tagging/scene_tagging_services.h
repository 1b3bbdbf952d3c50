#pragma once

// What the scene-tagging helper uses of the application: the undo framework
// that takes its tag toggles, the selection whose scenes it tags, the tree of tag sets and tags, and the lists of
// scenes (object id in role 257) and spaces. All outlive the helper.

class QAbstractItemModel;
class UndoFramework;
class VeskoSelectionManager;

struct SceneTaggingServices
{
    UndoFramework& undo;
    VeskoSelectionManager& selection;
    QAbstractItemModel* tags = nullptr;
    QAbstractItemModel* scenes = nullptr;
    QAbstractItemModel* spaces = nullptr;
};
