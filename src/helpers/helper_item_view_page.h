#pragma once

// A helper step that offers items to pick from: a header above an item view
// (a list or a tree, chosen by the subclass). A click emits clicked and then
// activated with the item's data in the activation role (display text unless
// set; an invalid value for an index without model); selection changes are
// passed on with the selected indexes. The view is a Tab stop only while it
// lists something: an empty one would take the focus and show none. A page
// whose items lead on to another page can have the keys take the focused
// item as a click does (setTakenByKeys).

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
    // Return, keypad Enter, Space and Right on the focused item take it as a
    // click does, for items drawn with a chevron that open the next step; a
    // held key takes it once.
    void setTakenByKeys();

    VeskoHeaderLabel* header() const { return m_header; }

signals:
    void clicked(const QModelIndex& index);
    void activated(const QVariant& data);
    void selectionChanged(const QModelIndexList& selectedIndexes);

protected:
    HelperItemViewPage(HelperWidget& helper, QAbstractItemView* view);
    HelperItemViewPage(std::unique_ptr<HelperUndoManager> undoManager, HelperWidget& helper, QAbstractItemView* view);

    QAbstractItemView* itemView() const { return m_view; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    // Emits clicked and activated for the item, as a click on it does.
    void take(const QModelIndex& index);

    VeskoHeaderLabel* m_header = nullptr;
    QAbstractItemView* m_view;
    int m_activationRole = 0;
    bool m_takenByKeys = false;
};
