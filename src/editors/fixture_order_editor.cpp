#include "editors/fixture_order_editor.h"

FixtureOrderEditor::FixtureOrderEditor(VeskoAppEngine& engine, QObject* parent)
    : QObject(parent), m_engine(engine)
{
}

FixtureOrderEditor::~FixtureOrderEditor() = default;

void FixtureOrderEditor::retranslate()
{
}
