/*
 * Turns the proxy's states into a step from 0 to 5 and shows the text that belongs to it. The
 * model relays each state to onStateChanged(), which stores a new step and has updateTexts()
 * redraw the header and image. Activation puts the step back to 0 and starts the busy timer, and
 * leaving stops it.
 */
#include "helpers/brisad_pairing_progress_page.h"

#include "helpers/brisad_processor_integration_helper_model.h"
#include "helpers/helper_widget.h"
#include "style/image_view.h"
#include "style/vesko_header_label.h"
#include "style/vesko_progress_bar.h"

#include <QPixmap>
#include <QVBoxLayout>

#include <limits>

BrisadPairingProgressPage::BrisadPairingProgressPage(HelperWidget& helper, BrisadProcessorIntegrationHelperModel& model)
    : HelperPage(helper), m_model(model)
{
    setObjectName(QStringLiteral("brisadPairingProgressPage"));
    m_busyTimer.setInterval(BusyIntervalMs);
    connect(&m_busyTimer, &QTimer::timeout, this, &BrisadPairingProgressPage::onBusyTimerTimeout);
    m_header = new VeskoHeaderLabel(this);
    m_image = new ImageView(this);
    m_image->setObjectName(QStringLiteral("pairingImage"));
    m_bar = new VeskoProgressBar(this);
    // Minimum and maximum are both 0, so the value measures no progress; the timer merely counts
    // it up to keep the bar moving.
    m_bar->setRange(0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_image, 1);
    layout->addWidget(m_bar);
    layout->addStretch(1);
    connect(&m_model, &BrisadProcessorIntegrationHelperModel::stateChanged, this,
            &BrisadPairingProgressPage::onStateChanged);
    updateTexts();
}

void BrisadPairingProgressPage::retranslate()
{
    updateTexts();
}

void BrisadPairingProgressPage::onActivated()
{
    m_bar->setValue(0);
    m_busyTimer.start();
    // Without this reset, a second pairing would open on the step where the last one ended, such
    // as 5.
    m_step = 0;
    updateTexts();
}

bool BrisadPairingProgressPage::canLeave(HelperLeaveReason)
{
    m_busyTimer.stop();
    return true;
}

void BrisadPairingProgressPage::onStateChanged(Korv::State state)
{
    int step = m_step;
    switch (state) {
    // The meaning depends on the step before: coming from 3 gives 4, the rejected password, and
    // coming from another step gives 0, plain waiting.
    case Korv::State::SelectPairProc: step = m_step == 3 ? 4 : 0; break;
    case Korv::State::ConnectKvpServer: step = 1; break;
    case Korv::State::ConfirmPhysAccess: step = 2; break;
    case Korv::State::OtpValidation: step = 3; break;
    case Korv::State::Pairing: step = 5; break;
    // A state without a step of its own leaves the last text standing.
    default: return;
    }
    if (step == m_step)
        return;
    m_step = step;
    updateTexts();
}

void BrisadPairingProgressPage::onBusyTimerTimeout()
{
    const int value = m_bar->value();
    // Going past the largest int would be undefined behaviour, so the count wraps to 0. At one
    // tick every 10 ms that takes about 248 days.
    m_bar->setValue(value == std::numeric_limits<int>::max() ? 0 : value + 1);
}

void BrisadPairingProgressPage::updateTexts()
{
    m_header->setTitle(tr("Connecting Processor (%1)").arg(m_model.processorSerial()));
    QString subtitle;
    // Stays null except in step 2, and a null image hides the view below.
    QPixmap image;
    switch (m_step) {
    case 1: subtitle = tr("Establishing connection to processor"); break;
    case 2:
        subtitle = tr("Press button on processor to connect");
        image = QPixmap(QStringLiteral(":/images/korv/ilvera_pairing.png"));
        break;
    case 3: subtitle = tr("Validating one-time pairing password"); break;
    case 4: subtitle = tr("Invalid one-time pairing password"); break;
    case 5:
        subtitle = tr("Generating required certificates for secure communications. This could take a while");
        break;
    default: subtitle = tr("Waiting for controller to be ready"); break;
    }
    m_header->setSubtitle(subtitle);
    m_image->setPixmap(image);
    m_image->setVisible(!image.isNull());
}
