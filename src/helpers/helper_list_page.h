#pragma once

// A helper step that offers a list to pick from: a header above a list view.
// A click emits clicked and then activated with the row's data in the
// activation role (display text unless set; an invalid value for an index
// without model).

#include "helpers/helper_page.h"

#include <QModelIndex>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QListView;
class VeskoHeaderLabel;

class HelperListPage : public HelperPage
{
    Q_OBJECT

public:
    explicit HelperListPage(HelperWidget& helper);
    HelperListPage(std::unique_ptr<HelperUndoManager> undoManager, HelperWidget& helper);

    void setModel(QAbstractItemModel* model);
    void setItemDelegate(QAbstractItemDelegate* delegate);
    void setSelectionMode(int mode);
    void setModelColumn(int column);
    void setRootIndex(const QModelIndex& index);
    // 0 above the header, 1 below it, 2 below the list, 3 at the end; others nothing.
    void insertWidget(int position, QWidget* widget);
    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);
    // 0 means the display role.
    void setActivationRole(int role) { m_activationRole = role; }

    QListView* view() const { return m_view; }
    VeskoHeaderLabel* header() const { return m_header; }

signals:
    void clicked(const QModelIndex& index);
    void activated(const QVariant& data);
    void selectionChanged(const QModelIndexList& selectedIndexes);

private:
    void build();

    VeskoHeaderLabel* m_header = nullptr;
    QListView* m_view = nullptr;
    int m_activationRole = 0;
};
