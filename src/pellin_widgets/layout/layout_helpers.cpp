/*
 * Sets margins, empties layouts, lines up form grids and works out the size limits of widgets. The
 * form functions find their cells through formCell(), which passes over empty cells and rows
 * spanning both columns, so headings and full-width rows keep their own alignment and do not count
 * towards the label width. The two size functions combine a widget's explicit limits, hints and
 * size policy, with explicit limits taking precedence over hints.
 */
#include "pellin_widgets/layout/layout_helpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QSpacerItem>
#include <QWidget>

#include <algorithm>

void setUniformContentsMargins(QWidget* widget, int margin) { widget->setContentsMargins(margin, margin, margin, margin); }

void setUniformContentsMargins(QLayout* layout, int margin) { layout->setContentsMargins(margin, margin, margin, margin); }

void clearContentsMargins(QLayout* layout) { layout->setContentsMargins(0, 0, 0, 0); }

void retainSizeWhenHidden(QWidget* widget)
{
    // sizePolicy() returns a copy, so the changed policy has to be set again to take effect.
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

void clearLayout(QLayout* layout)
{
    if (!layout)
        return;
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QLayout* nested = item->layout()) {
            clearLayout(nested);
            // The item is the nested layout itself.
            delete nested;
            // Going on to the delete below would free the nested layout a second time.
            continue;
        }
        if (QWidget* widget = item->widget()) {
            widget->hide();
            // Detaching takes the widget out of its parent at once, while deleteLater() waits for
            // the event loop, so a widget whose own signal led here outlives its handler.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
}

namespace {

// The item of a row's cell, unless it spans into the other form column.
QLayoutItem* formCell(QGridLayout* grid, int row, int column)
{
    QLayoutItem* item = grid->itemAtPosition(row, column);
    if (!item)
        return nullptr;
    const int other = column == 0 ? 1 : 0;
    if (grid->itemAtPosition(row, other) == item)
        return nullptr;
    return item;
}

} // namespace

void alignFormLabels(QGridLayout* grid)
{
    for (int row = 0; row < grid->rowCount(); ++row) {
        QLayoutItem* item = formCell(grid, row, 0);
        if (!item)
            continue;
        // The item's widget is null for a nested layout or a spacer; the cast then gives null and
        // the cell is left alone.
        if (auto* label = qobject_cast<QLabel*>(item->widget()))
            label->setAlignment(Qt::Alignment(134));
    }
}

void alignFormFields(QGridLayout* grid)
{
    for (int row = 0; row < grid->rowCount(); ++row) {
        QLayoutItem* item = formCell(grid, row, 1);
        if (!item)
            continue;
        if (item->layout())
            grid->setAlignment(item->layout(), Qt::Alignment(133));
        else if (QWidget* widget = item->widget()) {
            // An aligned widget gets only its size hint instead of the whole cell, so widgets that
            // want to expand are left unaligned.
            if (!(widget->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag))
                grid->setAlignment(widget, Qt::Alignment(133));
        }
    }
    grid->setColumnStretch(1, 1);
}

void addFormBottomStretch(QGridLayout* grid)
{
    // rowCount() is one past the last row, so the spacer opens a new row that takes the spare
    // height and keeps the form at the top. Each call adds another such row.
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding), grid->rowCount(),
                  grid->columnCount() - 1, 1, 1);
}

// Measures all grids before changing any. With first labels 80 and 120 wide and minimumWidth 100,
// every column 0 gets at least 120.
int alignFormLabelColumns(const QList<QGridLayout*>& grids, int minimumWidth)
{
    int width = minimumWidth;
    for (QGridLayout* grid : grids) {
        for (int row = 0; row < grid->rowCount(); ++row) {
            QLayoutItem* item = formCell(grid, row, 0);
            if (!item)
                continue;
            width = std::max(width, item->minimumSize().width());
            // Only the first label counts; a wider one further down still widens the column, but
            // in its own grid alone.
            break;
        }
    }
    for (QGridLayout* grid : grids)
        grid->setColumnMinimumWidth(0, width);
    return width;
}

// An explicit minimum wins; otherwise the policy chooses between the hints. With hints of 120 and
// 40 and no minimum set, a Preferred width may shrink and gives 40, a Fixed one gives 120, and an
// Ignored one gives 0.
QSize smartMinimumSize(const QWidget* widget)
{
    const QSize hint = widget->sizeHint();
    const QSize minHint = widget->minimumSizeHint();
    const QSize minimum = widget->minimumSize();
    const QSize maximum = widget->maximumSize();
    const QSizePolicy policy = widget->sizePolicy();

    int width;
    if (minimum.width() >= 1)
        width = minimum.width();
    else if (policy.horizontalPolicy() == QSizePolicy::Ignored)
        width = 0;
    else if (minHint.width() >= hint.width() || (policy.horizontalPolicy() & QSizePolicy::ShrinkFlag))
        width = minHint.width();
    else
        width = hint.width();

    int height;
    if (minimum.height() >= 1 || policy.verticalPolicy() == QSizePolicy::Ignored)
        height = minimum.height();
    else if (minHint.height() < hint.height() && !(policy.verticalPolicy() & QSizePolicy::ShrinkFlag))
        height = hint.height();
    else
        height = minHint.height();

    // The maximum is applied last and so caps even an explicit minimum. A hint of -1, meaning
    // none, ends as 0 below.
    width = std::min(width, maximum.width());
    height = std::min(height, maximum.height());
    return {width < 1 ? 0 : width, height < 1 ? 0 : height};
}

// The hints matter only while the maximum is still Qt's default and the policy forbids growing: a
// Fixed width with hint 120 gives 120, but an explicit maximum of 200 is returned as it is.
QSize smartMaximumSize(const QWidget* widget)
{
    const QSize hint = widget->sizeHint();
    const QSize minHint = widget->minimumSizeHint();
    const QSize minimum = widget->minimumSize();
    const QSize maximum = widget->maximumSize();
    const QSizePolicy policy = widget->sizePolicy();
    int width = maximum.width();
    if (width == QWIDGETSIZE_MAX && !(policy.horizontalPolicy() & QSizePolicy::GrowFlag))
        width = std::max(minimum.width(), std::max(hint.width(), minHint.width()));
    int height = maximum.height();
    if (height == QWIDGETSIZE_MAX && !(policy.verticalPolicy() & QSizePolicy::GrowFlag))
        height = std::max(minimum.height(), std::max(hint.height(), minHint.height()));
    return {width, height};
}
