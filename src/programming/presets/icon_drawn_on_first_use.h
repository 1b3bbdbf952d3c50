#pragma once

// An icon of one picture of a known size, drawn the first time it is painted
// or its pixmap is asked for, then kept: a list of many drawn icons (the
// preset catalogue's) costs nothing until it is shown, instead of holding up
// the program's start. Its size is known before it is drawn, so laying out a
// list that holds it draws nothing. Copies share the one drawing. Used from
// the GUI thread, like any icon.

#include <QIconEngine>
#include <QSize>

#include <functional>
#include <memory>

class IconDrawnOnFirstUse : public QIconEngine
{
public:
    // The icon made by `draw` (called at most once), a picture of `size`.
    static QIcon make(QSize size, std::function<QIcon()> draw);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    struct Drawing
    {
        QSize size;
        std::function<QIcon()> draw;
        QIcon drawn;
    };
    explicit IconDrawnOnFirstUse(std::shared_ptr<Drawing> drawing);
    const QIcon& drawn();

    std::shared_ptr<Drawing> m_drawing;
};
