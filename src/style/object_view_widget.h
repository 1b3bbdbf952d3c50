#pragma once

// A list of objects in any item view under a tool bar with Add, Edit, Delete
// and Settings actions. While the view's model has no rows under the view's
// root, a title and a subtitle take the list's place. The page that uses the
// widget decides which actions show and are enabled; the widget only emits
// what the user asked for.

#include "pellin_widgets/translatable_widget.h"
#include "style/object_view_action_interface.h"

#include <QMetaObject>
#include <QModelIndex>
#include <QWidget>

#include <memory>
#include <vector>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QAbstractItemView;
class QAction;
class QLabel;
class QStackedWidget;
class QToolBar;
class VeskoHeaderLabel;

class ObjectViewWidget : public TranslatableWidget<QWidget>, public ObjectViewActionInterface
{
    Q_OBJECT

public:
    enum ActionIndex
    {
        AddAction = 0,
        DeleteAction = 1,
        EditAction = 2,
        SettingsAction = 3
    };
    enum PageIndex
    {
        EmptyPage = 0,
        ListPage = 1
    };

    // A null view is a programming error and ends the program. Without
    // action texts the widget's own defaults name the actions.
    static ObjectViewWidget* create(std::unique_ptr<QAbstractItemView> view,
                                    ObjectViewActionInterface* actionTexts = nullptr, QWidget* parent = nullptr);
    // Around a new plain list view.
    static ObjectViewWidget* create(ObjectViewActionInterface* actionTexts = nullptr, QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model, const QModelIndex& root = QModelIndex());
    // An index of another model means the top level of the view's own.
    void setRootIndex(const QModelIndex& root);
    QModelIndex rootIndex() const;
    void setItemDelegate(QAbstractItemDelegate* delegate);
    QModelIndexList selectedIndexes() const;
    void clearSelection();

    void setTitle(const QString& text);
    void setEmptyTitle(const QString& text);
    void setEmptySubtitle(const QString& text);

    // 0 add, 1 delete, 2 edit, 3 settings; null for any other index.
    QAction* action(int index) const;
    QAbstractItemView* view() const { return m_view; }
    QToolBar* toolBar() const { return m_toolBar; }
    QAction* separatorAction() const { return m_separatorAction; }
    VeskoHeaderLabel* emptyHeader() const { return m_emptyHeader; }
    int currentPage() const;

    void retranslate() override;

signals:
    void addNewItem();
    void deleteItems(const QModelIndexList& selection);
    void editItems(const QModelIndexList& selection);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Q_DISABLE_COPY_MOVE(ObjectViewWidget)
    ObjectViewWidget(QAbstractItemView* view, ObjectViewActionInterface* actionTexts, QWidget* parent);
    void createActions();
    void loadIcons();
    void applySeparatorRule();
    void applyPageRule();
    void connectModel(QAbstractItemModel* model);

    QAbstractItemView* m_view;
    ObjectViewActionInterface* m_actionTexts;
    QLabel* m_titleLabel = nullptr;
    VeskoHeaderLabel* m_emptyHeader = nullptr;
    QWidget* m_emptyPage = nullptr;
    QToolBar* m_toolBar = nullptr;
    QStackedWidget* m_pages = nullptr;
    QAction* m_addAction = nullptr;
    QAction* m_deleteAction = nullptr;
    QAction* m_editAction = nullptr;
    QAction* m_settingsAction = nullptr;
    QAction* m_separatorAction = nullptr;
    std::vector<QMetaObject::Connection> m_modelConnections;
};
