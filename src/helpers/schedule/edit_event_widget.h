#pragma once

// What the calendar's Edit button offers for a recurring event, in its
// popover: the whole series or only the chosen occurrence, each a compact
// card button. The buttons show no tool tips.

#include "pellin_widgets/translatable_widget.h"

#include <QWidget>

class QAction;
class CardButton;

class EditEventWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit EditEventWidget(QWidget* parent = nullptr);
    ~EditEventWidget() override;

    QAction* editSeriesAction() const { return m_editSeries; }
    QAction* editInstanceAction() const { return m_editInstance; }
    CardButton* editSeriesButton() const { return m_seriesButton; }
    CardButton* editInstanceButton() const { return m_instanceButton; }

    void retranslate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* m_editSeries;
    QAction* m_editInstance;
    CardButton* m_seriesButton;
    CardButton* m_instanceButton;
};
