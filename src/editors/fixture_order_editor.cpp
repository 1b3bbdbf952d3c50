#include "editors/fixture_order_editor.h"

#include "archive/typed_access.h"
#include "model/programming/fixture.h"

FixtureOrderEditor::FixtureOrderEditor(QObject* parent)
    : QObject(parent)
{
}

FixtureOrderEditor::~FixtureOrderEditor() = default;

void FixtureOrderEditor::retranslate()
{
}

std::int32_t FixtureOrderEditor::order(std::uint32_t fixtureId) const
{
    const auto fixture = Archive::findObject<Fixture>(fixtureId);
    return fixture ? std::int32_t(fixture->getFixtureOrder()) : -1;
}
