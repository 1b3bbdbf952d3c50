#pragma once

// The form of one open period: the day and time it opens and the day and
// time it closes. A period that closes on the day it opens shows "Closes on
// same day" ticked instead of a closing day, and changing its opening day
// moves the whole period. Every change is one undo command; the form refills
// from the period whenever the opening-times week is rebuilt.

#include "helpers/configure_tags/configure_tags_services.h"
#include "pellin_widgets/translatable_widget.h"
#include "scheduling/views/event_instance.h"

#include <QWidget>

#include <cstdint>
#include <optional>

class DaySelect;
class QCheckBox;
class QLabel;
class QStackedWidget;
class QTimeEdit;

class ConfigureOpenPeriodWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConfigureOpenPeriodWidget)

public:
    explicit ConfigureOpenPeriodWidget(const ConfigureTagsServices& services, QWidget* parent = nullptr);

    void retranslate() override;
    void setTagSetId(std::int64_t tagSetId) { m_tagSetId = tagSetId; }
    std::int64_t tagSetId() const { return m_tagSetId; }
    // Makes the period of that event current and shows it; an unknown id
    // leaves the form without a period and the controls as they were.
    void setOpenPeriod(std::int64_t eventId);
    // No current period, no tag set.
    void clear();
    bool hasOpenPeriod() const { return m_period.has_value(); }
    std::int64_t eventId() const { return m_period ? std::int64_t(m_period->eventId) : -1; }
    bool isSameDayMode() const { return m_sameDay; }

    DaySelect* startDay() const { return m_startDay; }
    QTimeEdit* startTime() const { return m_startTime; }
    DaySelect* endDay() const { return m_endDay; }
    QTimeEdit* endTime() const { return m_endTime; }
    QCheckBox* sameDayBox() const { return m_sameDayBox; }
    QLabel* closesLabel() const { return m_closes; }
    QLabel* sameDayLabel() const { return m_closesSameDay; }

signals:
    void startDayChanged();

private:
    void createLayout();
    void refill();
    void fill();
    void showSameDayMode(bool sameDay);
    void onStartDayChanged();
    void onStartTimeChanged();
    void onEndChanged();
    void push(int edit, std::uint8_t day, const QTime& time);

    ConfigureTagsServices m_services;
    std::int64_t m_tagSetId = -1;
    std::optional<Scheduling::EventInstance> m_period;
    // A period asked for before the week held it; -1 for none.
    std::int64_t m_awaited = -1;
    bool m_sameDay = false;
    QLabel* m_opens = nullptr;
    QLabel* m_startTimeLabel = nullptr;
    QLabel* m_closes = nullptr;
    QLabel* m_closesSameDay = nullptr;
    QLabel* m_endTimeLabel = nullptr;
    DaySelect* m_startDay = nullptr;
    DaySelect* m_endDay = nullptr;
    QTimeEdit* m_startTime = nullptr;
    QTimeEdit* m_endTime = nullptr;
    QCheckBox* m_sameDayBox = nullptr;
    QStackedWidget* m_labelStack = nullptr;
    QStackedWidget* m_controlStack = nullptr;
};
