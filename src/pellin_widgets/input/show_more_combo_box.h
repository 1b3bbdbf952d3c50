#pragma once

// A combo box whose drop-down first lists the rows a filter function accepts
// (the common or recent choices) with a "More..." button under them; pressing
// it lists every row. The next opening starts with the short list again.

#include <QComboBox>

#include "pellin_widgets/input/show_more_combo_box_filter_model.h"

class ShowMoreComboBoxPopup;

class ShowMoreComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ShowMoreComboBox(QWidget* parent = nullptr);

    void setFilterFunction(ShowMoreComboBoxFilterModel::FilterFunction function);

    void showPopup() override;
    void hidePopup() override;

    // The open or last opened drop-down; null before the first opening.
    ShowMoreComboBoxPopup* popup() const { return m_popup; }
    ShowMoreComboBoxFilterModel* filterModel() const { return m_filterModel; }

protected:
    // The drop-down made on the first opening; a subclass may offer its own.
    virtual ShowMoreComboBoxPopup* createPopup();

private:
    void selectSourceIndex(const QModelIndex& sourceIndex);

    ShowMoreComboBoxFilterModel* m_filterModel;
    ShowMoreComboBoxPopup* m_popup = nullptr;
};
