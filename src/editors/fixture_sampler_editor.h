#pragma once

// Edits the fixture sampler of a space (the pixel grid that samples media onto
// fixtures).

#include "appengine/services/vesko_state_text.h"

#include <QObject>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class FixtureSampler;
class Space;
class IdChangeSet;

class FixtureSamplerEditor : public QObject
{
    Q_OBJECT

public:
    explicit FixtureSamplerEditor(QObject* parent = nullptr);
    ~FixtureSamplerEditor() override;

    // Icons and colours follow the theme in use.
    void updateIcons();
    // Texts follow the language in use.
    void retranslate();

    // The title of both fixture-sampler modes, set when editing starts.
    VeskoStateText& stateText() { return m_stateText; }
    // Each receiver decides whether a selection change concerns it.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);

    // Follow the open project's edits.
    void reloadSampler();
    void onFixtureSamplerArrayChanged(const Archive::ArrayChange<FixtureSampler>& changes);
    void onSpaceArrayChanged(const Archive::ArrayChange<Space>& changes);

private:
    VeskoStateText m_stateText;
};
