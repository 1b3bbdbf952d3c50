#include "editors/fixture_sampler_editor.h"

#include "archive/array_change.h"
#include "pellin_core/id_change_set.h"

FixtureSamplerEditor::FixtureSamplerEditor(QObject* parent)
    : QObject(parent)
{
}

FixtureSamplerEditor::~FixtureSamplerEditor() = default;

void FixtureSamplerEditor::updateIcons()
{
}

void FixtureSamplerEditor::retranslate()
{
}

void FixtureSamplerEditor::onSelectionChanged(const IdChangeSet&, const IdChangeSet&)
{
}

void FixtureSamplerEditor::reloadSampler()
{
}

void FixtureSamplerEditor::onFixtureSamplerArrayChanged(const Archive::ArrayChange<FixtureSampler>&)
{
}

void FixtureSamplerEditor::onSpaceArrayChanged(const Archive::ArrayChange<Space>&)
{
}
