#include "editor/timeline_el_editor.h"

TimelineElEditor::TimelineElEditor(TimelineRowModel* model)
    : m_model(model)
{
}

TimelineElEditor::~TimelineElEditor() = default;

bool TimelineElEditor::isSelected(std::uint32_t index) const
{
    return index < m_selection.size() && m_selection.test(index);
}

void TimelineElEditor::select(std::uint32_t index, int flags)
{
    if (flags & ClearFirst)
        m_selection.reset();
    if (flags & Select) {
        if (m_selection.size() <= index)
            m_selection.resize(std::size_t(index) + 1);
        m_selection.set(index);
    } else if ((flags & Deselect) && index < m_selection.size()) {
        m_selection.reset(index);
    }
    notifySelectionChanged();
}

void TimelineElEditor::setSelection(const Pellin::Bitvector& selection)
{
    m_selection = selection;
    notifySelectionChanged();
}

void TimelineElEditor::clearSelection()
{
    m_selection.reset();
    notifySelectionChanged();
}

bool TimelineElEditor::isSnapToPresetsEnabled() const
{
    return false;
}

bool TimelineElEditor::modifySelectedElements(const QString&, const ElementModifier&, int)
{
    return false;
}

bool TimelineElEditor::setSelectedElementsStart(int)
{
    return false;
}

bool TimelineElEditor::setSelectedElementsEnd(int)
{
    return false;
}

bool TimelineElEditor::setSelectedElementsLength(int)
{
    return false;
}

bool TimelineElEditor::setSelectedElementsFadeTime(int)
{
    return false;
}

bool TimelineElEditor::setSelectedElementsReleaseTime(int)
{
    return false;
}

void TimelineElEditor::onSelectionChanged() {}

void TimelineElEditor::notifySelectionChanged()
{
    emit selectionChanged();
    onSelectionChanged();
}
