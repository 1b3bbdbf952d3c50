#include "plan/space_editor.h"

SpaceEditor::SpaceEditor(VeskoAppEngine& engine, QObject* parent)
    : QObject(parent), m_engine(engine)
{
}

SpaceEditor::~SpaceEditor() = default;
