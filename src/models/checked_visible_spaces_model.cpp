/*
 * Calls a space checked when the view state reports its id as visible, asking again on each call
 * instead of keeping the answer.
 */
#include "models/checked_visible_spaces_model.h"

#include "model/core/schedule_view_state.h"

CheckedVisibleSpacesModel::CheckedVisibleSpacesModel(const ScheduleViewState& state, QObject* parent)
    : AbstractCheckableArchiveObjectModel(parent), m_state(state)
{
}

CheckedVisibleSpacesModel::~CheckedVisibleSpacesModel() = default;

bool CheckedVisibleSpacesModel::isChecked(Archive::ObjectId itemId) const
{
    return m_state.isSpaceVisible(itemId);
}
