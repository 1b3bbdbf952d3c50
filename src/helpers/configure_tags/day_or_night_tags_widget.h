#pragma once

// The "Tags" view of a day/night set: when the day starts (a fixed time or
// a morning sun event with an offset) and when the night starts (a fixed
// time or an evening event). The day must start before the night: the first
// Commit arms the check, a refused Commit shows the error under the day's
// start, and from then on every change re-checks at once.

#include "helpers/configure_tags/configure_tag_set_widget.h"
#include "helpers/configure_tags/end_time_after_start_time_validator.h"
#include "operations/schedule_builder.h"

#include <QPointer>

#include <cstdint>
#include <memory>

class AstroOrActualTimeComponent;
class QLabel;

class DayOrNightTagsWidget : public ConfigureTagSetWidget
{
    Q_OBJECT

public:
    explicit DayOrNightTagsWidget(const ConfigureTagsServices& services, QWidget* parent = nullptr);
    ~DayOrNightTagsWidget() override;

    std::uint8_t getTagSetType() const override;
    void retranslate() override;
    bool isValid() const override;
    bool canCommit() override;
    void deactivate() override;
    void tagChanged(std::uint32_t tagId) override;

    AstroOrActualTimeComponent* dayStart() const { return m_dayStart.get(); }
    AstroOrActualTimeComponent* nightStart() const { return m_nightStart.get(); }
    EndTimeAfterStartTimeValidator* validator() const { return m_validator.data(); }

signals:
    void dayStartChanged(VeskoOperations::TimeId start);
    void nightStartChanged(VeskoOperations::TimeId start);

protected:
    void loadTagSet(std::uint32_t tagSetId) override;
    void refresh(std::uint32_t tagSetId) override;

private:
    void emitDayStartChanged();
    void emitNightStartChanged();
    std::unique_ptr<AstroOrActualTimeComponent> makeStart(unsigned range);

    QLabel* m_description = nullptr;
    std::unique_ptr<AstroOrActualTimeComponent> m_dayStart;
    std::unique_ptr<AstroOrActualTimeComponent> m_nightStart;
    QPointer<EndTimeAfterStartTimeValidator> m_validator;
    std::int64_t m_dayTag = -1;
    std::int64_t m_nightTag = -1;
};
