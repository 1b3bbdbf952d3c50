/*
 * Stacks the sections of a controller's status page in one column and fills them from a property
 * model. Changes arrive by property: updateValue() and updateFlags() pick the refresh function
 * that a property bears on, and this reads again from the model the values its sentence needs.
 * retranslate() and modelChanged() run the same functions in full, so each must also work with no
 * model. The buttons remember an action id and get the model's action in modelChanged(). Values
 * decide the words, while a section is shown or hidden by flags or by values, depending on the
 * section.
 */
#include "widgets/controller_property_widget.h"

#include "appengine/services/application_identity.h"
#include "cloud/cloud_device_status.h"
#include "pellin_core/software_version.h"
#include "pellin_widgets/pellin_tool_button.h"
#include "property_models/controller_property_model.h"
#include "style/line_widget.h"
#include "style/vesko_style.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <tuple>

namespace {

using M = ControllerPropertyModel;

// A warning's palette: the style's Negative colour; the default otherwise.
QPalette warningPalette(bool negative)
{
    // A default palette sets no colour of its own, so giving it to a label takes an earlier
    // warning colour away again.
    QPalette palette;
    if (!negative)
        return palette;
    // Stands in when the application's style is another one or has no valid ErrorText colour.
    QColor colour(0xd6, 0x2e, 0x2e);
    if (const auto* style = qobject_cast<const VeskoStyle*>(QApplication::style());
        style && style->colour(VeskoStyle::ErrorText).isValid())
        colour = style->colour(VeskoStyle::ErrorText);
    // All three groups are set, so the warning keeps its colour in an inactive window and on a
    // disabled label.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::WindowText, colour);
    return palette;
}

bool isShown(AbstractPropertyModel::Flags flags)
{
    return flags.testFlag(AbstractPropertyModel::Visible);
}

// A unit that reports no patch capacity reads 0: shown as a capacity of
// none, it would say the unit can play nothing.
QString capacityText(const QVariant& value)
{
    // No value gives an empty text and 0 gives "Not reported"; 4096 reads "4096", without a group
    // separator in any locale.
    if (!value.isValid())
        return QString();
    const unsigned channels = value.toUInt();
    if (channels == 0)
        return QCoreApplication::translate("ControllerPropertyWidget", "Not reported");
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(channels);
}

} // namespace

ControllerPropertyWidget::ControllerPropertyWidget(AbstractPropertyModel* model, QWidget* parent)
    : PropertiesView<TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>>(parent)
    , m_productName(VeskoIdentity::controllerName)
{
    setObjectName(QStringLiteral("controllerStatus"));
    // Made before the sections, since addSection() appends to it: the order of the calls below is
    // the order on the page.
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);

    QWidget* status = addSection("statusSection");
    m_status = addSentence(status, "status");
    m_connection = addSentence(status, "connection");
    m_security = addSentence(status, "security");
    // Set once and not changed later: this label is shown only with a text, and any text here is a
    // warning.
    m_security->setPalette(warningPalette(true));
    m_change = addButton(status, M::ChangeControllerAction, "change");
    m_remoteSiteSection = addSection("remoteSiteSection");
    m_remoteSite = addSentence(m_remoteSiteSection, "remoteSite");
    m_addToRemoteSite = addButton(m_remoteSiteSection, M::AddToRemoteSiteAction, "addToRemoteSite");
    m_firmwareSection = addSection("firmwareSection");
    m_firmware = addSentence(m_firmwareSection, "firmware");
    m_firmware->setPalette(warningPalette(true));
    m_explanation = new QLabel(m_firmwareSection);
    m_explanation->setWordWrap(true);
    m_explanation->setAlignment(Qt::AlignCenter);
    m_firmwareSection->layout()->addWidget(m_explanation);
    m_reloadFirmware = addButton(m_firmwareSection, M::ReloadFirmwareAction, "reloadFirmware");
    m_projectSection = addSection("projectSection");
    m_project = addSentence(m_projectSection, "project");
    m_uploadProject = addButton(m_projectSection, M::UploadProjectAction, "uploadProject");
    m_overridesSection = addSection("overridesSection");
    m_overrides = addSentence(m_overridesSection, "overrides");
    m_downloadOverrides = addButton(m_overridesSection, M::DownloadAndApplyAction, "downloadOverrides");
    for (QWidget* section : {status, m_remoteSiteSection, m_firmwareSection, m_projectSection, m_overridesSection})
        addSeparator(section);
    buildDetails();
    QWidget* inputs = addSection("inputsSection");
    m_inputs = addButton(inputs, M::ConfigureInputsAction, "inputs");
    addSeparator(inputs);
    // Must stay the last item: addTrailingSection() inserts just before it.
    m_column->addStretch(1);

    for (QToolButton* button : {m_reloadFirmware, m_uploadProject, m_downloadOverrides})
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Each call starts from the button the last one placed, so the five form one chain; in another
    // order the links could come apart.
    setTabOrder(m_change, m_addToRemoteSite);
    setTabOrder(m_addToRemoteSite, m_reloadFirmware);
    setTabOrder(m_reloadFirmware, m_uploadProject);
    setTabOrder(m_uploadProject, m_downloadOverrides);
    // Hidden until the model speaks for them: updateFlags() shows the remote site and project
    // sections, updateValue() the overrides and refreshFirmware() the firmware.
    for (QWidget* section : {m_remoteSiteSection, m_firmwareSection, m_projectSection, m_overridesSection})
        section->setVisible(false);

    // Writes into the labels of several sections, so it comes after they are built; with no model
    // yet it gives the sentences for an unassigned unit.
    retranslate();
    setModel(model);
    if (model)
        addToolBarActions();
}

void ControllerPropertyWidget::modelChanged(AbstractPropertyModel* oldModel, AbstractPropertyModel* newModel)
{
    AbstractPropertyWidget::modelChanged(oldModel, newModel);
    // The sentences read several properties, a model need not list them all.
    refreshStatus();
    refreshRemoteSite();
    refreshFirmware();
    refreshProject();
    if (!newModel)
        return;
    for (QToolButton* button :
         {m_change, m_addToRemoteSite, m_reloadFirmware, m_uploadProject, m_downloadOverrides, m_inputs})
        if (QAction* action = newModel->action(button->property("actionId").toInt()))
            button->setDefaultAction(action);
}

ControllerPropertyWidget::~ControllerPropertyWidget() = default;

QWidget* ControllerPropertyWidget::addSection(const char* name)
{
    auto* section = new QWidget(this);
    section->setObjectName(QStringLiteral("controllerStatus.") + QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    m_column->addWidget(section);
    return section;
}

QLabel* ControllerPropertyWidget::addSentence(QWidget* section, const char* name)
{
    auto* label = new QLabel(section);
    label->setObjectName(QStringLiteral("controllerStatus.") + QString::fromLatin1(name));
    label->setFont(VeskoStyle::subtitleFont());
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    // The section must come from addSection(), which gives it the layout used here.
    section->layout()->addWidget(label);
    return label;
}

QToolButton* ControllerPropertyWidget::addButton(QWidget* section, int actionId, const char* name)
{
    // In a row of its own, so that a section may hide the button whatever
    // its action says (the button itself follows the action's visibility).
    auto* row = new QWidget(section);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new PellinToolButton(row);
    button->setObjectName(QStringLiteral("controllerStatus.") + QString::fromLatin1(name));
    // Kept on the button for modelChanged(), which looks up the new model's action by it.
    button->setProperty("actionId", actionId);
    button->setAutoRaise(true);
    layout->addWidget(button, 0, Qt::AlignHCenter);
    section->layout()->addWidget(row);
    return button;
}

void ControllerPropertyWidget::addSeparator(QWidget* section)
{
    section->layout()->addWidget(new LineWidget(Qt::Horizontal, section));
}

void ControllerPropertyWidget::buildDetails()
{
    m_detailsSection = addSection("detailsSection");
    auto* grid = new QWidget(m_detailsSection);
    m_details = new QGridLayout(grid);
    m_details->setContentsMargins(0, 0, 0, 0);
    m_details->setColumnStretch(1, 1);
    m_detailsSection->layout()->addWidget(grid);
    // addDetail() reads m_details and its parent widget, so the grid must be there first. The row
    // numbers leave row 3 to the line.
    std::tie(m_capacityCaption, m_capacity) = addDetail(0, M::ChannelCapacity);
    std::tie(m_firmwareCaption, m_firmwareValue) = addDetail(1, M::FirmwareVersion);
    std::tie(m_addressCaption, m_address) = addDetail(2, M::IpAddress);
    m_details->addWidget(new LineWidget(Qt::Horizontal, grid), 3, 0, 1, 2);
    m_detailsSection->setVisible(false);
}

std::pair<QLabel*, QLabel*> ControllerPropertyWidget::addDetail(int row, unsigned propertyId)
{
    QWidget* grid = m_details->parentWidget();
    auto* caption = new QLabel(grid);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* value = new QLabel(grid);
    value->setObjectName(QStringLiteral("controllerStatus.") + QString::number(propertyId));
    // Device values are shown as they are, so one that looks like markup is not taken for rich
    // text.
    value->setTextFormat(Qt::PlainText);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    caption->setBuddy(value);
    // Hidden until the model shows the row.
    caption->setVisible(false);
    value->setVisible(false);
    m_details->addWidget(caption, row, 0);
    m_details->addWidget(value, row, 1);
    return {caption, value};
}

void ControllerPropertyWidget::addToolBarActions()
{
    // Needs a model: the constructor calls this only when it has one. Ids without an action are
    // passed over.
    const auto add = [this](int id, bool secondary) {
        if (QAction* action = model()->action(id))
            addAction(action, secondary);
    };
    for (int id : {M::BeaconAction, M::UploadProjectAction, M::ReloadFirmwareAction, M::ConfigureControllerAction,
                   M::ViewLogAction, M::ViewWebInterfaceAction})
        add(id, false);
    for (int id : {M::ConfigureRemoteSiteAction, M::LogInAction, M::AuthenticationMenuAction})
        add(id, true);
}

void ControllerPropertyWidget::setProductName(const QString& name)
{
    m_productName = name;
    // The name is written into several sentences, so all are made again.
    retranslate();
}

void ControllerPropertyWidget::addTrailingSection(QWidget* section)
{
    section->setParent(this);
    // Above the closing stretch.
    m_column->insertWidget(m_column->count() - 1, section);
}

bool ControllerPropertyWidget::isMatchingFirmware(const SoftwareVersion& version)
{
    // Compared as byte forms, against the version of the running program: nothing short of an
    // equal form counts as matching.
    return version.toByteArray() == SoftwareVersion::program().toByteArray();
}

// Null for a property without a row; refreshDetail() does not test for it and is therefore called
// for the three listed ids only.
QLabel* ControllerPropertyWidget::field(unsigned propertyId) const
{
    switch (propertyId) {
    case M::ChannelCapacity: return m_capacity;
    case M::FirmwareVersion: return m_firmwareValue;
    case M::IpAddress: return m_address;
    default: return nullptr;
    }
}

QLabel* ControllerPropertyWidget::caption(unsigned propertyId) const
{
    switch (propertyId) {
    case M::ChannelCapacity: return m_capacityCaption;
    case M::FirmwareVersion: return m_firmwareCaption;
    case M::IpAddress: return m_addressCaption;
    default: return nullptr;
    }
}

QString ControllerPropertyWidget::value(unsigned propertyId) const
{
    // An empty string stands for no model as well as for an empty value, so callers need one test
    // only.
    return model() ? model()->value(propertyId).toString() : QString();
}

void ControllerPropertyWidget::retranslate()
{
    refreshStatus();
    refreshRemoteSite();
    refreshFirmware();
    refreshProject();
    m_explanation->setText(tr("Most functions require a matching firmware version."));
    m_overrides->setText(tr("%1 has overrides that can be applied to this project.").arg(m_productName));
    m_capacityCaption->setText(tr("Capacity"));
    m_firmwareCaption->setText(tr("Firmware"));
    m_addressCaption->setText(tr("IP address"));
}

void ControllerPropertyWidget::refreshStatus()
{
    const QVariant online = model() ? model()->value(M::Online) : QVariant();
    // The serial number tells whether a unit is assigned. With one, a unit named "Hall" and Online
    // true gives "Hall is online."; without a name the product name takes its place, and an Online
    // value that is missing reads as offline.
    if (value(M::SerialNumber).isEmpty()) {
        m_status->setText(tr("No %1 is assigned to the project.").arg(m_productName));
    } else {
        QString name = value(M::DeviceName);
        if (name.isEmpty())
            name = m_productName;
        m_status->setText(online.toBool() ? tr("%1 is online.").arg(name) : tr("%1 is offline.").arg(name));
    }
    // Connected, connecting and lost read apart in words and mark.
    const QString connection = value(M::Connection);
    m_connection->setText(connection);
    m_connection->setVisible(!connection.isEmpty());
    // Anyone on the network may use a unit without accounts: said, not hidden.
    const QString security = value(M::Security);
    m_security->setText(security);
    m_security->setVisible(!security.isEmpty());
    // Normal only when Online is true; a missing value, as with no model, is marked as a warning
    // too.
    m_status->setPalette(warningPalette(!online.isValid() || !online.toBool()));
}

void ControllerPropertyWidget::refreshRemoteSite()
{
    const auto cloud = model() ? model()->value(M::CloudStatus).value<Cloud::DeviceStatus>() : Cloud::DeviceStatus();
    // The first match wins, so the order matters: this project's own site comes before membership
    // of some site, and a link that is still coming up is looked at only for a unit not known to a
    // site. The Enabled flag of InRemoteSite chooses between the two wordings in the middle, which
    // is why updateFlags() refreshes this sentence as well.
    if (model() && model()->value(M::InRemoteSite).toBool())
        m_remoteSite->setText(tr("%1 is connected to %2.").arg(m_productName, value(M::RemoteSiteName)));
    else if (cloud.testFlag(Cloud::CloudDevice))
        // Known to a site: this project's site has an id, so the unit's is another.
        m_remoteSite->setText(model()->flags(M::InRemoteSite).testFlag(AbstractPropertyModel::Enabled)
                                  ? tr("%1 is connected to a different Site.").arg(m_productName)
                                  : tr("%1 is connected to a Remote Site.").arg(m_productName));
    else if (cloud.testFlag(Cloud::CloudLinkReported) && !cloud.testFlag(Cloud::CloudLinkUp))
        m_remoteSite->setText(tr("%1 is connecting to a Remote Site...").arg(m_productName));
    else
        m_remoteSite->setText(tr("%1 is not connected to a Site.").arg(m_productName));
}

void ControllerPropertyWidget::refreshFirmware()
{
    const QVariant version = model() ? model()->value(M::FirmwareVersion) : QVariant();
    // Covers both no model and no known version, so past this point model() is not null.
    if (!version.isValid()) {
        m_firmwareValue->clear();
        m_firmware->clear();
        m_firmwareSection->setVisible(false);
        return;
    }
    const auto firmware = version.value<SoftwareVersion>();
    const bool matching = isMatchingFirmware(firmware);
    // The row in the details shows the version whether it matches or not; only the sentence and
    // its section depend on the match.
    m_firmwareValue->setText(firmware.toString(true));
    if (matching)
        m_firmware->clear();
    else
        m_firmware->setText(
            tr("%1 is running a different firmware version (%2)").arg(m_productName, firmware.toString(true)));
    // A unit reached only through the remote site cannot be reloaded from here.
    m_firmwareSection->setVisible(model()->value(M::DirectlyConnected).toBool() && !matching);
}

void ControllerPropertyWidget::refreshProject()
{
    auto* controller = qobject_cast<ControllerPropertyModel*>(model());
    const int state = model() ? model()->value(M::RunningProjectState).toInt() : M::NoStatus;
    // The sentence comes from the controller model itself; a model of another class leaves it
    // empty.
    m_project->setText(controller ? controller->projectStateText(m_productName) : QString());
    m_project->setPalette(warningPalette(state != M::SameVersion));
    // Hides the row made by addButton(), not the button, whose own visibility follows its action.
    m_uploadProject->parentWidget()->setVisible(state != M::NoStatus && state != M::SameVersion);
}

void ControllerPropertyWidget::refreshDetail(unsigned propertyId, AbstractPropertyModel::Flags flags)
{
    caption(propertyId)->setVisible(isShown(flags));
    field(propertyId)->setVisible(isShown(flags));
    bool any = false;
    // isHidden() tells a widget's own setting. isVisible() would be false for each row while the
    // section is hidden, so the section could never be shown again. With the address shown and the
    // other two hidden, any becomes true.
    for (unsigned id : {M::ChannelCapacity, M::FirmwareVersion, M::IpAddress})
        any = any || !field(id)->isHidden();
    m_detailsSection->setVisible(any);
}

// The value passed in is used directly where one property fills one widget; sentences made from
// several properties are read again from the model, so the passed value is not needed there.
void ControllerPropertyWidget::updateValue(unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    case M::DeviceName:
    case M::SerialNumber:
    case M::Online:
    case M::Connection:
    case M::Security: refreshStatus(); break;
    case M::ChannelCapacity: m_capacity->setText(capacityText(value)); break;
    // Whether the unit is reached directly decides whether it can be reloaded.
    case M::DirectlyConnected:
    case M::FirmwareVersion: refreshFirmware(); break;
    case M::HoldsOverrides: m_overridesSection->setVisible(value.toBool()); break;
    case M::CloudStatus:
    case M::InRemoteSite:
    case M::RemoteSiteName: refreshRemoteSite(); break;
    case M::IpAddress: m_address->setText(value.toString()); break;
    case M::RunningProjectState:
    case M::RunningProjectName: refreshProject(); break;
    default: break;
    }
}

// Flags decide what is shown: a detail row, the remote site section or the project section. For
// InRemoteSite they decide the wording instead.
void ControllerPropertyWidget::updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags)
{
    switch (propertyId) {
    case M::ChannelCapacity:
    case M::FirmwareVersion:
    case M::IpAddress: refreshDetail(propertyId, flags); break;
    case M::CloudStatus: m_remoteSiteSection->setVisible(isShown(flags)); break;
    case M::InRemoteSite: refreshRemoteSite(); break;
    case M::RunningProjectState: m_projectSection->setVisible(isShown(flags)); break;
    default: break;
    }
}
