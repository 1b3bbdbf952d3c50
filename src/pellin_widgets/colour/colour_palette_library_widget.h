#pragma once

// One palette editor per palette of the palette model it is handed, stacked
// in a vertical scroll area: the palette page of the colour picker.

#include "model/core/rgb_data.h"
#include "pellin_widgets/layout/semi_scroll_area.h"

#include <QModelIndex>

class ColourPaletteEditorWidget;
class ColourPalette;
class ColourPaletteModel;
class QVBoxLayout;

class ColourPaletteLibraryWidget : public SemiScrollArea
{
    Q_OBJECT

public:
    // The model outlives the widget.
    explicit ColourPaletteLibraryWidget(ColourPaletteModel& model, QWidget* parent = nullptr);

    void setPaletteEditEnabled(bool enabled);
    int editorCount() const;
    ColourPaletteEditorWidget* editorAt(int index) const;

public slots:
    // Into the first palette; nothing without palettes.
    void saveColour(const RGBData& colour);

signals:
    void colourSelected(RGBData colour);

private slots:
    void rowsInserted(const QModelIndex& parent, int start, int end);
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end);

private:
    ColourPaletteModel& m_model;
    QVBoxLayout* m_layout = nullptr;
};
