/*
 * Shows one child of a model's root item at a time and lets the user step through its siblings.
 * The arrows, setCurrentRow and setCurrentIndex all end in moveTo, which stores the row, redraws
 * through refresh and emits indexChanged. A new root sets the row itself and starts again at the
 * first child. What is drawn is read from the model through currentIndex, so m_row and m_root are
 * the only position state.
 */
#include "helpers/configure_touch_station/preview_station_widget.h"

#include "style/icons.h"
#include "style/image_view.h"
#include "style/vesko_style.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

PreviewStationWidget::PreviewStationWidget(QWidget* parent)
    : QWidget(parent)
{
    m_previous = new QAction(this);
    m_next = new QAction(this);
    m_previousButton = new QToolButton(this);
    m_previousButton->setObjectName(QStringLiteral("previousSkin"));
    // The button takes its icon from the action, which is why updateIcons sets the icons on the
    // actions and only the sizes on the buttons.
    m_previousButton->setDefaultAction(m_previous);
    m_previousButton->setAutoRaise(true);
    m_nextButton = new QToolButton(this);
    m_nextButton->setObjectName(QStringLiteral("nextSkin"));
    m_nextButton->setDefaultAction(m_next);
    m_nextButton->setAutoRaise(true);
    m_image = new ImageView(this);
    m_image->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_caption = new QLabel(this);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFont(VeskoStyle::titleFont());

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(m_previousButton, 0, Qt::AlignVCenter);
    row->addWidget(m_image, 1);
    row->addWidget(m_nextButton, 0, Qt::AlignVCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row, 1);
    layout->addWidget(m_caption);

    connect(m_previous, &QAction::triggered, this, &PreviewStationWidget::previous);
    connect(m_next, &QAction::triggered, this, &PreviewStationWidget::next);
    updateIcons();
}

PreviewStationWidget::~PreviewStationWidget() = default;

void PreviewStationWidget::setModel(QAbstractItemModel* model)
{
    if (model == m_model)
        return;
    // Without this, a reset of the old model would still clear the row shown from the new one.
    if (m_model)
        m_model->disconnect(this);
    m_model = model;
    if (m_model)
        connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
            // A reset invalidates persistent indexes, so m_root then means the top level and the
            // old row number no longer identifies the same child. No child is current until a row
            // or root is set or an arrow is used.
            m_row = -1;
            refresh();
        });
    // The old root belongs to the previous model, so browsing restarts at the top level of the new
    // one.
    setRootIndex(QModelIndex());
}

int PreviewStationWidget::rowCount() const
{
    return m_model ? m_model->rowCount(m_root) : 0;
}

void PreviewStationWidget::setRootIndex(const QModelIndex& root)
{
    m_root = root;
    // The row is set here and not through moveTo, because row 0 under a new root is a different
    // child although the number may be unchanged; moveTo would then return early without redrawing
    // or emitting.
    m_row = -1;
    if (rowCount() > 0) {
        m_row = 0;
        refresh();
        emit indexChanged(currentIndex());
        return;
    }
    refresh();
}

QModelIndex PreviewStationWidget::currentIndex() const
{
    // The range is checked against the present row count on each call, so a row that no longer
    // exists gives an invalid index.
    return m_model && m_row >= 0 && m_row < rowCount() ? m_model->index(m_row, 0, m_root) : QModelIndex();
}

void PreviewStationWidget::setCurrentIndex(const QModelIndex& index)
{
    // An index from another model or another branch, a grandchild included, clears the current
    // child.
    const bool child = index.isValid() && index.model() == m_model && index.parent() == QModelIndex(m_root)
                       && index.row() < rowCount();
    moveTo(child ? index.row() : -1);
}

void PreviewStationWidget::setCurrentRow(int row)
{
    moveTo(row >= 0 && row < rowCount() ? row : -1);
}

void PreviewStationWidget::moveTo(int row)
{
    // Setting the same row again emits nothing, so two views that follow each other do not loop.
    if (row == m_row)
        return;
    m_row = row;
    refresh();
    emit indexChanged(currentIndex());
}

void PreviewStationWidget::previous()
{
    const int count = rowCount();
    if (count == 0)
        return;
    // With three rows, row 2 goes to 1, while row 0 and the no-row value -1 both go to 2.
    moveTo(m_row <= 0 ? count - 1 : m_row - 1);
}

void PreviewStationWidget::next()
{
    const int count = rowCount();
    if (count == 0)
        return;
    // With three rows, row 2 wraps to 0; -1 also becomes 0, so the first press starts at the first
    // child.
    moveTo(m_row + 1 < count ? m_row + 1 : 0);
}

void PreviewStationWidget::setTextRole(int role)
{
    if (role == m_textRole)
        return;
    m_textRole = role;
    refresh();
}

void PreviewStationWidget::setImageRole(int role)
{
    if (role == m_imageRole)
        return;
    m_imageRole = role;
    refresh();
}

void PreviewStationWidget::setPlaceholderText(const QString& text)
{
    if (text == m_placeholder)
        return;
    m_placeholder = text;
    // While a child is current the picture's text is that child's name, so the new placeholder
    // waits for the next refresh without one.
    if (!currentIndex().isValid())
        m_image->setText(text);
}

void PreviewStationWidget::setCaptionVisible(bool visible)
{
    m_caption->setVisible(visible);
}

void PreviewStationWidget::refresh()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        m_image->setPixmap(QPixmap());
        m_image->setText(m_placeholder);
        m_caption->clear();
        return;
    }
    // Data that cannot be converted to a pixmap gives a null one, which replaces the previous
    // child's picture.
    m_image->setPixmap(current.data(m_imageRole).value<QPixmap>());
    const QString text = current.data(m_textRole).toString();
    m_image->setText(text);
    m_caption->setText(text);
}

void PreviewStationWidget::updateIcons()
{
    const auto [left, right] = Icons::leftRightArrowIcons(QStyle::PM_LargeIconSize, style(), devicePixelRatioF());
    m_previous->setIcon(left);
    m_next->setIcon(right);
    // The same metric sizes the arrows and the buttons' icon area, so both must be updated
    // together.
    const int side = style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, this);
    m_previousButton->setIconSize(QSize(side, side));
    m_nextButton->setIconSize(QSize(side, side));
}

bool PreviewStationWidget::event(QEvent* event)
{
    // Another style can bring another icon size, so the arrows are made again before the base
    // class handles the change.
    if (event->type() == QEvent::StyleChange) {
        updateIcons();
        QWidget::event(event);
        return true;
    }
    return QWidget::event(event);
}
