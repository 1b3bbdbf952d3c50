/*
 * Handles its special keys in two stages: event() claims Escape and the plain arrows while Qt is
 * still looking for shortcuts, and keyPressEvent() then acts on them. Down tries enterResults()
 * first and becomes a signal only when that fails. updateIcon() loads the pixmap that painting and
 * size hints use, and reserves the text margin for it, so it has to run again when the style
 * changes.
 */
#include "pellin_widgets/input/search_field.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

constexpr int IconGap = 3;

bool isUndoOrRedo(const QKeyEvent* event)
{
    return event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo);
}

} // namespace

SearchField::SearchField(QWidget* parent)
    : QLineEdit(parent)
{
    setPlaceholderText(tr("Search"));
    setClearButtonEnabled(true);
    updateIcon();
}

int SearchField::frameWidth() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
}

void SearchField::updateIcon()
{
    m_icon = QPixmap(QStringLiteral("pellin:/pellin_widgets/icons/search.svg"));
    // The resource path is only the fallback for when the first path yields no pixmap.
    if (m_icon.isNull())
        m_icon = QPixmap(QStringLiteral(":/pellin_widgets/icons/search.svg"));
    const int iconWidth = qRound(m_icon.deviceIndependentSize().width());
    // With a frame of 2 and an icon 16 wide the margin is 21, which is also where the right edge
    // of iconRect() falls (2 + 3 + 16).
    setTextMargins(frameWidth() + iconWidth + IconGap, 0, 0, 0);
}

QRect SearchField::iconRect() const
{
    const QSize size = m_icon.deviceIndependentSize().toSize();
    return QRect(QPoint(frameWidth() + IconGap, (height() - size.height()) / 2), size);
}

QSize SearchField::minimumSizeHint() const
{
    const QSize icon = m_icon.deviceIndependentSize().toSize();
    const int frame = frameWidth();
    return QLineEdit::minimumSizeHint().expandedTo(QSize(icon.width() + 2 * frame, icon.height() + 2 * frame));
}

bool SearchField::enterResults()
{
    // The QPointer turns null when the list is destroyed, so a list that goes before the field
    // simply leaves Down to the signal.
    if (!m_results || !m_results->isVisible() || !m_results->model())
        return false;
    const QAbstractItemModel* model = m_results->model();
    if (model->rowCount(m_results->rootIndex()) == 0)
        return false;
    // A row that is already current is kept, so going back into the list resumes where the user
    // left it.
    if (!m_results->currentIndex().isValid())
        m_results->setCurrentIndex(model->index(0, 0, m_results->rootIndex()));
    m_results->setFocus(Qt::TabFocusReason);
    return true;
}

void SearchField::paintEvent(QPaintEvent* event)
{
    // The base class paints the field's background, so the icon has to be drawn after it.
    QLineEdit::paintEvent(event);
    if (m_icon.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(iconRect().topLeft(), m_icon);
}

void SearchField::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // An empty field passes Escape on, so the dialog around it closes.
        if (text().isEmpty()) {
            event->ignore();
            return;
        }
        clear();
        event->accept();
        return;
    case Qt::Key_Up:
        emit upPressed();
        event->accept();
        return;
    case Qt::Key_Down:
        if (!enterResults())
            emit downPressed();
        event->accept();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

bool SearchField::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        const bool handled = QLineEdit::event(event);
        selectAll();
        return handled;
    }
    case QEvent::ShortcutOverride: {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (keyEvent->key() == Qt::Key_Escape && keyEvent->modifiers() == Qt::NoModifier) {
            // Only a field with text takes Escape; an empty one leaves it to
            // the window's shortcuts (a dialog closes).
            if (!text().isEmpty())
                keyEvent->accept();
            return true;
        }
        if ((keyEvent->key() == Qt::Key_Up || keyEvent->key() == Qt::Key_Down)
            && keyEvent->modifiers() == Qt::NoModifier) {
            // Accepting the override makes Qt deliver the arrow as an ordinary key press instead
            // of triggering a shortcut bound to it.
            keyEvent->accept();
            return true;
        }
        if (isUndoOrRedo(keyEvent)) {
            // QLineEdit would accept these keys for its own undo history; left unaccepted, they
            // can trigger the application's shortcuts.
            keyEvent->ignore();
            return false;
        }
        return QLineEdit::event(event);
    }
    case QEvent::LanguageChange:
        setPlaceholderText(tr("Search"));
        break;
    case QEvent::StyleChange:
        // The frame width comes from the style, and the text margin is computed from it.
        updateIcon();
        break;
    default:
        break;
    }
    return QLineEdit::event(event);
}
