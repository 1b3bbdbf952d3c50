#pragma once

// The list of tag sets with their check boxes: which tag sets the Tags page
// of the touch stations shows.

#include "pellin_widgets/translatable_widget.h"

#include <QWidget>

class QAbstractItemModel;
class QLabel;
class QListView;

class TagSetViewWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit TagSetViewWidget(QAbstractItemModel& tagSets, QWidget* parent = nullptr);
    ~TagSetViewWidget() override;

    void retranslate() override;

    QListView* list() const { return m_list; }

private:
    QLabel* m_label;
    QListView* m_list;
};
