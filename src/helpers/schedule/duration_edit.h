#pragma once

// Edits a length of time of up to a year: days, and hours and minutes in a
// time field kept in UTC, so that a daylight-saving change never shifts it.
// Emits its value in seconds; issues no command.

#include "pellin_widgets/translatable_widget.h"

#include <QWidget>

#include <cstdint>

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

signals:
    void editingFinished(std::int64_t seconds);
    void valueChanged(std::int64_t seconds);

private:
    QSpinBox* m_days;
    QTimeEdit* m_time;
};
