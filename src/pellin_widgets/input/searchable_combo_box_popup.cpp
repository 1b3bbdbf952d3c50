/*
 * Shows the combo box's model through a filtering proxy, so the list's indexes are proxy indexes
 * and are mapped back before one is reported. Key presses meant for the search field pass through
 * eventFilter() first: handleSearchKey() takes the keys that move, choose or close, and the rest
 * reach the field, whose text sets the filter. Return and a mouse release both end in choose().
 * Hiding empties the field and with it the filter, so the current item handed in at the next
 * opening is looked up in the whole list.
 */
#include "pellin_widgets/input/searchable_combo_box_popup.h"

#include "pellin_widgets/input/search_field.h"
#include "pellin_widgets/shrink_wrapped_list_view.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

SearchableComboBoxPopup::SearchableComboBoxPopup(QComboBox* comboBox)
    : QWidget(comboBox, Qt::Popup)
    , m_searchField(new SearchField(this))
    , m_listView(new ShrinkWrappedListView(this))
    , m_proxy(new QSortFilterProxyModel(this))
    , m_comboBox(comboBox)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_searchField);
    layout->addWidget(m_listView);

    m_listView->setShrinkWrapDirections(0);
    m_listView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_listView->setModel(m_proxy);
    m_listView->setIconSize(comboBox->iconSize());
    m_listView->setSelectionMode(QAbstractItemView::SingleSelection);
    // Focus meant for the list, as from a click on it, goes to the search field, so typing can go
    // on.
    m_listView->setFocusProxy(m_searchField);

    m_listView->installEventFilter(this);
    // An item view receives its mouse events on the viewport, so a filter on the view alone would
    // miss the releases.
    m_listView->viewport()->installEventFilter(this);
    m_searchField->installEventFilter(this);
    connect(m_searchField, &QLineEdit::textChanged, this, &SearchableComboBoxPopup::setFilterText);
}

void SearchableComboBoxPopup::setSourceModel(QAbstractItemModel* model)
{
    // Setting a source model resets the proxy, and the combo box calls this at each opening, so
    // the same model is left in place.
    if (m_proxy->sourceModel() != model)
        m_proxy->setSourceModel(model);
}

void SearchableComboBoxPopup::setCurrentSourceIndex(const QModelIndex& sourceIndex, QAbstractItemView::ScrollHint hint)
{
    // An invalid source index, as for a combo box with no current item, maps to an invalid one:
    // the list then has no current row and is not scrolled.
    const QModelIndex index = m_proxy->mapFromSource(sourceIndex);
    m_listView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    if (index.isValid())
        m_listView->scrollTo(index, hint);
}

void SearchableComboBoxPopup::setShrinkWrapped(bool shrinkWrapped)
{
    m_listView->setShrinkWrapDirections(shrinkWrapped ? ShrinkWrappedListView::WrapHeight : 0);
}

void SearchableComboBoxPopup::setSpacing(int spacing)
{
    m_listView->setSpacing(spacing);
}

void SearchableComboBoxPopup::setFilterText(const QString& text)
{
    // A fixed string is matched literally, so a typed "." or "*" finds only that character.
    m_proxy->setFilterFixedString(text);
}

void SearchableComboBoxPopup::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_searchField->setFocus(Qt::PopupFocusReason);
}

void SearchableComboBoxPopup::hideEvent(QHideEvent* event)
{
    // The next opening starts with the whole list.
    m_searchField->clear();
    QWidget::hideEvent(event);
}

QModelIndex SearchableComboBoxPopup::choosable(const QModelIndex& listIndex) const
{
    const QModelIndex source = m_proxy->mapToSource(listIndex);
    if (!source.isValid() || !(source.flags() & Qt::ItemIsEnabled))
        return {};
    return source;
}

void SearchableComboBoxPopup::choose(const QModelIndex& sourceIndex)
{
    // Hiding clears the filter and so changes the proxy's rows; the source index is unaffected by
    // that and can still be reported afterwards.
    m_comboBox->hidePopup();
    emit itemSelected(sourceIndex);
}

void SearchableComboBoxPopup::makeCurrent(int row)
{
    const QModelIndex index = m_proxy->index(row, 0);
    m_listView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_listView->scrollTo(index);
}

bool SearchableComboBoxPopup::handleSearchKey(int key)
{
    const int rows = m_proxy->rowCount();
    const QModelIndex current = m_listView->currentIndex();
    switch (key) {
    case Qt::Key_Escape:
        m_comboBox->hidePopup();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        if (const QModelIndex source = choosable(current); source.isValid())
            choose(source);
        // Return is taken even when nothing could be chosen, so the popup stays open.
        return true;
    // The arrows step through the filtered rows and do not skip disabled ones; choosable() keeps
    // Return from choosing such a row.
    case Qt::Key_Up:
        if (rows == 0)
            return false;
        if (!current.isValid()) {
            makeCurrent(rows - 1);
            return true;
        }
        if (current.row() > 0) {
            makeCurrent(current.row() - 1);
            return true;
        }
        // Already on the first row: the key is not taken and goes on to the search field's own
        // handling.
        return false;
    case Qt::Key_Down:
        if (rows == 0)
            return false;
        if (!current.isValid()) {
            makeCurrent(0);
            return true;
        }
        // With 3 rows left by the filter, Down moves from row 1 to row 2 and is passed on from
        // there.
        if (current.row() < rows - 1) {
            makeCurrent(current.row() + 1);
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool SearchableComboBoxPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_listView->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // The row under the pointer, not merely the current one: a press on a
        // disabled row leaves the previous row current, and releasing there
        // must not choose that other row.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex under = m_listView->indexAt(mouse->position().toPoint());
        if (under.isValid() && under == m_listView->currentIndex()) {
            const QModelIndex source = choosable(under);
            if (source.isValid() && (source.flags() & Qt::ItemIsSelectable))
                choose(source);
        }
        // The release is swallowed whether or not it chose anything, so the list view does not act
        // on it as well.
        return true;
    }
    if (watched == m_searchField) {
        if (event->type() == QEvent::FocusIn) {
            m_searchField->selectAll();
        } else if (event->type() == QEvent::KeyPress) {
            if (handleSearchKey(static_cast<QKeyEvent*>(event)->key()))
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
