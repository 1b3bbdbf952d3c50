#pragma once

// The calendar's tag sets with a check mark on each that the calendar shows:
// rows of the schedulable tag sets (a proxy over the tag model), checked while the calendar's view state lists the
// id as visible. The view state is the calendar's own copy, read afresh on
// every query and not owned.

#include "models/abstract_checkable_archive_object_model.h"

class ScheduleViewState;

class CheckedVisibleTagSetModel : public AbstractCheckableArchiveObjectModel
{
    Q_OBJECT

public:
    static constexpr int IdRole = 256;

    explicit CheckedVisibleTagSetModel(const ScheduleViewState& state, QObject* parent = nullptr);
    ~CheckedVisibleTagSetModel() override;

protected:
    bool isChecked(Archive::ObjectId itemId) const override;
    int idRole() const override { return IdRole; }

private:
    const ScheduleViewState& m_state;
};
