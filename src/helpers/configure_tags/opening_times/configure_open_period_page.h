#pragma once

// The page on which one open period of the opening-times set is created or
// edited through its form. Its edits are recorded on their own: Commit (or
// Create) keeps them as one undo step named after the page, Cancel reverts
// them after a question when there is something to lose.

#include "helpers/configure_tags/configure_tags_services.h"
#include "helpers/configure_tags/opening_times/time_range_in_week.h"
#include "helpers/helper_page.h"

#include <cstdint>

class ConfigureOpenPeriodWidget;
class VeskoTitleLabel;

class ConfigureOpenPeriodPage : public HelperPage
{
    Q_OBJECT

public:
    ConfigureOpenPeriodPage(HelperWidget& helper, const ConfigureTagsServices& services);

    void setOpenPeriod(std::int64_t eventId);
    // The new period's event id, -1 after a failure (reported).
    std::int64_t createOpenPeriod(const TimeRangeInWeek& range);
    void setCreating(bool creating) { m_creating = creating; }
    bool isCreating() const { return m_creating; }
    void setTagSetId(std::int64_t tagSetId) { m_tagSetId = tagSetId; }
    std::int64_t tagSetId() const { return m_tagSetId; }

    void retranslate() override;
    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;

    ConfigureOpenPeriodWidget* form() const { return m_form; }
    VeskoTitleLabel* titleLabel() const { return m_title; }

private:
    void updateTitle();

    ConfigureTagsServices m_services;
    std::int64_t m_tagSetId = -1;
    bool m_creating = false;
    VeskoTitleLabel* m_title = nullptr;
    ConfigureOpenPeriodWidget* m_form = nullptr;
};
