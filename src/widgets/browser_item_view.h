#pragma once

// The list of one browser tile: draws a placeholder text over an empty list
// and ties the row under the pointer to the plan's hovered object. Moving to
// the empty part of the list or out of it clears the plan's hover. Subclasses
// say which object a row stands for; the template itself hovers nothing, as
// the media list wants. A plain click on one row of a multiple selection
// selects that row alone when the button comes up (a drag from the press
// still carries the whole selection), as file managers do; only a click on
// a row selected alone starts its rename. Reached by the keyboard, it marks
// a current row at once. A drag starts at the first move past the drag
// distance, even when the pointer got there in one move.

#include "pellin_core/gui/interface_scale.h"
#include "pellin_widgets/drag_on_first_move.h"
#include "plan/geometry/item_under_mouse.h"
#include "style/shared_painting.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QString>

template <typename Base>
class BrowserItemView : public DragOnFirstMove<Base>
{
public:
    explicit BrowserItemView(ItemUnderMouse& itemUnderMouse, QWidget* parent = nullptr)
        : DragOnFirstMove<Base>(parent), m_itemUnderMouse(itemUnderMouse)
    {
        this->setFrameStyle(QFrame::NoFrame);
        this->setAttribute(Qt::WA_MouseTracking);
        this->setEditTriggers(QAbstractItemView::NoEditTriggers);
        QObject::connect(this, &QAbstractItemView::entered, this,
                         [this](const QModelIndex& index) { setItemUnderMouse(index); });
        QObject::connect(this, &QAbstractItemView::viewportEntered, this, [this] { resetItemUnderMouse(); });
    }

    // Shown centred over the list while it has no rows; set by the browser.
    QString placeholderText;

    // The row's object becomes the plan's hovered object; nothing here.
    virtual void setItemUnderMouse(const QModelIndex& index) { Q_UNUSED(index); }
    void resetItemUnderMouse() const { m_itemUnderMouse.clear(); }

protected:
    ItemUnderMouse& itemUnderMouse() const { return m_itemUnderMouse; }

    void paintEvent(QPaintEvent* event) override
    {
        Base::paintEvent(event);
        const QAbstractItemModel* model = this->model();
        if (!model || model->hasChildren(this->rootIndex()))
            return;
        QPainter painter(this->viewport());
        painter.setPen(this->palette().color(QPalette::Disabled, QPalette::WindowText));
        painter.drawText(QRect(0, 0, this->viewport()->width(), this->viewport()->height()),
                         Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, placeholderText);
        // With no row to mark, the list itself shows that it has the focus.
        if (this->hasFocus()) {
            const int inset = int(Pellin::dpiScaled(2));
            drawFocusRing(painter, this->viewport()->rect().adjusted(inset, inset, -inset, -inset), this->palette(),
                          this->palette().color(QPalette::Window), 6);
        }
    }
    void focusInEvent(QFocusEvent* event) override
    {
        Base::focusInEvent(event);
        this->viewport()->update();
        markACurrentRow(*event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        Base::focusOutEvent(event);
        this->viewport()->update();
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        const QModelIndex index = this->indexAt(event->position().toPoint());
        const QItemSelectionModel* selection = this->selectionModel();
        m_narrowOnRelease = event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier
                            && index.isValid() && selection && selection->isSelected(index)
                            && selection->selectedIndexes().size() > 1;
        m_pressedIndex = index;
        m_pressedAt = event->position().toPoint();
        Base::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const bool narrow = m_narrowOnRelease && event->button() == Qt::LeftButton
                            && this->indexAt(event->position().toPoint()) == m_pressedIndex;
        m_narrowOnRelease = false;
        if (!narrow || !this->selectionModel()) {
            Base::mouseReleaseEvent(event);
            return;
        }
        // The release that would start the rename of a selected row takes
        // the other rows out of the selection instead.
        this->selectionModel()->setCurrentIndex(m_pressedIndex, QItemSelectionModel::NoUpdate);
        this->selectionModel()->select(m_pressedIndex,
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        event->accept();
    }

    // A drag leaves the selection as it was.
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (m_narrowOnRelease && (event->buttons() & Qt::LeftButton)
            && (event->position().toPoint() - m_pressedAt).manhattanLength() >= QApplication::startDragDistance())
            m_narrowOnRelease = false;
        DragOnFirstMove<Base>::mouseMoveEvent(event);
    }

    bool viewportEvent(QEvent* event) override
    {
        if (event->type() == QEvent::Leave)
            m_itemUnderMouse.clear();
        return Base::viewportEvent(event);
    }

    // Select All with the list's focus is the list's: the plan's window
    // shortcut would select only what the plan shows (never an unplaced
    // fixture, and nothing of the list's own rows that the plan lacks).
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            const auto mode = this->selectionMode();
            if (key->matches(QKeySequence::SelectAll)
                && (mode == QAbstractItemView::ExtendedSelection || mode == QAbstractItemView::MultiSelection)) {
                event->accept();
                return true;
            }
        }
        return Base::event(event);
    }

private:
    // Qt marks a row only at a list's very first focus: a list whose
    // current row went (its model reset) took the keyboard with nothing
    // marked, and Home and Up did nothing until a Down. The first selected
    // row, else the first row, without selecting it.
    void markACurrentRow(const QFocusEvent& event)
    {
        QItemSelectionModel* selection = this->selectionModel();
        if (event.reason() == Qt::MouseFocusReason || this->currentIndex().isValid() || !selection || !this->model())
            return;
        const QModelIndexList selected = selection->selectedIndexes();
        const QModelIndex row = selected.isEmpty() ? this->model()->index(0, 0, this->rootIndex()) : selected.front();
        if (row.isValid())
            selection->setCurrentIndex(row, QItemSelectionModel::NoUpdate);
    }

    ItemUnderMouse& m_itemUnderMouse;
    QPersistentModelIndex m_pressedIndex;
    QPoint m_pressedAt;
    bool m_narrowOnRelease = false;
};
