#include "widgets/scene/direct_colour_editor_widget.h"

#include "editors/direct_colour_editor.h"
#include "widgets/scene/direct_parameter_widget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

DirectColourEditorWidget::DirectColourEditorWidget(DirectColourEditor* editor, const EmitterColour* emitterColours,
                                                   QWidget* parent)
    : EditorCardWidget(parent)
    , m_editor(editor)
    , m_emitterColours(emitterColours)
    , m_container(new QWidget)
    , m_containerLayout(new QHBoxLayout(m_container))
{
    setObjectName(QStringLiteral("directColourCard"));
    m_container->setObjectName(QStringLiteral("directColourFaders"));
    m_containerLayout->setContentsMargins(0, 0, 0, 0);
    m_containerLayout->addStretch(1);
    auto* layout = new QVBoxLayout(content());
    layout->addWidget(m_container, 0);
    if (m_editor) {
        connect(m_editor, &DirectColourEditor::editableFunctionsChanged, this, &DirectColourEditorWidget::rebuild);
        connect(m_editor, &DirectColourEditor::valuesChanged, this, &DirectColourEditorWidget::refresh);
    }
}

DirectColourEditorWidget::~DirectColourEditorWidget() = default;

void DirectColourEditorWidget::clear()
{
    if (m_editor)
        m_editor->clear();
}

void DirectColourEditorWidget::rebuild()
{
    // Destroying a fader takes it out of the container's layout as well.
    m_faders.clear();
    if (!m_editor)
        return;
    // A selection of converted and unconverted elements brings no values
    // afterwards, so "Clear" follows the new selection here already.
    setHasValue(m_editor->isActive());
    for (const DirectColourChannel& channel : m_editor->channels()) {
        auto made = std::make_unique<DirectParameterWidget>(m_emitterColours, m_container);
        DirectParameterWidget* fader = made.get();
        if (!m_faders.emplace(channel.name, std::move(made)).second)
            continue;
        fader->setFunction(channel.name);
        // Empty until the values come: a selection without one level shows none.
        fader->clearLevel();
        connect(fader, &DirectParameterWidget::levelChanged, this, [this, fader] { onLevelChanged(*fader); });
        // After the faders already placed, before the stretch.
        m_containerLayout->insertWidget(int(m_faders.size()) - 1, fader);
    }
}

void DirectColourEditorWidget::refresh()
{
    if (!m_editor)
        return;
    const ValueLookup& values = m_editor->values();
    for (const auto& [name, fader] : m_faders) {
        const auto found = values.find(name);
        if (found != values.end())
            fader->setLevel(found->second);
        else
            fader->clearLevel();
    }
    setHasValue(m_editor->isActive());
}

void DirectColourEditorWidget::onLevelChanged(const DirectParameterWidget& fader)
{
    if (m_editor)
        m_editor->setLevel(fader.name(), fader.level());
}
