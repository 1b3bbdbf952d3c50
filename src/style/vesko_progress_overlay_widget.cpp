#include "style/vesko_progress_overlay_widget.h"

#include "style/vesko_header_label.h"
#include "style/vesko_overlay_frame.h"
#include "style/vesko_progress_bar.h"

#include <QVBoxLayout>

#include <limits>

VeskoProgressOverlayWidget::VeskoProgressOverlayWidget(QWidget* host)
    : VeskoOverlayWidget(host)
    , m_header(new VeskoHeaderLabel(frame()))
    , m_progressBar(new VeskoProgressBar(frame()))
{
    setObjectName(QStringLiteral("progressOverlay"));
    setFrameSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    m_progressBar->setTextVisible(false);
    auto* layout = new QVBoxLayout(frame());
    layout->addWidget(m_header);
    layout->addWidget(m_progressBar);
    hide();
}

QProgressBar* VeskoProgressOverlayWidget::bar() const
{
    return m_progressBar;
}

void VeskoProgressOverlayWidget::setProgress(quint64 value, quint64 maximum)
{
    // The bar counts in int: counts beyond it (bytes of a large file) are
    // scaled down together, which keeps the fraction shown.
    constexpr quint64 largest = quint64(std::numeric_limits<int>::max());
    quint64 barValue = value;
    quint64 barMaximum = maximum;
    while (barMaximum > largest || barValue > largest) {
        barValue /= 2;
        barMaximum /= 2;
    }
    m_progressBar->setMaximum(int(barMaximum));
    m_progressBar->setValue(int(barValue));

    if (value >= maximum && !(value == 0 && maximum == 0)) {
        // Past the maximum counts as done as well: an overlay left up there
        // would keep the window from ever closing.
        if (isVisibleTo(parentWidget())) {
            hide();
            m_header->setTitle(QString());
            m_header->setSubtitle(QString());
            m_header->repaint();
        }
        return;
    }
    if (!isVisible()) {
        show();
        setFocus(Qt::OtherFocusReason);
        raise();
        repaint();
    }
}

void VeskoProgressOverlayWidget::setText(const QString& title, const QString& text)
{
    m_header->setTitle(title);
    m_header->setSubtitle(text);
    m_header->repaint();
}
