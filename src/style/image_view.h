#pragma once

// An image scaled to the widget with its aspect ratio kept and centred, or,
// while there is no image, a placeholder text in the subtitle font.

#include <QPixmap>
#include <QString>
#include <QWidget>

class ImageView : public QWidget
{
    Q_OBJECT

public:
    explicit ImageView(QWidget* parent = nullptr);

    void setPixmap(const QPixmap& pixmap);
    void setText(const QString& text);
    const QPixmap& scaledPixmap() const { return m_scaledPixmap; }
    const QPixmap& pixmap() const { return m_pixmap; }
    const QString& text() const { return m_text; }

    QSize minimumSizeHint() const override { return {50, 50}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rescale(const QSize& size);

    QPixmap m_pixmap;
    QPixmap m_scaledPixmap;
    QString m_text;
};
