#pragma once

// The time grid behind the day columns of a theme's schedule page: hour
// lines, dashed half-hour lines, the hour labels and the line closing their
// column, painted from the grid geometry. The grid follows the item's
// implicit size, so a theme sizes it through implicitWidth/implicitHeight.

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>

#include <memory>

namespace Touch {
class GridLineGeometry;
}

namespace Touch::V1 {

class QmlGridLineCanvas : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QColor lineColour READ lineColour WRITE setLineColour NOTIFY lineColourChanged)
    Q_PROPERTY(QColor timeLabelColour READ timeLabelColour WRITE setTimeLabelColour NOTIFY timeLabelColourChanged)
    Q_PROPERTY(double columnWidth READ columnWidth NOTIFY columnWidthChanged)
    Q_PROPERTY(double rowHeight READ rowHeight WRITE setRowHeight NOTIFY rowHeightChanged)
    Q_PROPERTY(QString timeFormat READ timeFormat WRITE setTimeFormat)

public:
    explicit QmlGridLineCanvas(QQuickItem* parent = nullptr);
    ~QmlGridLineCanvas() override;

    const QColor& lineColour() const { return m_lineColour; }
    void setLineColour(const QColor& colour);
    const QColor& timeLabelColour() const { return m_timeLabelColour; }
    void setTimeLabelColour(const QColor& colour);
    double columnWidth() const;
    double rowHeight() const { return m_rowHeight; }
    // The geometry learns a new height at the next initialiseGridLineCanvas.
    void setRowHeight(double height);
    QString timeFormat() const;
    void setTimeFormat(const QString& format);

    // Hands the implicit size and row height to the geometry and repaints.
    Q_INVOKABLE void initialiseGridLineCanvas();

    const GridLineGeometry& geometry() const { return *m_geometry; }

    void componentComplete() override;
    void paint(QPainter* painter) override;

signals:
    void lineColourChanged(const QColor& colour);
    void timeLabelColourChanged(const QColor& colour);
    void columnWidthChanged(double width);
    void rowHeightChanged(double height);

private:
    std::unique_ptr<GridLineGeometry> m_geometry;
    QColor m_lineColour;
    QColor m_timeLabelColour;
    double m_rowHeight = 0;
};

} // namespace Touch::V1
