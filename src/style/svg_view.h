#pragma once

// An SVG file (the logos of the start pages) scaled to fit the widget with
// its aspect ratio kept, rendered sharp at the screen's pixel ratio, centred
// on a transparent background. A file that does not load shows nothing.

#include <QPixmap>
#include <QSvgRenderer>
#include <QWidget>

class SvgView : public QWidget
{
    Q_OBJECT

public:
    explicit SvgView(QWidget* parent = nullptr);

    void load(const QString& fileName);
    void renderPixmap();
    const QPixmap& pixmap() const { return m_pixmap; }

    // (w, h) fitted into (W, H) keeping the ratio; (-1, -1) when it cannot be.
    static QSize fittedSize(const QSize& size, const QSize& into);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSvgRenderer m_renderer;
    QPixmap m_pixmap;
};
