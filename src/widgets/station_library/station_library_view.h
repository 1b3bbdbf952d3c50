#pragma once

// The list of station models: a click arms the station painter with the
// model (a second click on the armed model disarms it), a drag runs the
// painter's drag of it. It repaints whenever the painter's model changes,
// however it changed, so the armed card's mark follows.

#include "pellin_widgets/painter_library_view.h"

class StationPainter;

class StationLibraryView : public PainterLibraryView
{
    Q_OBJECT

public:
    StationLibraryView(StationPainter& painter, QWidget* parent = nullptr);
    ~StationLibraryView() override;

protected:
    void itemClicked(const QModelIndex& index) override;
    void startDragOf(const QModelIndex& index) override;

private:
    StationPainter& m_painter;
};
