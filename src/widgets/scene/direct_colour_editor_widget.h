#pragma once

// The direct-colour card of the static-scene row: one vertical fader per
// emitter channel of the selected tunable fixtures (red, green, blue, white,
// amber ...), left to right in the direct-colour editor's order. The faders
// are made anew whenever the editor's channels change (the old ones are
// destroyed), show the levels whenever they change and send each moved
// fader to the editor. "Clear" is offered while direct colour is in force for
// the whole selection.

#include "widgets/scene/editor_card_widget.h"

#include <QPointer>
#include <QString>

#include <map>
#include <memory>

class DirectColourEditor;
class DirectParameterWidget;
class EmitterColour;
class QHBoxLayout;

class DirectColourEditorWidget : public EditorCardWidget
{
public:
    // Neither is owned; both outlive the card. Without the emitter colours
    // every fader runs to white.
    DirectColourEditorWidget(DirectColourEditor* editor, const EmitterColour* emitterColours,
                             QWidget* parent = nullptr);
    ~DirectColourEditorWidget() override;

    void clear() override;

    // The faders by channel name.
    const std::map<QString, std::unique_ptr<DirectParameterWidget>>& faders() const { return m_faders; }
    QWidget* container() const { return m_container; }
    QHBoxLayout* containerLayout() const { return m_containerLayout; }

private:
    void rebuild();
    void refresh();
    void onLevelChanged(const DirectParameterWidget& fader);

    QPointer<DirectColourEditor> m_editor;
    const EmitterColour* m_emitterColours;
    std::map<QString, std::unique_ptr<DirectParameterWidget>> m_faders;
    QWidget* m_container;
    QHBoxLayout* m_containerLayout;
};
