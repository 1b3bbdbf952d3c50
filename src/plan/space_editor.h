#pragma once

// Edits the outline of the selected space on the plan. While an edit is
// under way the editor knows the spaces whose outlines it is changing; a
// command that deletes one of them ends the edit first, so that no handle is
// left dragging an outline that is about to disappear.

#include "pellin_core/id_set.h"

#include <QObject>

class SpaceEditor : public QObject
{
    Q_OBJECT

public:
    explicit SpaceEditor(QObject* parent = nullptr);
    ~SpaceEditor() override;

    // The edit of these spaces' outlines begins (a set sized to the space array).
    void beginEdit(const Pellin::Bitvector& spaces);
    bool isEditing() const { return m_spaces.any(); }
    const Pellin::Bitvector& editedSpaces() const { return m_spaces; }
    // When the edit includes one of the spaces: the editor forgets its spaces
    // and signals dragEnded. Otherwise nothing happens.
    void endEditOfSpaces(const Pellin::Bitvector& spaces);

signals:
    // The edit ended; the plan items of the edited spaces leave edit mode.
    void dragEnded();

private:
    Pellin::Bitvector m_spaces;
};
