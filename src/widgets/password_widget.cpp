#include "widgets/password_widget.h"

#include "style/icons.h"

#include <QAction>
#include <QKeyEvent>

PasswordWidget::PasswordWidget(QWidget* parent)
    : TranslatableWidget<ProxyWidget<QLineEdit>, Ui::NoForm>(parent)
    , m_showAction(new QAction(this))
{
    QLineEdit* edit = widget();
    edit->setEchoMode(QLineEdit::Password);
    m_showAction->setCheckable(true);
    edit->addAction(m_showAction, QLineEdit::TrailingPosition);
    edit->installEventFilter(this);
    setFocusProxy(edit);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(edit->sizePolicy());
    connect(m_showAction, &QAction::toggled, this, [this](bool shown) {
        widget()->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        refreshAction();
    });
    connect(edit, &QLineEdit::textChanged, this, &PasswordWidget::textChanged);
    connect(edit, &QLineEdit::editingFinished, this, &PasswordWidget::editingFinished);
    refreshAction();
}

PasswordWidget::~PasswordWidget()
{
    // The field loses the focus while it is destroyed: by then this is no
    // password widget any more.
    widget()->removeEventFilter(this);
    disconnect(widget(), nullptr, this, nullptr);
    disconnect(m_showAction, nullptr, this, nullptr);
}

void PasswordWidget::retranslate()
{
    refreshAction();
}

void PasswordWidget::refreshAction()
{
    const bool shown = m_showAction->isChecked();
    m_showAction->setText(shown ? tr("Hide password") : tr("Show password"));
    m_showAction->setToolTip(m_showAction->text());
    m_showAction->setIcon(Icons::loadIcon(shown ? QStringLiteral("show_password_active")
                                                : QStringLiteral("show_password")));
}

bool PasswordWidget::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        refreshAction();
    return TranslatableWidget<ProxyWidget<QLineEdit>, Ui::NoForm>::event(event);
}

bool PasswordWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != widget())
        return false;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
            emit returnPressed();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        m_showAction->setChecked(false);
    }
    return false;
}
