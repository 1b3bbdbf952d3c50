#pragma once

// The saved colours of a palette in a vertically scrolling grid of tiles,
// with a "Save" action under it that stores the current colour. Which colour
// is current, and which palette is shown, its provider says; a clicked tile
// becomes the provider's colour and a tile's "Delete" removes that colour.
// After a save the tile of the saved colour (the one already there, when the
// palette held it) is scrolled into view and takes the keyboard focus.

#include "model/core/rgb_data.h"
#include "pellin_widgets/translatable_widget.h"

#include <QPointer>
#include <QWidget>

class ColourSwatchDataProvider;
class QAction;
class QToolBar;
class SemiScrollArea;
class VeskoColourPaletteWidget;

class VeskoColourSwatchWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    // The provider is not owned and outlives the widget.
    explicit VeskoColourSwatchWidget(ColourSwatchDataProvider* provider, QWidget* parent = nullptr);
    ~VeskoColourSwatchWidget() override;

    void scrollToTop();
    void retranslate() override;

    QAction* saveAction() const { return m_saveAction; }
    VeskoColourPaletteWidget* paletteWidget() const { return m_palette; }
    SemiScrollArea* scrollArea() const { return m_scrollArea; }
    QToolBar* toolBar() const { return m_toolBar; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void loadIcons();
    void showSavedColour(const RGBData& colour);

    QPointer<ColourSwatchDataProvider> m_provider;
    VeskoColourPaletteWidget* m_palette;
    SemiScrollArea* m_scrollArea;
    QAction* m_saveAction;
    QToolBar* m_toolBar;
};
