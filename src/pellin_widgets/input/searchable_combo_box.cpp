/*
 * Makes its popup on the first opening and keeps it; each opening hands over the model and the
 * current item again before placing it over the combo box. A choice comes back through
 * itemSelected(), which updates the index and emits the combo box's signals.
 */
#include "pellin_widgets/input/searchable_combo_box.h"

#include "pellin_widgets/input/searchable_combo_box_popup.h"

#include <QScreen>
#include <QStyle>

#include <algorithm>

SearchableComboBox::SearchableComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

void SearchableComboBox::showPopup()
{
    bool firstOpening = false;
    if (!m_popup) {
        firstOpening = true;
        m_popup = new SearchableComboBoxPopup(this);
        m_popup->setShrinkWrapped(m_popupShrinkWrapped);
        m_popup->setSpacing(m_popupSpacing);
        connect(m_popup, &SearchableComboBoxPopup::itemSelected, this, &SearchableComboBox::itemSelected);
    }
    m_popup->setSourceModel(model());

    const QModelIndex current = model()->index(currentIndex(), 0, QModelIndex());
    const bool centred = style()->styleHint(QStyle::SH_ComboBox_Popup, nullptr, this) != 0;
    m_popup->setCurrentSourceIndex(current, centred ? QAbstractItemView::PositionAtCenter
                                                    : QAbstractItemView::EnsureVisible);
    placePopup();
    m_popup->show();

    // The first layout pass happens on showing: open once more so the popup
    // is placed with its laid-out size.
    if (firstOpening) {
        // The popup exists by now, so the nested call does not count as a first opening and the
        // recursion ends after one step.
        hidePopup();
        showPopup();
    }
}

void SearchableComboBox::placePopup()
{
    m_popup->adjustSize();
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    QScreen* screen = this->screen();
    int height = m_popup->height();
    if (screen)
        height = std::min(height, screen->availableGeometry().bottom() + 1 - topLeft.y());
    // With the screen's last row at 1079 and the box at y 1000, at most 80 pixels remain; a box
    // below the bottom edge gives 0, not a negative height.
    m_popup->setGeometry(QRect(topLeft, QSize(std::max(width(), m_popup->width()), std::max(height, 0))));
}

void SearchableComboBox::hidePopup()
{
    if (m_popup)
        m_popup->hide();
    QComboBox::hidePopup();
}

void SearchableComboBox::itemSelected(const QModelIndex& index)
{
    // Choosing the item that is already current changes no index but still emits activated.
    if (index.row() != currentIndex())
        setCurrentIndex(index.row());
    if (index.isValid()) {
        emit activated(index.row());
        emit textActivated(itemText(index.row()));
    }
}
