#pragma once

// The brush shown behind semi-transparent colours: a texture of two colours in
// squares. Brushes of one key (both colours and the cell size) share one cached
// pixmap, so widgets that paint many swatches create a single texture.

#include <QBrush>
#include <QColor>

class CheckerboardBrush : public QBrush
{
public:
    CheckerboardBrush(const QColor& first, const QColor& second, int cellSize);
    // Grey (128, 128, 128) and light grey (192, 192, 192).
    explicit CheckerboardBrush(int cellSize);
    CheckerboardBrush(const CheckerboardBrush& other);
    CheckerboardBrush& operator=(const CheckerboardBrush& other);
    ~CheckerboardBrush();

    const QColor& getFirstColour() const { return m_first; }
    const QColor& getSecondColour() const { return m_second; }
    int getCellSize() const { return m_cellSize; }

    // The number of pixmaps in the process's cache.
    static int cachedPixmapCount();

private:
    void acquire();
    void release();

    QColor m_first;
    QColor m_second;
    int m_cellSize = 1;
};
