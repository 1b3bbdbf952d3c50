#pragma once

// The minimap a plan view floats in one of its corners: an overview of the
// whole scene over a row of zoom-out button, zoom slider and zoom-in button,
// all bound to the view's transform controller. The frame always takes its
// size hint.

#include <QFrame>

class PellinSlider;
class PlanMinimapView;
class PlanTransformController;
class QGraphicsScene;
class QToolButton;

class PlanMinimap : public QFrame
{
    Q_OBJECT

public:
    enum Option : int { ShowViewScene = 1 };

    explicit PlanMinimap(QWidget* parent = nullptr);

    int getMinimapOptions() const { return m_minimapOptions; }
    void setMinimapOption(int bits, bool on);

    void setScene(QGraphicsScene* scene);
    void setViewportRect(const QRectF& rect);
    void setTransformController(PlanTransformController* controller);
    PlanTransformController* getTransformController() const { return m_controller; }

    PellinSlider* getZoomSlider() const { return m_zoomSlider; }
    PlanMinimapView* getMinimapView() const { return m_minimapView; }
    QToolButton* getZoomInButton() const { return m_zoomInButton; }
    QToolButton* getZoomOutButton() const { return m_zoomOutButton; }

    void retranslate();

protected:
    void changeEvent(QEvent* event) override;

private:
    int m_minimapOptions = ShowViewScene;
    QToolButton* m_zoomOutButton;
    QToolButton* m_zoomInButton;
    PellinSlider* m_zoomSlider;
    PlanMinimapView* m_minimapView;
    PlanTransformController* m_controller = nullptr;
    QMetaObject::Connection m_sliderConnection;
    QMetaObject::Connection m_zoomConnection;
};
