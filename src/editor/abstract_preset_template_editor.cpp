/*
 * Keeps the selected preset template, its properties, the reset and randomise actions, and a set
 * of parameters remembered per template. Selecting a template refreshes the first three and then
 * notifies listeners.
 */
#include "editor/abstract_preset_template_editor.h"

#include <QAction>

namespace PresetTemplates {

AbstractEditor::AbstractEditor(QObject* parent)
    : QObject(parent)
    , m_resetAction(new QAction(this))
    , m_randomiseAction(new QAction(this))
{
    // Both stay disabled until a template other than NoTemplate is selected.
    m_resetAction->setEnabled(false);
    m_randomiseAction->setEnabled(false);
    m_resetAction->setText(tr("Reset to defaults"));
    m_resetAction->setToolTip(tr("Reset this preset to defaults"));
    m_randomiseAction->setText(tr("Randomise"));
    m_randomiseAction->setToolTip(tr("Generate random settings for this preset"));
    connect(m_resetAction, &QAction::triggered, this, [this] { resetToDefaults(); });
    connect(m_randomiseAction, &QAction::triggered, this, [this] { randomise(); });
}

AbstractEditor::~AbstractEditor() = default;

void AbstractEditor::setCurrentPresetTemplateId(PresetTemplateId id)
{
    if (id == m_id)
        return;
    m_id = id;
    m_properties = properties();
    m_resetAction->setEnabled(id != NoTemplate);
    m_randomiseAction->setEnabled(id != NoTemplate);
    // Signals come last, so slots that read the editor find the new id, properties and action
    // states.
    emit presetTemplateIdChanged(id);
    emit propertiesChanged();
}

TimelineEl& AbstractEditor::rememberParameters(PresetTemplateId id, const TimelineEl& parameters)
{
    // Creates the entry or overwrites the earlier one. The returned reference is to the stored
    // copy, so edits through it are remembered.
    TimelineEl& kept = m_remembered[id];
    kept = parameters;
    return kept;
}

const TimelineEl* AbstractEditor::rememberedParameters(PresetTemplateId id) const
{
    // A lookup with find adds no empty entry; null means nothing was remembered.
    const auto found = m_remembered.find(id);
    return found == m_remembered.end() ? nullptr : &found->second;
}

} // namespace PresetTemplates
