#pragma once

// The list of the scene library: a click arms the scene painter with the
// entry's kind (a second click on the armed entry disarms it), a drag runs
// the painter's drag of that kind. It repaints whenever the painter's kind
// changes, however it changed.

#include "pellin_widgets/painter_library_view.h"

class ScenePainter;

class SceneLibraryView : public PainterLibraryView
{
    Q_OBJECT

public:
    SceneLibraryView(ScenePainter& painter, QWidget* parent = nullptr);

protected:
    void itemClicked(const QModelIndex& index) override;
    void startDragOf(const QModelIndex& index) override;

private:
    ScenePainter& m_painter;
};
