#include "editor/editor.h"

#include "archive/change_signals.h"
#include "pellin_core/id_change_set.h"

namespace {

std::unique_ptr<Editor>& current()
{
    static std::unique_ptr<Editor> editor;
    return editor;
}

} // namespace

Editor::Editor(SelectionManager& selection, FixtureOrderLookup fixtureOrder)
    : m_selection(selection), m_fixtureOrder(std::move(fixtureOrder))
{
}

Editor::~Editor() = default;

Editor& Editor::install(SelectionManager& selection, FixtureOrderLookup fixtureOrder)
{
    current() = std::make_unique<Editor>(selection, std::move(fixtureOrder));
    return *current();
}

Editor* Editor::instance()
{
    return current().get();
}

std::uint32_t Editor::fixtureOrder(std::uint32_t elementId) const
{
    return m_fixtureOrder ? m_fixtureOrder(elementId) : 0xFFFFFFFFu;
}

void Editor::onSelectionChanged(const IdChangeSet&, const IdChangeSet&)
{
}

void Editor::onFixtureArrayChanged(const Archive::ArrayChangeSignal&)
{
}

void Editor::onFixtureElementArrayChanged(const Archive::ArrayChangeSignal&)
{
}
