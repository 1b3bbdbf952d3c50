#pragma once

// What the calendar's Delete button offers for a recurring event, in its
// popover: the whole series, only the chosen occurrence, or it with every
// later one, each a compact card button. The series of an event that a tag
// set's rules make cannot be deleted here: those two buttons are disabled and
// say why in their tool tips, the only tool tips the buttons show.

#include "pellin_widgets/translatable_widget.h"

#include <QWidget>

class QAction;
class CardButton;

class DeleteEventWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit DeleteEventWidget(QWidget* parent = nullptr);
    ~DeleteEventWidget() override;

    QAction* deleteSeriesAction() const { return m_deleteSeries; }
    QAction* deleteInstanceAction() const { return m_deleteInstance; }
    QAction* deleteFollowingAction() const { return m_deleteFollowing; }
    CardButton* deleteSeriesButton() const { return m_seriesButton; }
    CardButton* deleteInstanceButton() const { return m_instanceButton; }
    CardButton* deleteFollowingButton() const { return m_followingButton; }

    bool isGeneratedByTagRules() const { return m_generatedByTagRules; }
    // The same value again changes nothing.
    void setGeneratedByTagRules(bool generated);

    void retranslate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyToolTips();

    QAction* m_deleteSeries;
    QAction* m_deleteInstance;
    QAction* m_deleteFollowing;
    CardButton* m_seriesButton;
    CardButton* m_instanceButton;
    CardButton* m_followingButton;
    bool m_generatedByTagRules = false;
};
