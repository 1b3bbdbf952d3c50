#include "style/vesko_progress_overlay_widget.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
// The bar counts in thousandths, whatever the operation counts in.
constexpr int BarSteps = 1000;
} // namespace

VeskoProgressOverlayWidget::VeskoProgressOverlayWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("progressOverlay"));
    auto* panel = new QWidget(this);
    panel->setAutoFillBackground(true);
    panel->setMinimumWidth(360);
    m_text = new QLabel(panel);
    m_detail = new QLabel(panel);
    m_bar = new QProgressBar(panel);
    m_bar->setTextVisible(false);
    auto* inner = new QVBoxLayout(panel);
    inner->addWidget(m_text);
    inner->addWidget(m_bar);
    inner->addWidget(m_detail);
    auto* outer = new QVBoxLayout(this);
    outer->addStretch(1);
    outer->addWidget(panel, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    parent->installEventFilter(this);
    fitParent();
    hide();
}

void VeskoProgressOverlayWidget::setProgress(unsigned long long done, unsigned long long total)
{
    if (total > 0 && done >= total) {
        hide();
        return;
    }
    if (total == 0) {
        m_bar->setRange(0, 0);
    } else {
        m_bar->setRange(0, BarSteps);
        m_bar->setValue(static_cast<int>(done * BarSteps / total));
    }
    if (!isVisible()) {
        fitParent();
        raise();
        show();
    }
    repaint();
}

void VeskoProgressOverlayWidget::setText(const QString& text, const QString& detailText)
{
    m_text->setText(text);
    m_detail->setText(detailText);
    m_detail->setVisible(!detailText.isEmpty());
    if (isVisible())
        repaint();
}

bool VeskoProgressOverlayWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        fitParent();
    return false;
}

void VeskoProgressOverlayWidget::paintEvent(QPaintEvent*)
{
    // The window below shows through, dimmed.
    QPainter painter(this);
    QColor shade = palette().color(QPalette::Window);
    shade.setAlpha(160);
    painter.fillRect(rect(), shade);
}

void VeskoProgressOverlayWidget::fitParent()
{
    if (auto* owner = parentWidget())
        setGeometry(owner->rect());
}
