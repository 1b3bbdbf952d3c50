#include "appengine/engine/vesko_selection_manager.h"

namespace {

// (array id, capacity) of every selectable kind.
const std::vector<std::pair<std::uint32_t, std::size_t>> selectableArrays = {
    {19, 40}, {2, 2000}, {3, 2000}, {4, 4000}, {5, 1867}, {7, 256},
    {20, 40}, {48, 500}, {45, 30}, {50, 100}, {30, 80},
};

} // namespace

VeskoSelectionManager::VeskoSelectionManager(VeskoStateMachine& modes, VeskoContextManager& context, QObject* parent)
    : SelectionManager(selectableArrays, parent), m_modes(modes), m_context(context)
{
}

VeskoSelectionManager::~VeskoSelectionManager() = default;
