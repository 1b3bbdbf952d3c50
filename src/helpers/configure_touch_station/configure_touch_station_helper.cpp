#include "helpers/configure_touch_station/configure_touch_station_helper.h"

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_services.h"
#include "archive/typed_access.h"
#include "commands/create_station_command.h"
#include "helpers/helper_page.h"
#include "helpers/helper_undo_manager.h"
#include "model/stations/touch_station.h"
#include "property_models/touch_station_property_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include <memory>

namespace {

Pellin::Bitvector oneStation(std::uint32_t stationId)
{
    Pellin::Bitvector set(std::size_t(stationId) + 1);
    set.set(stationId);
    return set;
}

} // namespace

ConfigureTouchStationHelper::ConfigureTouchStationHelper(const Pellin::Bitvector& stations, VeskoServices& services,
                                                         QWidget* parent)
    : HelperWidget(std::make_unique<HelperUndoManager>(services.undoFramework()), parent)
    , m_services(services)
    , m_stations(stations)
{
    m_model = new TouchStationPropertyModel(stations, services, this);
    buildPage();
    showModelValues();
}

ConfigureTouchStationHelper::ConfigureTouchStationHelper(const QUuid& modelKey, const SpaceLocation& location,
                                                         VeskoServices& services,
                                                         const StationCreationContext& creation, QWidget* parent)
    : HelperWidget(std::make_unique<HelperUndoManager>(services.undoFramework()), parent)
    , m_services(services)
    , m_creation(creation)
    , m_modelKey(modelKey)
    , m_location(location)
{
    buildPage();
    showModelValues();
}

ConfigureTouchStationHelper::~ConfigureTouchStationHelper() = default;

void ConfigureTouchStationHelper::buildPage()
{
    setObjectName(QStringLiteral("configureTouchStationHelper"));
    setWindowTitle(m_modelKey.isNull() ? tr("Edit interface") : tr("New device"));
    setTitle(windowTitle());
    auto* page = new HelperPage(*this);
    page->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
    auto* form = new QFormLayout(page);
    m_wake = new QCheckBox(tr("Wake on proximity"), page);
    m_wake->setObjectName(QStringLiteral("wakeOnProximity"));
    form->addRow(m_wake);
    m_required = new QCheckBox(tr("Require an access code"), page);
    m_required->setObjectName(QStringLiteral("accessCodeRequired"));
    form->addRow(m_required);
    m_code = new QLineEdit(page);
    m_code->setObjectName(QStringLiteral("accessCode"));
    m_code->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("([0-9]{4,8})")), m_code));
    form->addRow(tr("Access code"), m_code);
    connect(m_required, &QCheckBox::toggled, m_code, &QLineEdit::setEnabled);
    m_shortcut = new QCheckBox(tr("Show the settings shortcut"), page);
    m_shortcut->setObjectName(QStringLiteral("settingsShortcut"));
    form->addRow(m_shortcut);
    m_skin = new QSpinBox(page);
    m_skin->setObjectName(QStringLiteral("defaultSkin"));
    m_skin->setRange(0, 255);
    form->addRow(tr("Default skin"), m_skin);
    m_displayMode = new QComboBox(page);
    m_displayMode->setObjectName(QStringLiteral("tagSetDisplayMode"));
    m_displayMode->addItem(tr("Pop-over"), int(Touch::TagSetDisplayMode::Popover));
    m_displayMode->addItem(tr("Pages"), int(Touch::TagSetDisplayMode::Paginated));
    form->addRow(tr("Tag sets"), m_displayMode);
    page->setFinishHandler([this] { return finish(); });
    addPage(SettingsPage, page);
    goToPage(SettingsPage);
}

void ConfigureTouchStationHelper::showModelValues()
{
    // A new device starts from a new station's settings.
    const TouchStation fresh;
    auto shown = [this](unsigned id, const QVariant& fallback) {
        const QVariant value = m_model ? m_model->value(id) : QVariant();
        return value.isValid() ? value : fallback;
    };
    using Model = TouchStationPropertyModel;
    m_wake->setChecked(shown(Model::WakeOnProximity, fresh.getWakeOnProximityDetection()).toBool());
    const bool required = shown(Model::AccessCodeRequired, fresh.getAccessCodeRequired()).toBool();
    m_required->setChecked(required);
    m_code->setEnabled(required);
    m_code->setText(shown(Model::AccessCode, m_model ? QString() : fresh.getAccessCode()).toString());
    m_shortcut->setChecked(shown(Model::SettingsShortcutVisible, fresh.isSettingsShortcutVisible()).toBool());
    const QVariant skin = m_model ? m_model->value(Model::DefaultSkin) : QVariant();
    m_skin->setValue(skin.isValid() ? skin.toInt() : 0);
    const QVariant mode = shown(Model::TagSetDisplayMode, QVariant::fromValue(fresh.getTagSetDisplayMode()));
    m_displayMode->setCurrentIndex(m_displayMode->findData(int(mode.value<Touch::TagSetDisplayMode>())));
}

bool ConfigureTouchStationHelper::start()
{
    return m_modelKey.isNull() ? m_model && m_model->stations().any() : true;
}

bool ConfigureTouchStationHelper::stagePage()
{
    using Model = TouchStationPropertyModel;
    const QString code = m_code->text();
    // A field left as the stations differ stages nothing; a new code must be whole.
    if (!code.isEmpty() && !Model::isValidAccessCode(code))
        return false;
    if (!code.isEmpty())
        m_model->setValue(Model::AccessCode, code);
    m_model->setValue(Model::WakeOnProximity, m_wake->isChecked());
    // After the code: requiring one is refused while the code is not whole.
    m_model->setValue(Model::AccessCodeRequired, m_required->isChecked());
    m_model->setValue(Model::SettingsShortcutVisible, m_shortcut->isChecked());
    m_model->setValue(Model::DefaultSkin, m_skin->value());
    m_model->setValue(Model::TagSetDisplayMode, m_displayMode->currentData());
    return true;
}

bool ConfigureTouchStationHelper::finish()
{
    const bool required = m_required->isChecked();
    if (required && !TouchStationPropertyModel::isValidAccessCode(m_code->text())) {
        showMessageAsync(tr("Access code"), tr("Enter an access code of 4 to 8 digits."), tr("OK"));
        return false;
    }
    if (!m_modelKey.isNull() && m_created < 0) {
        auto command = std::make_unique<CreateStationCommand>(m_modelKey, m_location, m_services.commandServices(),
                                                              m_creation);
        CreateStationCommand* creating = command.get();
        if (!m_services.undoFramework().push(command) || creating->stationId() == 0xFFFFFFFFu) {
            showMessageAsync(tr("New device"), tr("Error creating new device"), tr("OK"));
            return false;
        }
        m_created = creating->stationId();
        m_model = new TouchStationPropertyModel(oneStation(creating->stationId()), m_services, this);
    }
    if (!m_model || !stagePage())
        return false;
    m_model->commit();
    return true;
}
