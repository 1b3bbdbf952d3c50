#include "operations/tab_bar_operations.h"

#include "archive/access.h"
#include "model/core/abstract_tab_bar_state.h"
#include "model/core/project_arrays.h"

namespace TarnelOperations {

namespace {

Archive::ObjectPtr<AbstractTabBarState> editState(std::uint32_t stateId)
{
    const auto id = static_cast<Archive::ObjectId>(stateId);
    if (!Archive::ConstObjectPtr<AbstractTabBarState>(Archive::getFromContext(ProjectArrays::UserInterfaceState, id)))
        return {};
    return Archive::ObjectPtr<AbstractTabBarState>(Archive::getMod(ProjectArrays::UserInterfaceState, id));
}

} // namespace

void openTab(std::uint32_t stateId, std::uint32_t tabId)
{
    const auto state = editState(stateId);
    if (!state)
        return;
    std::vector<std::uint32_t> tabs = state->getTabs();
    tabs.push_back(tabId);
    state->setTabs(std::move(tabs));
    state->setCurrentTab(static_cast<std::int32_t>(tabId));
}

void closeTab(std::uint32_t stateId, std::uint32_t tabId, std::int32_t& index)
{
    index = -1;
    const Archive::ConstObjectPtr<AbstractTabBarState> seen(
        Archive::getFromContext(ProjectArrays::UserInterfaceState, static_cast<Archive::ObjectId>(stateId)));
    if (!seen)
        return;
    index = seen->findTab(tabId);
    if (index < 0)
        return;
    editState(stateId)->removeTab(tabId);
}

void reopenTab(std::uint32_t stateId, std::uint32_t tabId, std::int32_t index)
{
    if (index < 0)
        return;
    const auto state = editState(stateId);
    if (!state)
        return;
    state->insertTab(static_cast<std::uint32_t>(index), tabId);
    state->setCurrentTab(static_cast<std::int32_t>(tabId));
}

} // namespace TarnelOperations
