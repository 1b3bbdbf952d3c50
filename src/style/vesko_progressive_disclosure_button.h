#pragma once

// The show-more button in the application's look: a tool-button panel under
// the mouse, the label in the link colour and underlined while it has the focus
// instead of a focus rectangle.

#include "pellin_widgets/progressive_disclosure_button.h"

class VeskoProgressiveDisclosureButton : public ProgressiveDisclosureButton
{
    Q_OBJECT

public:
    explicit VeskoProgressiveDisclosureButton(QWidget* parent = nullptr);

protected:
    void drawBackground(QPainter& painter, const QStyleOptionButton& option) const override;
    void drawLabel(QPainter& painter, const QStyleOptionButton& option) const override;
    void drawFocus(QPainter& painter) const override;
};
