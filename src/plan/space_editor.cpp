#include "plan/space_editor.h"

SpaceEditor::SpaceEditor(QObject* parent)
    : QObject(parent)
{
}

SpaceEditor::~SpaceEditor() = default;

void SpaceEditor::beginEdit(const Pellin::Bitvector& spaces)
{
    m_spaces = spaces;
}

void SpaceEditor::endEditOfSpaces(const Pellin::Bitvector& spaces)
{
    bool touched = false;
    for (auto id = spaces.find_first(); id != Pellin::Bitvector::npos && !touched; id = spaces.find_next(id))
        touched = id < m_spaces.size() && m_spaces.test(id);
    if (!touched)
        return;
    m_spaces.clear();
    emit dragEnded();
}
