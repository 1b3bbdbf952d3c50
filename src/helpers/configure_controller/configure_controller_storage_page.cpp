#include "helpers/configure_controller/configure_controller_storage_page.h"

#include "helpers/configure_controller/configure_controller_helper_model.h"
#include "helpers/helper_widget.h"
#include "style/card_button.h"
#include "style/card_style.h"
#include "style/information_popup_button.h"
#include "style/vesko_title_label.h"
#include "text_utils/size_texts.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using Model = ConfigureControllerHelperModel;

ConfigureControllerStoragePage::ConfigureControllerStoragePage(HelperWidget& helper,
                                                               ConfigureControllerHelperModel& model)
    : HelperPage(helper)
    , m_model(model)
    , m_title(new VeskoTitleLabel(this))
    , m_statusRow(new QWidget(this))
    , m_status(new QLabel(m_statusRow))
    , m_information(new InformationPopupButton(m_statusRow))
    , m_capacity(new QLabel(this))
    , m_format(new CardButton(this))
    , m_error(new QLabel(this))
    , m_result(new QLabel(this))
{
    auto* row = new QHBoxLayout(m_statusRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_status);
    row->addWidget(m_information);
    row->addStretch(1);
    m_format->setObjectName(QStringLiteral("formatCard"));
    m_format->card.flags |= CardStyle::HasDisclosureArrow | CardStyle::HasSubtitle;
    m_error->setWordWrap(true);
    m_error->hide();
    m_result->setObjectName(QStringLiteral("formatResult"));
    m_result->setWordWrap(true);
    m_result->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_statusRow);
    layout->addWidget(m_capacity);
    layout->addWidget(m_format);
    layout->addWidget(m_error);
    layout->addWidget(m_result);
    layout->addStretch(1);
    connect(m_format, &CardButton::clicked, this, &ConfigureControllerStoragePage::format);
    connect(&m_model.editor(), &NodeWatcher::nodeChanged, this, &ConfigureControllerStoragePage::refresh);
    retranslate();
}

void ConfigureControllerStoragePage::retranslate()
{
    m_title->setText(tr("Storage settings"));
    m_format->setText(tr("Format"));
    setFinishButtonText(tr("Close"));
    refresh();
}

void ConfigureControllerStoragePage::refresh()
{
    const std::uint8_t state = m_model.storageState();
    switch (state) {
    case Model::StorageCorrupt:
        m_status->setText(tr("The storage media is corrupt."));
        break;
    case Model::StorageReadOnly:
        m_status->setText(tr("The storage media is read-only."));
        break;
    case Model::StorageMissing:
        m_status->setText(tr("The storage media is missing."));
        break;
    default:
        m_status->clear();
        break;
    }
    m_information->setInformation(state == Model::StorageCorrupt
                                      ? tr("The internal storage is corrupted. Try formatting it to resolve the issue.")
                                      : QString());
    m_information->setVisible(state == Model::StorageCorrupt);
    m_statusRow->setVisible(state != Model::StorageGood);
    m_capacity->setText(tr("The storage capacity is %1.").arg(TextUtils::byteSizeText(m_model.storageCapacity())));
    m_capacity->setVisible(state != Model::StorageMissing);
    m_description =
        tr("Formatting the internal storage of %1 will erase all project data.").arg(m_model.editor().displayName());
    wrapDescription();
    m_format->setVisible(state != Model::StorageMissing);
    m_format->setEnabled(!m_formatting && (state == Model::StorageGood || state == Model::StorageCorrupt));
}

void ConfigureControllerStoragePage::wrapDescription()
{
    const CardStyle& card = m_format->card;
    const double width = m_format->width() - cardTextLeft(card) - cardRightReserve(card);
    QStringList lines;
    if (width > 0) {
        const QFontMetricsF metrics(card.subtitleFont);
        QString line;
        for (const QString& word : m_description.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
                lines.append(line);
                line = word;
            } else {
                line = longer;
            }
        }
        if (!line.isEmpty())
            lines.append(line);
    } else {
        lines.append(m_description);
    }
    const QString wrapped = lines.join(QLatin1Char('\n'));
    if (wrapped == m_format->card.subtitle)
        return;
    m_format->card.subtitle = wrapped;
    m_format->updateGeometry();
    m_format->update();
}

void ConfigureControllerStoragePage::resizeEvent(QResizeEvent* event)
{
    HelperPage::resizeEvent(event);
    wrapDescription();
}

void ConfigureControllerStoragePage::onActivated()
{
    m_result->setVisible(m_formatSent);
    if (m_formatSent)
        m_result->setText(tr("%1 formatted its internal storage and restarted: it holds no project now.")
                              .arg(m_model.editor().displayName()));
    m_formatSent = false;
}

void ConfigureControllerStoragePage::format()
{
    if (m_formatting)
        return;
    const QVariant answer =
        showMessage(tr("Are you sure that you want to format the internal storage?"),
                    tr("All data will be lost and the %1 will reboot.").arg(m_model.editor().typeName()),
                    {HelperChoice{tr("Cancel"), QString(), HelperChoiceKind::Reject, false},
                     HelperChoice{tr("Format storage"), QString(), HelperChoiceKind::Destructive, true}});
    if (!answer.isValid() || !answer.toBool())
        return;
    m_formatting = true;
    m_error->hide();
    m_result->hide();
    refresh();
    // Only the controller's answer says that the format (and the reboot)
    // began: a refusal must not leave the helper waiting for a reboot.
    m_model.formatStorage(this, [this](int result) {
        m_formatting = false;
        refresh();
        if (result != 0) {
            m_error->setText(tr("%1 did not format its storage.").arg(m_model.editor().displayName()));
            m_error->show();
            return;
        }
        if (isCurrentPage()) {
            m_formatSent = true;
            emit formatStarted();
        }
    });
}
