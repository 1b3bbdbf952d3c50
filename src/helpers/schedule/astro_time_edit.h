#pragma once

// Edits an astronomical time of the day: one of the six sun events and an
// offset from it of up to a day either way, in whole minutes. Emits its value;
// issues no command.

#include "pellin_widgets/translatable_widget.h"
#include "scheduling/event/astro_time.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QSpinBox;

class AstroTimeEdit : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    static constexpr int OffsetLimitMinutes = 1440;

    explicit AstroTimeEdit(QWidget* parent = nullptr);
    ~AstroTimeEdit() override;

    // The chosen event and the offset's minutes in seconds.
    Scheduling::AstroTime time() const;
    // Without signals; the offset is shown in whole minutes.
    void setTime(const Scheduling::AstroTime& time);

    QComboBox* eventCombo() const { return m_event; }
    QSpinBox* offsetField() const { return m_offset; }

    void retranslate() override;

signals:
    void editingFinished(const Scheduling::AstroTime& time);
    void timeChanged(const Scheduling::AstroTime& time);

private:
    QComboBox* m_event;
    QLabel* m_offsetLabel;
    QSpinBox* m_offset;
};
