/*
 * Joins a data provider to a grid of tiles and a save action, and holds no colour of its own.
 * Clicks, deletes and saves go straight to the provider; a palette that changes as a result makes
 * the tiles rebuild by themselves. The provider answers with two signals: colourChanged updates
 * whether saving is possible, and colourSavedToPalette leads to showSavedColour.
 */
#include "widgets/colour/vesko_colour_swatch_widget.h"

#include "pellin_widgets/layout/semi_scroll_area.h"
#include "style/action_text.h"
#include "style/colour_swatch_button.h"
#include "style/icons.h"
#include "widgets/colour/colour_swatch_data_provider.h"
#include "widgets/colour/vesko_colour_palette_widget.h"

#include <QAction>
#include <QEvent>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

VeskoColourSwatchWidget::VeskoColourSwatchWidget(ColourSwatchDataProvider* provider, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_provider(provider)
    , m_palette(new VeskoColourPaletteWidget)
    , m_scrollArea(new SemiScrollArea(Qt::Vertical))
    , m_saveAction(new QAction(this))
    , m_toolBar(new QToolBar)
{
    setObjectName(QStringLiteral("colourSwatchWidget"));
    m_saveAction->setObjectName(QStringLiteral("saveColourAction"));
    loadIcons();
    // Without a provider the widget is still built, with no tiles and a save action that does
    // nothing.
    if (m_provider) {
        // The action's state is worked out only on this signal, so a provider has to emit it
        // whenever canSaveColour may have changed.
        connect(m_provider, &ColourSwatchDataProvider::colourChanged, this,
                [this] { m_saveAction->setEnabled(m_provider && m_provider->canSaveColour()); });
        connect(m_saveAction, &QAction::triggered, m_provider, &ColourSwatchDataProvider::saveColour);
        // Asked for only once, so the tiles stay with the palette the provider has at this point.
        m_palette->setPalette(m_provider->palette());
        connect(m_palette, &VeskoColourPaletteWidget::colourClicked, m_provider,
                &ColourSwatchDataProvider::setColour);
        connect(m_palette, &VeskoColourPaletteWidget::deleteColourRequested, m_provider,
                &ColourSwatchDataProvider::deleteColour);
        // After the palette has rebuilt, so that a new colour has its tile.
        connect(m_provider, &ColourSwatchDataProvider::colourSavedToPalette, this,
                &VeskoColourSwatchWidget::showSavedColour, Qt::QueuedConnection);
    }

    m_scrollArea->setObjectName(QStringLiteral("colourSwatchArea"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    QPalette transparent = m_scrollArea->palette();
    // Lets the background behind the swatch show through around the tiles.
    transparent.setBrush(QPalette::All, QPalette::Window, Qt::transparent);
    m_scrollArea->setPalette(transparent);
    m_scrollArea->setWidget(m_palette);
    m_scrollArea->setWidgetResizable(true);

    m_toolBar->setObjectName(QStringLiteral("colourSwatchToolBar"));
    m_toolBar->addAction(m_saveAction);
    // A Tab stop from the start, as the style makes every tool bar button
    // as it polishes it: the card row orders its stops as it is built.
    if (QWidget* save = m_toolBar->widgetForAction(m_saveAction))
        save->setFocusPolicy(Qt::TabFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives the spare height to the tiles, while the tool bar keeps its own
    // height.
    layout->addWidget(m_scrollArea, 1);
    layout->addWidget(m_toolBar, 0);
    retranslate();
}

VeskoColourSwatchWidget::~VeskoColourSwatchWidget() = default;

void VeskoColourSwatchWidget::scrollToTop()
{
    QScrollBar* bar = m_scrollArea->verticalScrollBar();
    bar->setValue(bar->minimum());
}

void VeskoColourSwatchWidget::retranslate()
{
    setActionText(m_saveAction, tr("Save"), tr("Save the current colour to the swatch"));
}

void VeskoColourSwatchWidget::changeEvent(QEvent* event)
{
    // The icon is loaded again for the new style, and the base class still gets the event.
    if (event->type() == QEvent::StyleChange)
        loadIcons();
    TranslatableWidget<QWidget, Ui::NoForm>::changeEvent(event);
}

void VeskoColourSwatchWidget::loadIcons()
{
    m_saveAction->setIcon(
        Icons::loadIcon(QStringLiteral("add"), {{QIcon::Normal, QIcon::On}, {QIcon::Disabled, QIcon::On}}));
}

void VeskoColourSwatchWidget::showSavedColour(const RGBData& colour)
{
    ColourSwatchButton* tile = m_palette->buttonForColour(colour);
    // The call is queued, so the colour may have been deleted again before it runs, and then there
    // is no tile to show.
    if (!tile)
        return;
    m_scrollArea->ensureWidgetVisible(tile, -1);
    tile->setFocus(Qt::OtherFocusReason);
}
