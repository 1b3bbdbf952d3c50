#pragma once

// The "Tags" view of a type-of-day set: its day types in a tag list. Every
// weekday must belong to a day type: Commit is refused, with a notice naming
// the weekdays nobody holds, until all seven are assigned.

#include "helpers/configure_tags/common_tags_widget.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

class TypeOfDayTagsWidget : public CommonTagsWidget
{
    Q_OBJECT

public:
    explicit TypeOfDayTagsWidget(const ConfigureTagsServices& services, QWidget* parent = nullptr);

    bool canCommit() override;
    std::pair<QString, QString> commitError() const override;
    // The weekdays held by the set's tags, bit 0 Sunday to bit 6 Saturday.
    std::uint8_t assignedDays() const;
    // The names of the weekdays nobody holds, Sunday first, joined by ", ".
    QString unassignedDayNames() const;

protected:
    void loadTagSet(std::uint32_t tagSetId) override;
    void refresh(std::uint32_t tagSetId) override;

private:
    // Computed on first use; dropped when the set is loaded or refreshed.
    mutable std::optional<std::uint8_t> m_assignedDays;
};
