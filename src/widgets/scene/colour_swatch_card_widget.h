#pragma once

// The colour swatch card of the static-scene row: the palette of saved
// colours with its "Save" action in a card. It has no value of its own and
// never offers "Clear".

#include "widgets/scene/editor_card_widget.h"

class ColourSwatchDataProvider;
class VeskoColourSwatchWidget;

class ColourSwatchCardWidget : public EditorCardWidget
{
    Q_OBJECT

public:
    // The provider is not owned and outlives the card.
    explicit ColourSwatchCardWidget(ColourSwatchDataProvider* provider, QWidget* parent = nullptr);
    ~ColourSwatchCardWidget() override;

    // The palette back at its first row.
    void scrollToTop();
    VeskoColourSwatchWidget* swatch() const { return m_swatch; }

private:
    VeskoColourSwatchWidget* m_swatch;
};
