#pragma once

// A helper step that offers a tree to pick from: a header above a tree view
// without its header row. A click emits clicked and then activated with the
// item's data in the activation role (display text unless set; an invalid
// value for an index without model).

#include "helpers/helper_page.h"

#include <QModelIndex>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QTreeView;
class VeskoHeaderLabel;

class HelperTreePage : public HelperPage
{
    Q_OBJECT

public:
    explicit HelperTreePage(HelperWidget& helper);

    void setModel(QAbstractItemModel* model);
    void setItemDelegate(QAbstractItemDelegate* delegate);
    void setSelectionMode(int mode);
    void expandAll();
    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);
    // 0 means the display role.
    void setActivationRole(int role) { m_activationRole = role; }

    QTreeView* view() const { return m_view; }
    VeskoHeaderLabel* header() const { return m_header; }

signals:
    void clicked(const QModelIndex& index);
    void activated(const QVariant& data);
    void selectionChanged(const QModelIndexList& selectedIndexes);

private:
    VeskoHeaderLabel* m_header;
    QTreeView* m_view;
    int m_activationRole = 0;
};
