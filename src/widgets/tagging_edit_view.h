#pragma once

// The tag chips of the tagging editor: hovering a chip marks it and every
// object that carries the tag; pressing it (or Space on it) toggles the tag
// on the selected objects as one undoable edit. When only some selected
// objects carry the tag, pressing adds it to the others.

#include "style/tags_view.h"

class UndoFramework;
class VeskoSelectionManager;
namespace Tagging {
class DisplayDataCache;
} // namespace Tagging

class TaggingEditView : public TagsView
{
    Q_OBJECT

public:
    // The undo framework takes the tag toggles; the selection names the
    // scenes they apply to.
    TaggingEditView(UndoFramework& undo, VeskoSelectionManager& selection, QAbstractItemModel* model,
                    Tagging::DisplayDataCache* cache, QWidget* parent = nullptr);
    ~TaggingEditView() override;

private:
    void onEntered(const QModelIndex& index);
    void onExited(const QModelIndex& index);
    void toggle(const QModelIndex& index);

    UndoFramework& m_undo;
    VeskoSelectionManager& m_selection;
    Tagging::DisplayDataCache* m_cache;
};
