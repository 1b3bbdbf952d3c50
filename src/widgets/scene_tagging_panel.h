#pragma once

// The tags of the selected scenes, in the workspace's context panel: every
// enabled tag set with its tags as chips, checked when all selected scenes
// carry the tag, partly checked when some do; pressing a chip toggles the tag
// on the selection as one undoable edit. It follows the scene list for edits
// and the shared selection for which scenes are selected. A shown project's
// chips are built as the panel first shows (or are first asked for): the
// panel sits on a tab a session may never open.

#include "pellin_core/id_set.h"

#include <QWidget>

#include <memory>

class IdChangeSet;
class QAbstractItemModel;
class QLabel;
class QStackedLayout;
class TaggingEditView;
class UndoFramework;
class VeskoSelectionManager;
namespace Tagging {
class DisplayDataCache;
class TagSetModel;
} // namespace Tagging

class SceneTaggingPanel : public QWidget
{
    Q_OBJECT

public:
    // The scene list gives each row's scene id in its role 257.
    // The undo framework takes the tag toggles; the selection names the
    // scenes shown.
    SceneTaggingPanel(UndoFramework& undo, VeskoSelectionManager& selection, QAbstractItemModel* tagModel,
                      QAbstractItemModel* sceneModel, QWidget* parent = nullptr);
    ~SceneTaggingPanel() override;

    // A project has become the shown one: its scenes' tags are indexed
    // afresh, at once while the panel shows, else as it first shows.
    void projectShown();
    // The project is going: drop everything that reads it.
    void projectHidden();
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);

    // Null while no project is shown; built first when it is not yet.
    TaggingEditView* view();
    // What the chips act on: the number of selected scenes, or how to choose them.
    QLabel* caption() const { return m_caption; }
    Tagging::DisplayDataCache* cache();
    // Whether the shown project's chips are built.
    bool isBuilt() const { return m_cache != nullptr; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void syncSelection();
    void updateCaption(int selectedScenes);
    void updateRows(int first, int last);
    void onRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void onRowsRemoved();

    UndoFramework& m_undo;
    VeskoSelectionManager& m_selection;
    QAbstractItemModel* m_tagModel;
    QAbstractItemModel* m_sceneModel;
    std::unique_ptr<Tagging::DisplayDataCache> m_cache;
    std::unique_ptr<Tagging::TagSetModel> m_tagSets;
    TaggingEditView* m_view = nullptr;
    QLabel* m_caption = nullptr;
    int m_selectedScenes = 0;
    bool m_projectShown = false;
    Pellin::Bitvector m_removing;
};
