/*
 * Builds the frame's widgets and binds the slider, the two buttons and the small view to one
 * transform controller at a time. A slider move goes to the controller as a zoom, and the
 * controller's zoom changes come back to the slider with its signals blocked, so the two
 * directions do not feed each other. The scene and the viewport rectangle are handed straight to
 * the inner view. Changing the controller takes the old bindings apart before the new ones are
 * made.
 */
#include "pellin_widgets/plan/plan_minimap.h"

#include "pellin_widgets/input/pellin_slider.h"
#include "pellin_widgets/plan/plan_minimap_view.h"
#include "pellin_widgets/plan/plan_transform_controller.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

PlanMinimap::PlanMinimap(QWidget* parent)
    : QFrame(parent)
    , m_zoomOutButton(new QToolButton(this))
    , m_zoomInButton(new QToolButton(this))
    , m_zoomSlider(new PellinSlider(this))
    , m_minimapView(new PlanMinimapView(this))
{
    m_zoomSlider->setOrientation(Qt::Horizontal);
    m_zoomSlider->setDefaultValue(100);
    // The empty range pins the slider at 0 until a controller brings its limits.
    m_zoomSlider->setRange(0, 0);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_zoomOutButton);
    row->addWidget(m_zoomSlider, 1);
    row->addWidget(m_zoomInButton);

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_minimapView, 1, Qt::AlignHCenter);
    column->addLayout(row);
    // The layout holds the frame at its size hint, so the frame resizes itself when the inner view
    // reports a new hint for a changed scene rectangle.
    column->setSizeConstraint(QLayout::SetFixedSize);
    retranslate();
}

void PlanMinimap::retranslate()
{
    m_zoomSlider->setToolTip(tr("Zoom level"));
}

void PlanMinimap::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}

void PlanMinimap::setMinimapOption(int bits, bool on)
{
    // Sets or clears just the given bits: from options 1, clearing bit 1 leaves 0. The value is
    // only stored; nothing is repainted.
    m_minimapOptions = on ? (m_minimapOptions | bits) : (m_minimapOptions & ~bits);
}

void PlanMinimap::setScene(QGraphicsScene* scene)
{
    m_minimapView->setScene(scene);
}

void PlanMinimap::setViewportRect(const QRectF& rect)
{
    m_minimapView->setViewportRect(rect);
}

void PlanMinimap::setTransformController(PlanTransformController* controller)
{
    if (controller == m_controller)
        return;
    // The old controller is asked for its actions below, so it must still be alive when it is
    // replaced.
    if (m_controller) {
        disconnect(m_sliderConnection);
        disconnect(m_zoomConnection);
        m_zoomOutButton->setDefaultAction(nullptr);
        m_zoomInButton->setDefaultAction(nullptr);
        // A tool button keeps a default action among its actions.
        m_zoomOutButton->removeAction(m_controller->getZoomOutAction());
        m_zoomInButton->removeAction(m_controller->getZoomInAction());
    }
    m_controller = controller;
    m_minimapView->setTransformController(controller);
    // Held to the end of the function: a new range can clamp the slider's value, and neither that
    // nor the first setValue should look like a user's move.
    const QSignalBlocker blocker(m_zoomSlider);
    if (!controller) {
        m_zoomSlider->setRange(0, 0);
        return;
    }
    m_zoomOutButton->setDefaultAction(controller->getZoomOutAction());
    m_zoomInButton->setDefaultAction(controller->getZoomInAction());
    m_zoomSlider->setRange(static_cast<int>(controller->getMinimumZoom()),
                           static_cast<int>(controller->getMaximumZoom()));
    // The cast drops the fraction: a zoom of 66.7 shows as 66, while the controller keeps 66.7
    // because the slider is blocked.
    m_zoomSlider->setValue(static_cast<int>(controller->getZoom()));
    m_sliderConnection = connect(m_zoomSlider, &QSlider::valueChanged, controller,
                                 [controller](int value) { controller->setZoom(value); });
    m_zoomConnection = connect(controller, &PlanTransformController::zoomLevelChanged, m_zoomSlider,
                               [this](double percent) {
                                   // Blocked, so showing the zoom never sets it again.
                                   const QSignalBlocker inner(m_zoomSlider);
                                   m_zoomSlider->setValue(static_cast<int>(percent));
                               });
}
