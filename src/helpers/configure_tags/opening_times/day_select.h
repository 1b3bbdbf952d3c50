#pragma once

// Chooses a weekday, Monday first and Sunday last whatever the locale; the
// item data is the weekday number (0 Sunday to 6 Saturday).

#include "pellin_widgets/translatable_widget.h"

#include <QComboBox>

#include <cstdint>

class DaySelect : public TranslatableWidget<QComboBox, Ui::NoForm>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DaySelect)

public:
    explicit DaySelect(QWidget* parent = nullptr);

    void retranslate() override;
    // 0 Sunday to 6 Saturday.
    std::uint8_t day() const;
    // Silent.
    void setDay(std::uint8_t day);
};
