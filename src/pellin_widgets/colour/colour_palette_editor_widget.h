#pragma once

// One palette as a grid of swatches: a click picks a colour; in edit mode the
// swatches can be dragged into another order or deleted with a small badge.

#include "model/core/rgb_data.h"
#include "pellin_core/gui/checkerboard_brush.h"

#include <QPointer>
#include <QWidget>

class ColourPalette;

class ColourPaletteEditorWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ColourPaletteEditorWidget(QWidget* parent = nullptr);

    ColourPalette* palette() const { return m_palette; }
    void setPalette(ColourPalette* palette);
    bool editEnabled() const { return m_editEnabled; }
    void setEditEnabled(bool enabled);

    int columns() const;
    // -1 outside a swatch; with clampToLast, beyond the last swatch is the last.
    int indexAt(const QPoint& point, bool clampToLast) const;
    int deleteBadgeAt(const QPoint& point) const;
    QRect cellRect(int index) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    void colourSelected(RGBData colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void paletteChanged();
    void updateCursor();
    void readSpacing();
    int columnsFor(int width) const;
    int hit(const QPoint& point, double left, double size, bool clampToLast) const;
    void drawSwatch(QPainter& painter, int index, const QRect& rect, bool hovered, bool sunken, bool badge);

    QPointer<ColourPalette> m_palette;
    int m_hoverIndex = -1;
    bool m_hoverOnBadge = false;
    int m_pressedIndex = -1;
    int m_dragSource = -1;
    int m_dropTarget = -1;
    bool m_editEnabled = false;
    CheckerboardBrush m_checkerboard{10};
    double m_horizontalSpacing = 6;
    double m_verticalSpacing = 6;
    double m_horizontalPitch = 36;
    double m_verticalPitch = 36;
};
