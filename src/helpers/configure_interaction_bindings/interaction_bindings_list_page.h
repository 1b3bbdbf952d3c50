#pragma once

// The first page of the bindings helper: the project's interaction bindings
// as cards, those that cannot run flagged with the reason, and the actions
// Add, Edit (one binding selected) and Delete (any selected; asks first and
// deletes them all in one step). Add and Edit hand over to the editor, whose
// editStarted brings the summary page.

#include "helpers/helper_page.h"
#include "pellin_core/id_set.h"
#include "style/object_view_action_interface.h"

#include <QItemSelection>

class InteractionBindingEditor;
class ObjectViewWidget;
class QSortFilterProxyModel;
class VeskoTitleLabel;

class InteractionBindingsListPage : public HelperPage, public ObjectViewActionInterface
{
    Q_OBJECT

public:
    InteractionBindingsListPage(HelperWidget& helper, InteractionBindingEditor& editor);
    ~InteractionBindingsListPage() override;

    void retranslate() override;
    void setAddActionText(QAction* action) override;
    void setEditActionText(QAction* action) override;
    void setDeleteActionText(QAction* action) override;

    // The binding ids of the selected rows.
    const Pellin::Bitvector& selection() const { return m_selection; }
    ObjectViewWidget* objectView() const { return m_view; }
    VeskoTitleLabel* heading() const { return m_heading; }
    QSortFilterProxyModel* proxy() const { return m_proxy; }

    void addBinding();
    void editSelectedBinding();
    void deleteSelectedBindings();

private:
    void updateRowCount();
    void updateSelection();
    void editRow(const QModelIndex& index);

    InteractionBindingEditor& m_editor;
    QSortFilterProxyModel* m_proxy = nullptr;
    VeskoTitleLabel* m_heading = nullptr;
    ObjectViewWidget* m_view = nullptr;
    Pellin::Bitvector m_selection;
};
