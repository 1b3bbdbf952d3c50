#pragma once

// The list of the fixture library panel: a click arms the fixture painter
// with the card's type (a second click on the armed card disarms it), a drag
// runs the painter's drag of that type. It repaints whenever the painter's
// policy changes, however it changed, so that the selected card follows it.
// A type chosen with a key shows its preview at the plan's keyboard cursor.

#include "pellin_widgets/painter_library_view.h"

class FixturePainter;

class FixtureLibraryView : public PainterLibraryView
{
    Q_OBJECT

public:
    explicit FixtureLibraryView(FixturePainter& painter, QWidget* parent = nullptr);
    ~FixtureLibraryView() override;

    // The two hooks of the base, public for the panel's callers.
    void itemClicked(const QModelIndex& index) override;
    void startDragOf(const QModelIndex& index) override;

private:
    FixturePainter& m_painter;
};
