#pragma once

// Edits a length of time of up to a year: days, and hours and minutes in a
// time field kept in UTC, so that a daylight-saving change never shifts it.
// The time field's hint says the form it takes (hours and minutes, "01:30"
// for an hour and a half), and so does a refusal of another form ("1,5"):
// the field never reads a decimal of hours. Emits its value in seconds;
// issues no command.

#include "pellin_widgets/translatable_widget.h"

#include <QTime>
#include <QWidget>

#include <cstdint>

class QKeyEvent;
class QShowEvent;
class QSpinBox;
class QTimeEdit;

class DurationEdit : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    static constexpr int MaximumDays = 366;

    explicit DurationEdit(QWidget* parent = nullptr);
    ~DurationEdit() override;

    std::int64_t value() const;
    // Without signals; beyond the fields' ranges the nearest value they hold.
    void setValue(std::int64_t seconds);
    void setDaysVisible(bool visible);

    QSpinBox* daysField() const { return m_days; }
    QTimeEdit* timeField() const { return m_time; }

    void retranslate() override;
    // How the time field is typed, as its hint and its refusals say it.
    static QString timeFormText();

signals:
    void editingFinished(std::int64_t seconds);
    void valueChanged(std::int64_t seconds);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // A refusal the time field holds says the form it takes.
    void sayTheFormInTheRefusal();
    // A decimal sign typed into the time field ("1,5" for an hour and a
    // half) is refused with the form, where the field would take it as a
    // step to the minutes and keep "05:00"; true when it was.
    bool refusesDecimal(const QKeyEvent& key);

    QSpinBox* m_days;
    QTimeEdit* m_time;
    // The time the typing into the time field began from, which a refusal
    // gives back.
    QTime m_typingStart;
    bool m_filtersTime = false;
};
