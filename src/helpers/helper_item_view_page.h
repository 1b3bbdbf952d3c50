#pragma once

// A helper step that offers items to pick from: a header above an item view
// (a list or a tree, chosen by the subclass). A click emits clicked and then
// activated with the item's data in the activation role (display text unless
// set; an invalid value for an index without model); selection changes are
// passed on with the selected indexes. The view is a Tab stop only while it
// lists something: an empty one would take the focus and show none.

#include "helpers/helper_page.h"

#include <QModelIndex>

#include <memory>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QAbstractItemView;
class VeskoHeaderLabel;

class HelperItemViewPage : public HelperPage
{
    Q_OBJECT

public:
    void setModel(QAbstractItemModel* model);
    void setItemDelegate(QAbstractItemDelegate* delegate);
    void setSelectionMode(int mode);
    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);
    // 0 means the display role.
    void setActivationRole(int role) { m_activationRole = role; }

    VeskoHeaderLabel* header() const { return m_header; }

signals:
    void clicked(const QModelIndex& index);
    void activated(const QVariant& data);
    void selectionChanged(const QModelIndexList& selectedIndexes);

protected:
    HelperItemViewPage(HelperWidget& helper, QAbstractItemView* view);
    HelperItemViewPage(std::unique_ptr<HelperUndoManager> undoManager, HelperWidget& helper, QAbstractItemView* view);

    QAbstractItemView* itemView() const { return m_view; }

private:
    void build();

    VeskoHeaderLabel* m_header = nullptr;
    QAbstractItemView* m_view;
    int m_activationRole = 0;
};
