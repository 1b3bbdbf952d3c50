/*
 * Wraps a drawing function in an icon engine that runs it when a picture is first needed. make
 * stores the function and the known size in a shared Drawing, and the painting and pixmap methods
 * reach the picture through drawn(). actualSize can answer from the stored size alone.
 */
#include "programming/presets/icon_drawn_on_first_use.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <utility>

QIcon IconDrawnOnFirstUse::make(QSize size, std::function<QIcon()> draw)
{
    auto drawing = std::make_shared<Drawing>();
    drawing->size = size;
    drawing->draw = std::move(draw);
    // QIcon takes ownership of the engine allocated here.
    return QIcon(new IconDrawnOnFirstUse(std::move(drawing)));
}

IconDrawnOnFirstUse::IconDrawnOnFirstUse(std::shared_ptr<Drawing> drawing)
    : m_drawing(std::move(drawing))
{
}

const QIcon& IconDrawnOnFirstUse::drawn()
{
    if (m_drawing->draw) {
        // A non-empty function marks the picture as not drawn yet. It is moved out and cleared
        // before the call, so a nested request during drawing gets the still empty icon instead of
        // starting again, and whatever the function captured is released on leaving this block.
        const std::function<QIcon()> draw = std::move(m_drawing->draw);
        m_drawing->draw = nullptr;
        m_drawing->drawn = draw();
    }
    return m_drawing->drawn;
}

void IconDrawnOnFirstUse::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize IconDrawnOnFirstUse::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    if (!m_drawing->draw || m_drawing->size.isEmpty())
        return drawn().actualSize(size, mode, state);
    // What the icon of one picture answers: its size, shrunk to fit.
    QSize actual = m_drawing->size;
    // A 100 by 50 picture asked for at 40 by 40 answers 40 by 20; asked for at 200 by 200 it stays
    // 100 by 50, as it is never enlarged.
    if (actual.width() > size.width() || actual.height() > size.height())
        actual.scale(size, Qt::KeepAspectRatio);
    return actual;
}

QPixmap IconDrawnOnFirstUse::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // The size is in device pixels already (a high-resolution screen's
    // pixmap comes here through scaledPixmap): no second scaling.
    return drawn().pixmap(size, 1.0, mode, state);
}

QList<QSize> IconDrawnOnFirstUse::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return drawn().availableSizes(mode, state);
}

QIconEngine* IconDrawnOnFirstUse::clone() const
{
    // The clone points to the same Drawing, so a picture drawn through either engine serves both.
    return new IconDrawnOnFirstUse(m_drawing);
}

QString IconDrawnOnFirstUse::key() const
{
    return QStringLiteral("IconDrawnOnFirstUse");
}
