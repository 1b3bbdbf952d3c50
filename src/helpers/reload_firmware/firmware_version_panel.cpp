/*
 * Stacks four labels, a caption and a version for the device and the same for the program, and
 * colours the device's version while it is marked wrong. The accessors and setters rely on the
 * fixed label order made in the constructor.
 */
#include "helpers/reload_firmware/firmware_version_panel.h"

#include "pellin_core/software_version.h"
#include "style/vesko_style.h"

#include <QLabel>
#include <QVBoxLayout>

FirmwareVersionPanel::FirmwareVersionPanel(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        m_labels[i] = new QLabel(this);
        // Even positions are captions and odd ones versions, so 0 and 2 get the subtitle font, 1
        // and 3 the title font.
        m_labels[i]->setFont(i % 2 == 0 ? VeskoStyle::subtitleFont() : VeskoStyle::titleFont());
        layout->addWidget(m_labels[i]);
    }
    updateColours();
}

void FirmwareVersionPanel::setDevice(const QString& caption, const QString& version)
{
    m_labels[0]->setText(caption);
    m_labels[1]->setText(version);
}

void FirmwareVersionPanel::setProgram(const QString& caption, const QString& version)
{
    m_labels[2]->setText(caption);
    m_labels[3]->setText(version);
}

void FirmwareVersionPanel::setProgramVersionVisible(bool visible)
{
    m_labels[3]->setVisible(visible);
}

void FirmwareVersionPanel::setDeviceVersionWrong(bool wrong)
{
    if (wrong == m_deviceVersionWrong)
        return;
    m_deviceVersionWrong = wrong;
    updateColours();
}

void FirmwareVersionPanel::updateColours()
{
    if (!m_deviceVersionWrong) {
        // Copying the caption's palette removes an error colour set earlier.
        m_labels[1]->setPalette(m_labels[0]->palette());
        return;
    }
    // The local variable hides the member function style() even in its own initialiser, hence
    // this->. Under another style the palette is left as it is.
    const auto* style = qobject_cast<const VeskoStyle*>(this->style());
    if (!style)
        return;
    QPalette palette = m_labels[1]->palette();
    // Each colour group is set, so the text keeps its error colour when the window is inactive or
    // the label disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, style->colour(group, VeskoStyle::ErrorText));
    m_labels[1]->setPalette(palette);
}

QString FirmwareVersionPanel::versionText(const std::array<std::uint8_t, 4>& bytes)
{
    // The last byte holds two values: its top two bits are the kind, so 0x85 gives 2, and
    // NumberMask picks out the number.
    return SoftwareVersion(bytes[0], bytes[1], bytes[2], static_cast<SoftwareVersion::Kind>(bytes[3] >> 6),
                           bytes[3] & SoftwareVersion::NumberMask)
        .toString(false);
}

QString FirmwareVersionPanel::programVersionText()
{
    return SoftwareVersion::program().toString(false);
}
