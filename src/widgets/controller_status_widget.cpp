/*
 * Builds a column of sentence sections with a form of captioned rows beneath, and keeps both in
 * step with the attached model. updateValue and updateFlags each handle one property's row and
 * then rerun the sentences; a new model or product name reruns the sentences too. Sentences are
 * worked out afresh from the model, so no copy of its state is held here. Form rows are made when
 * a property is first reported and stay in m_fields across model changes.
 */
#include "widgets/controller_status_widget.h"

#include "cloud/cloud_device_status.h"
#include "pellin_core/software_version.h"
#include "property_models/controller_property_model.h"

#include "style/line_widget.h"
#include "style/vesko_style.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using M = ControllerPropertyModel;

// A warning's palette: the style's Negative colour; the default otherwise.
QPalette warningPalette(bool negative)
{
    QPalette palette;
    if (!negative)
        return palette;
    // Fallback red for when the application runs another style, or the style has no valid Negative
    // colour.
    QColor colour(0xe8, 0x34, 0x34);
    if (const auto* style = qobject_cast<const VeskoStyle*>(QApplication::style());
        style && style->colour(VeskoStyle::Negative).isValid())
        colour = style->colour(VeskoStyle::Negative);
    // The Disabled group is set as well, so a warning keeps its colour when the label is disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::WindowText, colour);
    return palette;
}

} // namespace

// The column layout has to exist before the first addSection call, which appends to it.
// refreshSentences comes last because it writes to the labels and sections made above it.
ControllerStatusWidget::ControllerStatusWidget(QWidget* parent)
    : AbstractPropertyWidget(parent), m_productName(tr("controller"))
{
    setObjectName(QStringLiteral("controllerStatus"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // This section has no button and its pointer is not kept, so nothing here hides it: the status
    // sentence shows even without a model.
    addSection(m_status, "status", nullptr);
    m_remoteSiteSection = addSection(m_remoteSite, "remoteSite", &m_addToRemoteSite);
    m_firmwareSection = addSection(m_firmware, "firmware", &m_reloadFirmware);
    auto* explanation = new QLabel(tr("Most functions require a matching firmware version."), m_firmwareSection);
    explanation->setWordWrap(true);
    explanation->setAlignment(Qt::AlignCenter);
    // Index 1 places the explanation between the sentence at 0 and the button, which moves down to
    // 2.
    qobject_cast<QVBoxLayout*>(m_firmwareSection->layout())->insertWidget(1, explanation);
    m_projectSection = addSection(m_project, "project", &m_uploadProject);
    m_overridesSection = addSection(m_overrides, "overrides", &m_downloadOverrides);
    for (QToolButton* button : {m_reloadFirmware, m_uploadProject, m_downloadOverrides})
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_remoteSiteSection->setVisible(false);
    m_firmwareSection->setVisible(false);
    m_projectSection->setVisible(false);
    m_overridesSection->setVisible(false);
    m_layout = new QFormLayout();
    m_layout->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_layout);
    refreshSentences();
}

// Hands the new label, and the button if one is asked for, back through the caller's members.
// Sections are appended to the column, so the order of calls is the order on screen. Qt parents
// own the widgets; the members merely point to them.
QWidget* ControllerStatusWidget::addSection(QLabel*& label, const char* name, QToolButton** button)
{
    auto* section = new QWidget(this);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    label = new QLabel(section);
    label->setObjectName(QStringLiteral("controllerStatus.") + QString::fromLatin1(name));
    label->setFont(VeskoStyle::subtitleFont());
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    // The button starts hidden because it has no action, and so no text or icon, until
    // modelChanged binds one.
    if (button) {
        *button = new QToolButton(section);
        (*button)->setAutoRaise(true);
        (*button)->setVisible(false);
        layout->addWidget(*button, 0, Qt::AlignHCenter);
    }
    // The line belongs to the section, so hiding a section takes its separator away too.
    layout->addWidget(new LineWidget(Qt::Horizontal, section));
    qobject_cast<QVBoxLayout*>(this->layout())->addWidget(section);
    return section;
}

void ControllerStatusWidget::setProductName(const QString& name)
{
    m_productName = name;
    refreshSentences();
}

// An exact comparison: a newer firmware counts as different just as an older one does.
bool ControllerStatusWidget::isMatchingFirmware(const SoftwareVersion& version)
{
    return version.toByteArray() == SoftwareVersion::program().toByteArray();
}

// Binds the section buttons to the new model's actions, or hides them when there is no model or no
// such action. The binding must come before refreshSentences, because refreshProject checks the
// upload button's default action and then settles that button's visibility.
void ControllerStatusWidget::modelChanged(AbstractPropertyModel* oldModel, AbstractPropertyModel* newModel)
{
    AbstractPropertyWidget::modelChanged(oldModel, newModel);
    const auto buttonAction = [newModel](int index) { return newModel ? newModel->action(index) : nullptr; };
    const std::pair<QToolButton*, int> buttons[] = {{m_addToRemoteSite, M::AddToRemoteSiteAction},
                                                    {m_reloadFirmware, M::ReloadFirmwareAction},
                                                    {m_uploadProject, M::UploadProjectAction},
                                                    {m_downloadOverrides, M::DownloadAndApplyAction}};
    for (const auto& [button, index] : buttons) {
        QAction* action = buttonAction(index);
        if (action)
            button->setDefaultAction(action);
        // isVisibleTo(this) tells whether the section would show if this widget did, so the answer
        // holds even before the widget is on screen.
        button->setVisible(action != nullptr && (button != m_uploadProject || m_projectSection->isVisibleTo(this)));
    }
    refreshSentences();
}

void ControllerStatusWidget::refreshSentences()
{
    refreshStatus();
    refreshRemoteSite();
    refreshFirmware();
    refreshProject();
    const bool overrides = model() && model()->value(M::RunningThisProject).toBool();
    m_overrides->setText(tr("%1 has overrides that can be applied to this project.").arg(m_productName));
    m_overridesSection->setVisible(overrides);
}

// A missing model and an empty serial number both read as no unit assigned. With a serial number,
// an empty device name and Online true, the default product name gives "controller is online."
void ControllerStatusWidget::refreshStatus()
{
    const QVariant online = model() ? model()->value(M::Online) : QVariant();
    if (!model() || model()->value(M::SerialNumber).toString().isEmpty()) {
        m_status->setText(tr("No %1 is assigned to the project.").arg(m_productName));
    } else {
        QString name = model()->value(M::DeviceName).toString();
        if (name.isEmpty())
            name = m_productName;
        m_status->setText(online.toBool() ? tr("%1 is online.").arg(name) : tr("%1 is offline.").arg(name));
    }
    // An unknown Online value takes the warning colour, as false does; it also reads as offline in
    // the sentence above.
    m_status->setPalette(warningPalette(!online.isValid() || !online.toBool()));
}

// Picks one sentence, the first matching case winning, so the order matters: membership of this
// project's site is tested before the general cloud flags, which would give a vaguer sentence.
void ControllerStatusWidget::refreshRemoteSite()
{
    if (!model()) {
        m_remoteSiteSection->setVisible(false);
        return;
    }
    const auto cloud = model()->value(M::CloudStatus).value<Cloud::DeviceStatus>();
    // The two-argument arg() fills both places in one pass, so a "%2" inside the product name is
    // not replaced by the site name.
    if (model()->value(M::InRemoteSite).toBool())
        m_remoteSite->setText(
            tr("%1 is connected to %2.").arg(m_productName, model()->value(M::RemoteSiteName).toString()));
    else if (cloud.testFlag(Cloud::CloudDevice))
        m_remoteSite->setText(model()->flags(M::InRemoteSite).testFlag(AbstractPropertyModel::Enabled)
                                  ? tr("%1 is connected to a different Site.").arg(m_productName)
                                  : tr("%1 is connected to a Remote Site.").arg(m_productName));
    else if (cloud.testFlag(Cloud::CloudLinkReported) && !cloud.testFlag(Cloud::CloudLinkUp))
        m_remoteSite->setText(tr("%1 is connecting to a Remote Site...").arg(m_productName));
    else
        m_remoteSite->setText(tr("%1 is not connected to a Site.").arg(m_productName));
    // Whether the section shows depends on the flags of CloudStatus, not on which sentence was
    // chosen.
    m_remoteSiteSection->setVisible(model()->flags(M::CloudStatus).testFlag(AbstractPropertyModel::Visible));
}

// An unknown version hides the section rather than being reported as a mismatch. The early return
// also covers a missing model, so model() can be used without a check further down.
void ControllerStatusWidget::refreshFirmware()
{
    const QVariant value = model() ? model()->value(M::FirmwareVersion) : QVariant();
    if (!value.isValid()) {
        m_firmware->clear();
        m_firmwareSection->setVisible(false);
        return;
    }
    const auto version = value.value<SoftwareVersion>();
    const bool matching = isMatchingFirmware(version);
    if (matching)
        m_firmware->clear();
    else
        m_firmware->setText(tr("%1 is running a different firmware version (%2)")
                                .arg(m_productName, version.toString(true)));
    // The warning colour is unconditional because the label has text only for a mismatch. That
    // text is set even for a unit that is not directly connected, where the section stays hidden.
    m_firmware->setPalette(warningPalette(true));
    // A unit reached only through the remote site cannot be reloaded from here.
    m_firmwareSection->setVisible(model()->value(M::DirectlyConnected).toBool() && !matching);
}

// The sentence comes from ControllerPropertyModel itself, so a model of another type leaves it
// empty, while state and visibility are still read through the general interface.
void ControllerStatusWidget::refreshProject()
{
    auto* controller = qobject_cast<ControllerPropertyModel*>(model());
    const int state = model() ? model()->value(M::RunningProjectState).toInt() : 0;
    m_project->setText(controller ? controller->projectStateText(m_productName) : QString());
    m_project->setPalette(warningPalette(state != M::SameVersion));
    m_projectSection->setVisible(model()
                                 && model()->flags(M::RunningProjectState).testFlag(AbstractPropertyModel::Visible));
    // Uploading is offered when the state is known, differs from SameVersion and an action is
    // bound. The button sits inside the project section, so it also disappears with that section.
    m_uploadProject->setVisible(m_uploadProject->defaultAction() && state != M::NoStatus && state != M::SameVersion);
}

ControllerStatusWidget::~ControllerStatusWidget() = default;

// Looks up without creating a row; fieldFor is the variant that adds one.
QLabel* ControllerStatusWidget::field(unsigned propertyId) const
{
    const auto found = m_fields.find(propertyId);
    return found == m_fields.end() ? nullptr : found->second;
}

// Read once, when fieldFor makes the row. An id not listed gets a row with an empty caption.
QString ControllerStatusWidget::captionOf(unsigned propertyId) const
{
    using M = ControllerPropertyModel;
    switch (propertyId) {
    case M::DeviceName: return tr("Device");
    case M::SerialNumber: return tr("Serial number");
    case M::ChannelCapacity: return tr("Channels");
    case M::Online: return tr("Online");
    case M::DirectlyConnected: return tr("Directly connected");
    case M::RunningThisProject: return tr("Running this project");
    case M::CloudStatus: return tr("Remote site status");
    case M::InRemoteSite: return tr("In remote site");
    case M::RemoteSiteName: return tr("Remote site");
    case M::FirmwareVersion: return tr("Firmware");
    case M::IpAddress: return tr("IP address");
    case M::RunningProjectState: return tr("Project");
    case M::RunningProjectName: return tr("Running project");
    default: return QString();
    }
}

// Formats by the value's type first, then by property id, and falls back to QVariant's own text.
// An invalid value gives an empty field.
QString ControllerStatusWidget::textOf(unsigned propertyId, const QVariant& value) const
{
    if (!value.isValid())
        return {};
    if (value.userType() == QMetaType::Bool)
        return value.toBool() ? tr("Yes") : tr("No");
    if (value.userType() == qMetaTypeId<SoftwareVersion>())
        return value.value<SoftwareVersion>().toString(true);
    if (value.userType() == qMetaTypeId<Cloud::DeviceStatus>()) {
        const auto cloud = value.value<Cloud::DeviceStatus>();
        // Membership is tested first, so the online flag counts only for a unit that is in the
        // remote site.
        if (!cloud.testFlag(Cloud::CloudDevice))
            return tr("Not in the remote site");
        return cloud.testFlag(Cloud::CloudOnline) ? tr("Online in the remote site") : tr("Offline in the remote site");
    }
    // The passed value serves only to show that a state is known; the text comes from the attached
    // model's current state.
    if (propertyId == ControllerPropertyModel::RunningProjectState) {
        auto* controller = qobject_cast<ControllerPropertyModel*>(model());
        if (!controller)
            return {};
        const QString name = controller->value(ControllerPropertyModel::DeviceName).toString();
        return controller->projectStateText(name.isEmpty() ? tr("The controller") : name);
    }
    return value.toString();
}

// Rows appear in the order in which their properties are first reported, by value or by flags.
QLabel* ControllerStatusWidget::fieldFor(unsigned propertyId)
{
    if (QLabel* existing = field(propertyId))
        return existing;
    auto* text = new QLabel(this);
    text->setObjectName(objectName() + QLatin1Char('.') + QString::number(propertyId));
    text->setWordWrap(true);
    // Plain text keeps a device or project name containing markup from being rendered as rich
    // text.
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_layout->addRow(captionOf(propertyId), text);
    m_fields.emplace(propertyId, text);
    return text;
}

// A sentence can combine several properties, such as serial number, name and online state, so one
// changed value reruns them all.
void ControllerStatusWidget::updateValue(unsigned propertyId, const QVariant& value)
{
    fieldFor(propertyId)->setText(textOf(propertyId, value));
    refreshSentences();
}

void ControllerStatusWidget::updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags)
{
    // Cleared flags come with a detached model: the row stays until the next
    // one. A model's own empty flags hide the row.
    if (flags == AbstractPropertyModel::Flags() && (!model() || model()->flags(propertyId) != flags))
        return;
    // Hides caption and field together. The sentences follow because the remote site and project
    // sections take their visibility from flags.
    m_layout->setRowVisible(fieldFor(propertyId), flags.testFlag(AbstractPropertyModel::Visible));
    refreshSentences();
}
