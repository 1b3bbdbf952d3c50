#pragma once

// The schedule helper's question when an occurrence of a recurring event is
// deleted: the whole series, this occurrence only, or it and every later
// one. An event a tag's automatic schedule makes can only lose single
// occurrences. The helper turns the chosen option into the command.

#include "helpers/helper_menu_page.h"

#include <QDate>
#include <QMetaType>

#include <cstdint>

class DeleteRecurringEventPage : public HelperMenuPage
{
    Q_OBJECT

public:
    enum Option : std::int32_t {
        DeleteSeries = 0,
        DeleteInstance = 1,
        DeleteFollowing = 2,
    };

    explicit DeleteRecurringEventPage(HelperWidget& helper);
    ~DeleteRecurringEventPage() override;

    std::uint32_t eventId = 0xFFFFFFFFu;
    QDate instanceDate;

    void onActivated() override;
    // Forgets the event and date, whatever the reason.
    bool canLeave(HelperLeaveReason reason) override;
};

Q_DECLARE_METATYPE(DeleteRecurringEventPage::Option)
