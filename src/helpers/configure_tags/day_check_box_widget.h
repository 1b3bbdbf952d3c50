#pragma once

// One weekday of a day-type tag: a check box named after the day and, for
// an unchecked day, a note naming the tag that holds it or a warning that
// nobody does.

#include "pellin_core/calendar.h"

#include <QWidget>

class QCheckBox;
class QLabel;

class DayCheckBoxWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DayCheckBoxWidget(QWidget* parent = nullptr);

    Pellin::Day day() const { return m_day; }
    // Names the box after the day in the default locale.
    void setDay(Pellin::Day day);
    bool isChecked() const;
    // Silent.
    void setChecked(bool checked);
    // A note shows exactly when its text is not empty.
    void setHolderNote(const QString& text);
    void setWarningNote(const QString& text);

    QCheckBox* checkBox() const { return m_checkBox; }
    QLabel* holderNote() const { return m_holder; }
    QLabel* warningNote() const { return m_warning; }

signals:
    void dayToggled(Pellin::Day day, bool checked);

private:
    Pellin::Day m_day = Pellin::Day::None;
    QCheckBox* m_checkBox;
    QLabel* m_holder;
    QLabel* m_warning;
};
