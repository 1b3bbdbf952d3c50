#pragma once

// Sets the day and month (0-based) of an annual tag ("Set annual event").
// 29 February counts as a date. Consecutive commands on one tag that change
// only the day, or only the month, against the first command of the step
// merge into it; a change of both starts a new step.

#include "commands/tag_time_command.h"

class SetAnnualEventTagDateCommand : public TagTimeCommand
{
public:
    SetAnnualEventTagDateCommand(std::uint32_t tagId, std::uint8_t day, std::uint8_t monthFromZero,
                                 const CommandServices& services, QUndoCommand* parent = nullptr);

    // Whether the day exists in the month in a leap year.
    static bool isValidDate(int day, int monthFromZero);

    // An annual tag, a valid date, a date that differs from the tag's.
    bool isValid() const override;
    int id() const override;
    bool mergeNext(const QUndoCommand* other) override;

protected:
    void change() override;

private:
    std::uint8_t m_day;
    std::uint8_t m_month;
};
