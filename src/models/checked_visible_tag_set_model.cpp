/*
 * Leaves the check mark of a tag set to the view state, which is held by reference and must
 * outlive the model.
 */
#include "models/checked_visible_tag_set_model.h"

#include "model/core/schedule_view_state.h"

CheckedVisibleTagSetModel::CheckedVisibleTagSetModel(const ScheduleViewState& state, QObject* parent)
    : AbstractCheckableArchiveObjectModel(parent), m_state(state)
{
}

CheckedVisibleTagSetModel::~CheckedVisibleTagSetModel() = default;

bool CheckedVisibleTagSetModel::isChecked(Archive::ObjectId itemId) const
{
    return m_state.isTagSetVisible(itemId);
}
