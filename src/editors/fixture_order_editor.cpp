#include "editors/fixture_order_editor.h"

FixtureOrderEditor::FixtureOrderEditor(QObject* parent)
    : QObject(parent)
{
}

FixtureOrderEditor::~FixtureOrderEditor() = default;

void FixtureOrderEditor::retranslate()
{
}
