#pragma once

// A combo box for long lists: instead of the standard drop-down it opens a
// popup with a search field over the list, and only the items whose text
// contains what has been typed stay listed. A choice is made by typing a few
// letters and pressing Return.

#include <QComboBox>

class SearchableComboBoxPopup;

class SearchableComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit SearchableComboBox(QWidget* parent = nullptr);

    // Both take effect when the popup is first made.
    void setPopupShrinkWrapped(bool shrinkWrapped) { m_popupShrinkWrapped = shrinkWrapped; }
    void setPopupSpacing(int spacing) { m_popupSpacing = spacing; }

    // Null before the first opening.
    SearchableComboBoxPopup* popup() const { return m_popup; }

    void showPopup() override;
    void hidePopup() override;

private slots:
    void itemSelected(const QModelIndex& index);

private:
    void placePopup();

    SearchableComboBoxPopup* m_popup = nullptr;
    bool m_popupShrinkWrapped = false;
    int m_popupSpacing = 0;
};
