/*
 * Puts an item view and an empty page in a stack under a tool bar. Row changes in the model choose
 * the page, changes to the tool bar's actions decide whether the separator shows, and a style
 * change reloads the icons. Triggered actions leave as signals, with the selection read at that
 * moment. Models have to be set through this widget rather than on the view, or their row changes
 * are not followed.
 */
#include "style/object_view_widget.h"

#include "pellin_core/diagnostics.h"
#include "style/icons.h"
#include "style/vesko_header_label.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

ObjectViewWidget* ObjectViewWidget::create(std::unique_ptr<QAbstractItemView> view,
                                           ObjectViewActionInterface* actionTexts, QWidget* parent)
{
    PELLIN_ASSERT(view);
    // The raw pointer is owned again once the constructor adds the view to the page stack, which
    // becomes its parent.
    return new ObjectViewWidget(view.release(), actionTexts, parent);
}

ObjectViewWidget* ObjectViewWidget::create(ObjectViewActionInterface* actionTexts, QWidget* parent)
{
    return create(std::make_unique<QListView>(), actionTexts, parent);
}

// Without action texts the widget serves as its own, through the defaults it inherits. An object
// passed in is not owned and is used again at each retranslation, so it must live as long as the
// widget does.
ObjectViewWidget::ObjectViewWidget(QAbstractItemView* view, ObjectViewActionInterface* actionTexts,
                                   QWidget* parent)
    : TranslatableWidget<QWidget>(parent)
    , m_view(view)
    , m_actionTexts(actionTexts ? actionTexts : this)
{
    // Comes first because the tool bar, the separator rule and the icons below all use these
    // actions.
    createActions();

    m_view->setMouseTracking(true);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);

    m_titleLabel = new QLabel(this);
    m_toolBar = new QToolBar(this);
    m_toolBar->installEventFilter(this);
    m_toolBar->addWidget(m_titleLabel);
    // The expanding spacer keeps the title at one end of the bar and pushes the actions to the
    // other.
    auto* spacer = new QWidget(m_toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(spacer);
    m_toolBar->addAction(m_addAction);
    m_toolBar->addAction(m_editAction);
    m_toolBar->addAction(m_deleteAction);
    m_separatorAction = m_toolBar->addSeparator();
    m_toolBar->addAction(m_settingsAction);

    m_emptyHeader = new VeskoHeaderLabel(this);
    m_emptyHeader->setHideWhenEmpty(VeskoHeaderLabel::HideEmptyTitle | VeskoHeaderLabel::HideEmptySubtitle, true);
    m_emptyPage = new QWidget(this);
    auto* emptyLayout = new QVBoxLayout(m_emptyPage);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    emptyLayout->addWidget(m_emptyHeader);
    emptyLayout->addStretch(1);
    m_pages = new QStackedWidget(this);
    // The pages are added in the order of PageIndex, whose values serve as stack indexes: the
    // empty page is 0, the list 1.
    m_pages->addWidget(m_emptyPage);
    m_pages->addWidget(m_view);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_pages, 1);
    setTabOrder(m_toolBar, m_view);
    setFocusProxy(m_view);

    applySeparatorRule();
    loadIcons();
    // The view may arrive with a model already set, which setModel never saw.
    if (m_view->model())
        connectModel(m_view->model());
    applyPageRule();
}

// Only Add is visible at first. Edit and Delete start both hidden and disabled, so a page has to
// change both states to offer them; Settings only needs showing.
void ObjectViewWidget::createActions()
{
    m_addAction = new QAction(this);
    connect(m_addAction, &QAction::triggered, this, &ObjectViewWidget::addNewItem);

    m_deleteAction = new QAction(this);
    m_deleteAction->setEnabled(false);
    m_deleteAction->setVisible(false);
    m_deleteAction->setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    // The keys act while the focus is inside this widget, so two object
    // views in one window never compete for them.
    m_deleteAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The shortcut context is judged by the widgets that hold the action. With the tool bar alone
    // holding it, the keys would not work while the focus is in the list.
    addAction(m_deleteAction);
    // The indexes are not persistent. A receiver that removes rows one by one must allow for
    // shifts: with rows 2 and 3 selected, removing row 2 makes the other one row 2.
    connect(m_deleteAction, &QAction::triggered, this, [this] { emit deleteItems(selectedIndexes()); });

    m_editAction = new QAction(this);
    m_editAction->setEnabled(false);
    m_editAction->setVisible(false);
    connect(m_editAction, &QAction::triggered, this, [this] { emit editItems(selectedIndexes()); });

    m_settingsAction = new QAction(this);
    m_settingsAction->setVisible(false);
}

void ObjectViewWidget::loadIcons()
{
    const std::vector<Icons::Variant> variants{{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}};
    m_addAction->setIcon(Icons::loadIcon(QStringLiteral("add"), variants));
    m_deleteAction->setIcon(Icons::loadIcon(QStringLiteral("delete"), variants));
    m_editAction->setIcon(Icons::loadIcon(QStringLiteral("edit"), variants));
    m_settingsAction->setIcon(Icons::loadIcon(QStringLiteral("settings"), variants));
}

// The separator needs something on both sides: Settings with Edit shows it, Settings alone or Edit
// alone does not.
void ObjectViewWidget::applySeparatorRule()
{
    m_separatorAction->setVisible(m_settingsAction->isVisible() &&
                                  (m_addAction->isVisible() || m_deleteAction->isVisible() ||
                                   m_editAction->isVisible()));
}

// Rows are counted under the view's root, not at the model's top level, so a root without children
// gives the empty page even in a full model. No model counts as no rows.
void ObjectViewWidget::applyPageRule()
{
    QAbstractItemModel* model = m_view->model();
    const bool hasRows = model && model->rowCount(m_view->rootIndex()) > 0;
    m_pages->setCurrentIndex(hasRows ? ListPage : EmptyPage);
}

int ObjectViewWidget::currentPage() const
{
    return m_pages->currentIndex();
}

// Drops the former model's connections before making new ones, so one model at a time drives the
// page. Null only disconnects.
void ObjectViewWidget::connectModel(QAbstractItemModel* model)
{
    for (const QMetaObject::Connection& connection : m_modelConnections)
        disconnect(connection);
    m_modelConnections.clear();
    if (!model)
        return;
    const auto rule = [this] { applyPageRule(); };
    m_modelConnections.push_back(connect(model, &QAbstractItemModel::rowsInserted, this, rule));
    m_modelConnections.push_back(connect(model, &QAbstractItemModel::rowsRemoved, this, rule));
    m_modelConnections.push_back(connect(model, &QAbstractItemModel::modelReset, this, rule));
}

// The model goes in before the root, because setRootIndex compares the root's model with the
// view's. The view also gets a new selection model here, so connections to the former one no
// longer report its selection.
void ObjectViewWidget::setModel(QAbstractItemModel* model, const QModelIndex& root)
{
    connectModel(nullptr);
    m_view->setModel(model);
    setRootIndex(root);
    connectModel(model);
    applyPageRule();
}

void ObjectViewWidget::setRootIndex(const QModelIndex& root)
{
    // The view refuses an index of another model and would keep its former root, so such an index
    // is replaced by the invalid one.
    m_view->setRootIndex(root.isValid() && root.model() != m_view->model() ? QModelIndex() : root);
    applyPageRule();
}

QModelIndex ObjectViewWidget::rootIndex() const
{
    return m_view->rootIndex();
}

void ObjectViewWidget::setItemDelegate(QAbstractItemDelegate* delegate)
{
    m_view->setItemDelegate(delegate);
}

QModelIndexList ObjectViewWidget::selectedIndexes() const
{
    // A view has no selection model until a model is set. In a view with several columns the list
    // holds an index per selected cell, so one row can appear more than once.
    return m_view->selectionModel() ? m_view->selectionModel()->selectedIndexes() : QModelIndexList();
}

void ObjectViewWidget::clearSelection()
{
    m_view->clearSelection();
}

void ObjectViewWidget::setTitle(const QString& text)
{
    m_titleLabel->setText(text);
}

void ObjectViewWidget::setEmptyTitle(const QString& text)
{
    m_emptyHeader->setTitle(text);
}

void ObjectViewWidget::setEmptySubtitle(const QString& text)
{
    m_emptyHeader->setSubtitle(text);
}

QAction* ObjectViewWidget::action(int index) const
{
    switch (index) {
    case AddAction:
        return m_addAction;
    case DeleteAction:
        return m_deleteAction;
    case EditAction:
        return m_editAction;
    case SettingsAction:
        return m_settingsAction;
    default:
        return nullptr;
    }
}

// Asks the same text source each time, so a page's own texts are kept when the language changes.
void ObjectViewWidget::retranslate()
{
    m_actionTexts->setAddActionText(m_addAction);
    m_actionTexts->setEditActionText(m_editAction);
    m_actionTexts->setDeleteActionText(m_deleteAction);
    m_actionTexts->setSettingsActionText(m_settingsAction);
}

bool ObjectViewWidget::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        loadIcons();
    return TranslatableWidget<QWidget>::event(event);
}

bool ObjectViewWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Changing the separator's visibility sends this event too; leaving out the separator keeps
    // the rule from setting itself off. The null test covers the time while the constructor is
    // still filling the bar.
    if (m_separatorAction && watched == m_toolBar && event->type() == QEvent::ActionChanged &&
        static_cast<QActionEvent*>(event)->action() != m_separatorAction)
        applySeparatorRule();
    return TranslatableWidget<QWidget>::eventFilter(watched, event);
}
