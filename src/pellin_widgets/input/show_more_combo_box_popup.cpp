/*
 * Lists the filter model's rows and turns mouse and key events into a choice. The constructor puts
 * this object's event filter on the list and its viewport; eventFilter maps the current row back
 * to the source model, and choose() closes the combo box before it emits itemSelected. showMore()
 * and hideEvent() switch the shared filter model to every row and back. setModel must come first:
 * without a model nothing can be made current or chosen.
 */
#include "pellin_widgets/input/show_more_combo_box_popup.h"

#include "pellin_widgets/input/show_more_combo_box_filter_model.h"
#include "pellin_widgets/shrink_wrapped_list_view.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QVBoxLayout>

ShowMoreComboBoxPopup::ShowMoreComboBoxPopup(QComboBox* comboBox)
    : QFrame(comboBox, Qt::Popup)
    , m_listView(new ShrinkWrappedListView(this))
    , m_layout(new QVBoxLayout(this))
    , m_moreButton(new QToolButton(this))
    , m_comboBox(comboBox)
{
    m_listView->setFrameShape(QFrame::NoFrame);
    m_listView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_listView->setSelectionMode(QAbstractItemView::SingleSelection);
    // Mouse events of an item view arrive at its viewport and key events at the view itself, so
    // both are watched.
    m_listView->installEventFilter(this);
    m_listView->viewport()->installEventFilter(this);

    m_moreButton->setText(tr("More..."));
    m_moreButton->setAutoRaise(true);
    connect(m_moreButton, &QToolButton::clicked, this, &ShowMoreComboBoxPopup::showMore);

    QStyleOptionComboBox option;
    option.initFrom(comboBox);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    option.editable = comboBox->isEditable();
    setFrameStyle(style()->styleHint(QStyle::SH_ComboBox_PopupFrameStyle, &option, comboBox));
    setLineWidth(1);

    m_layout->setContentsMargins(1, 1, 1, 1);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_listView, 1);
    m_layout->addWidget(m_moreButton, 0, Qt::AlignHCenter);
}

void ShowMoreComboBoxPopup::setModel(ShowMoreComboBoxFilterModel* model)
{
    m_model = model;
    m_listView->setModel(model);
}

void ShowMoreComboBoxPopup::setCurrentSourceIndex(const QModelIndex& sourceIndex, QAbstractItemView::ScrollHint hint)
{
    if (!m_model)
        return;
    const QModelIndex index = m_model->mapFromSource(sourceIndex);
    if (!index.isValid()) {
        // The current item is not in the list: nothing shows as chosen.
        m_listView->selectionModel()->clear();
        // clear() drops the current index along with the selection, so Return finds nothing to
        // choose until a row becomes current.
        return;
    }
    m_listView->setCurrentIndex(index);
    m_listView->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    m_listView->scrollTo(index, hint);
}

void ShowMoreComboBoxPopup::placeBelowComboBox()
{
    // A hidden button or a changed row count must reach the layout before its size is read.
    m_layout->activate();
    const QSize hint = m_layout->sizeHint();
    const QMargins own = contentsMargins();
    const QMargins list = m_listView->contentsMargins();
    QRect geometry(m_comboBox->mapToGlobal(QPoint(0, m_comboBox->height())),
                   QSize(hint.width(), hint.height() + own.top() + own.bottom() + list.top() + list.bottom()));
    if (const QScreen* screen = m_comboBox->screen()) {
        const QRect available = screen->availableGeometry();
        // Too far right shifts the whole drop-down, too low cuts it: with the screen's bottom at
        // 1079, a top of 1000 and a height of 300, the bottom of 1299 becomes 1079 and the height
        // 80.
        if (geometry.right() > available.right())
            geometry.moveRight(available.right());
        if (geometry.bottom() > available.bottom())
            geometry.setBottom(available.bottom());
    }
    setGeometry(geometry);
}

void ShowMoreComboBoxPopup::showMore()
{
    // Hidden before placeBelowComboBox measures, since a layout gives a hidden widget no room.
    m_moreButton->hide();
    if (m_model && !m_model->showAll()) {
        m_model->setShowAll(true);
        placeBelowComboBox();
    }
}

void ShowMoreComboBoxPopup::hideEvent(QHideEvent* event)
{
    // However the drop-down closes, the button and the short list are restored here; the button
    // appears again with the next opening.
    m_moreButton->show();
    if (m_model && m_model->showAll())
        m_model->setShowAll(false);
    QFrame::hideEvent(event);
}

bool ShowMoreComboBoxPopup::isChoosable(const QModelIndex& sourceIndex) const
{
    // With no current row, mapToSource gives an invalid index, which stops here.
    if (!sourceIndex.isValid())
        return false;
    const Qt::ItemFlags flags = sourceIndex.flags();
    return (flags & Qt::ItemIsEnabled) && (flags & Qt::ItemIsSelectable);
}

void ShowMoreComboBoxPopup::choose(const QModelIndex& sourceIndex)
{
    // The persistent copy survives the re-filtering that hiding causes.
    const QPersistentModelIndex chosen(sourceIndex);
    m_comboBox->hidePopup();
    emit itemSelected(chosen);
}

bool ShowMoreComboBoxPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_listView->viewport() && watched != m_listView)
        return QFrame::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if (watched != m_listView->viewport())
            break;
        if (m_model) {
            const QModelIndex source = m_model->mapToSource(m_listView->currentIndex());
            if (isChoosable(source))
                choose(source);
        }
        // The list does not get the release, so it emits no clicked() of its own.
        return true;
    case QEvent::MouseMove:
        if (watched == m_listView->viewport() && isVisible()) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QModelIndex under = m_listView->indexAt(mouse->position().toPoint());
            // Over empty space the current row stays as it was.
            if (under.isValid())
                m_listView->setCurrentIndex(under);
        }
        break;
    // Sent ahead of the key press; accepting it keeps a shortcut on the same key from firing.
    case QEvent::ShortcutOverride: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const QModelIndex current = m_listView->currentIndex();
            if (m_model && current.isValid() && (current.flags() & Qt::ItemIsEnabled))
                choose(m_model->mapToSource(current));
            key->accept();
            return true;
        }
        if ((key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier)) || key->key() == Qt::Key_F4 ||
            key->matches(QKeySequence::Cancel)) {
            // Closes without itemSelected, so no choice is reported.
            m_comboBox->hidePopup();
            key->accept();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}
