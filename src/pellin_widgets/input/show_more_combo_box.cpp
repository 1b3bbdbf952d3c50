/*
 * Replaces the combo box's popup with one that lists the items through a filter model. The popup
 * is built at the first opening and reused, and a selection comes back as an index whose row is
 * applied to the combo box.
 */
#include "pellin_widgets/input/show_more_combo_box.h"

#include "pellin_widgets/input/show_more_combo_box_popup.h"
#include "pellin_widgets/shrink_wrapped_list_view.h"

#include <QItemSelectionModel>
#include <QStyle>

ShowMoreComboBox::ShowMoreComboBox(QWidget* parent)
    : QComboBox(parent)
    , m_filterModel(new ShowMoreComboBoxFilterModel(this))
{
}

void ShowMoreComboBox::setFilterFunction(ShowMoreComboBoxFilterModel::FilterFunction function)
{
    m_filterModel->setFilterFunction(function);
}

ShowMoreComboBoxPopup* ShowMoreComboBox::createPopup()
{
    return new ShowMoreComboBoxPopup(this);
}

void ShowMoreComboBox::showPopup()
{
    if (count() == 0)
        return;
    if (!m_popup) {
        m_popup = createPopup();
        m_popup->setModel(m_filterModel);
        connect(m_popup, &ShowMoreComboBoxPopup::itemSelected, this, &ShowMoreComboBox::selectSourceIndex);
    }
    // Setting a new source filters it anyway; for an unchanged one, invalidate runs the filter
    // again at each opening.
    if (m_filterModel->sourceModel() != model())
        m_filterModel->setSourceModel(model());
    else
        m_filterModel->invalidate();

    const QModelIndex current = model()->index(currentIndex(), 0, QModelIndex());
    const bool centred = style()->styleHint(QStyle::SH_ComboBox_Popup, nullptr, this) != 0;
    m_popup->setCurrentSourceIndex(current, centred ? QAbstractItemView::PositionAtCenter
                                                    : QAbstractItemView::EnsureVisible);
    m_popup->placeBelowComboBox();
    m_popup->show();
}

void ShowMoreComboBox::hidePopup()
{
    if (m_popup)
        m_popup->hide();
    QComboBox::hidePopup();
}

void ShowMoreComboBox::selectSourceIndex(const QModelIndex& sourceIndex)
{
    // The current index changes first, so receivers of activated see the new one; it is emitted
    // for the current row too. An invalid index has row -1, which clears the selection without
    // activated.
    if (sourceIndex.row() != currentIndex())
        setCurrentIndex(sourceIndex.row());
    if (sourceIndex.isValid())
        emit activated(sourceIndex.row());
}
