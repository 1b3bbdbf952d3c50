#include "plan/space_editor.h"

SpaceEditor::SpaceEditor(QObject* parent)
    : QObject(parent)
{
}

SpaceEditor::~SpaceEditor() = default;
