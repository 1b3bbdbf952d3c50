/*
 * Puts the colour swatch palette into the card's content area and passes scrolling on to it.
 */
#include "widgets/scene/colour_swatch_card_widget.h"

#include "widgets/colour/vesko_colour_swatch_widget.h"

#include <QVBoxLayout>

ColourSwatchCardWidget::ColourSwatchCardWidget(ColourSwatchDataProvider* provider, QWidget* parent)
    : EditorCardWidget(parent)
    , m_swatch(new VeskoColourSwatchWidget(provider))
{
    setObjectName(QStringLiteral("colourSwatchCard"));
    auto* layout = new QVBoxLayout(content());
    // The swatch was made without a parent; adding it here makes it a child of content(), which
    // then deletes it.
    layout->addWidget(m_swatch, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
}

ColourSwatchCardWidget::~ColourSwatchCardWidget() = default;

void ColourSwatchCardWidget::scrollToTop()
{
    m_swatch->scrollToTop();
}
