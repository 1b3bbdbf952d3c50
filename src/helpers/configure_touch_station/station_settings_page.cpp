/*
 * Keeps the settings switches and the property model in step. A toggled switch writes its
 * property, and the model's valueChanged returns through onModelValue, which updates the matching
 * switch. The access code takes another path: its widget is linked to the model directly, and the
 * page only asks it for validity and pending input. The model's class decides whether the two
 * settings containers show.
 */
#include "helpers/configure_touch_station/station_settings_page.h"

#include "helpers/configure_touch_station/select_default_page_widget.h"
#include "helpers/configure_touch_station/touch_station_access_code_widget.h"
#include "helpers/helper_widget.h"
#include "property_models/touch_station_property_model.h"
#include "style/information_popup_button.h"
#include "style/switch_control.h"
#include "style/vesko_title_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using Model = TouchStationPropertyModel;

// The model is held by reference and has to outlive the page. Both containers are null until the
// build calls below set them, and showClassSettings and isComplete rely on them.
StationSettingsPage::StationSettingsPage(HelperWidget& helper, TouchStationPropertyModel& model,
                                         PageModelCoordinator& pages, const FixturePageModel* objects)
    : HelperPage(helper)
    , m_model(model)
    , m_title(new VeskoTitleLabel(this))
    , m_accessCode(new TouchStationAccessCodeWidget(this))
    , m_question(new QLabel(this))
    , m_information(new InformationPopupButton(this))
    , m_shortcut(new SwitchControl(this))
    , m_wakeQuestion(new QLabel(this))
    , m_wake(new SwitchControl(this))
    , m_defaultPage(new SelectDefaultPageWidget(pages, objects, this))
{
    setObjectName(QStringLiteral("stationSettingsPage"));
    m_shortcut->setObjectName(QStringLiteral("settingsShortcut"));
    m_wake->setObjectName(QStringLiteral("wakeOnProximity"));
    // A button that is not checkable ignores setChecked and never emits toggled, so this precedes
    // the connections and the first values.
    for (SwitchControl* control : {m_shortcut, m_wake})
        control->setCheckable(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(buildAccessContainer());
    layout->addWidget(buildShortcutContainer());
    layout->addWidget(m_defaultPage);
    layout->addStretch(1);

    m_accessCode->setModel(&m_model);
    connect(m_accessCode, &TouchStationAccessCodeWidget::accessCodeEdited, this, &HelperPage::validityChanged);
    connect(&m_model, &AbstractPropertyModel::valueChanged, this, &StationSettingsPage::onModelValue);
    connect(m_shortcut, &QAbstractButton::toggled, this,
            [this](bool checked) { m_model.setValue(Model::SettingsShortcutVisible, checked); });
    connect(m_wake, &QAbstractButton::toggled, this,
            [this](bool checked) { m_model.setValue(Model::WakeOnProximity, checked); });
    // valueChanged reports later changes, so what the model already holds is applied by hand here
    // and in the loop.
    showClassSettings();
    for (const unsigned id : {Model::SettingsShortcutVisible, Model::WakeOnProximity})
        onModelValue(id, m_model.value(id));
    retranslate();
}

StationSettingsPage::~StationSettingsPage() = default;

// Adding the code widget to this layout moves it from the page into the container, so it hides
// with the container.
QWidget* StationSettingsPage::buildAccessContainer()
{
    m_accessContainer = new QWidget(this);
    auto* layout = new QVBoxLayout(m_accessContainer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_accessCode);
    layout->addItem(createSpacer());
    return m_accessContainer;
}

QWidget* StationSettingsPage::buildShortcutContainer()
{
    m_shortcutContainer = new QWidget(this);
    auto* layout = new QVBoxLayout(m_shortcutContainer);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(m_question);
    row->addWidget(m_information);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addWidget(m_shortcut, 0, Qt::AlignLeft);
    layout->addItem(createSpacer());
    layout->addWidget(m_wakeQuestion);
    layout->addWidget(m_wake, 0, Qt::AlignLeft);
    layout->addItem(createSpacer());
    return m_shortcutContainer;
}

void StationSettingsPage::showClassSettings()
{
    const bool touchPanel = m_model.isTouchPanelClass();
    m_accessContainer->setVisible(touchPanel);
    m_shortcutContainer->setVisible(touchPanel);
}

// Other ids are ignored. For the class the passed value is not read; showClassSettings asks the
// model instead.
void StationSettingsPage::onModelValue(unsigned id, const QVariant& value)
{
    if (id == Model::ModelClass)
        showClassSettings();
    else if (id == Model::SettingsShortcutVisible)
        AbstractPropertyWidget::updateCheckableButton(m_shortcut, value);
    else if (id == Model::WakeOnProximity)
        AbstractPropertyWidget::updateCheckableButton(m_wake, value);
}

// isHidden is asked rather than isVisible, which is also false while the page itself is off screen
// and would let a missing code pass. isValid shows or hides the error text too, so this const
// query can change the screen.
bool StationSettingsPage::isComplete() const
{
    // A hidden section asks for nothing.
    return m_accessContainer->isHidden() || m_accessCode->isValid();
}

void StationSettingsPage::onActivated()
{
    m_defaultPage->refresh();
}

// An unfinished code is dropped by writeCode: with 3 digits typed, the model stays as it was.
void StationSettingsPage::writePending()
{
    m_accessCode->writeCode();
}

// The accessible names are copied from the question labels, so the labels must get their new text
// first.
void StationSettingsPage::retranslate()
{
    m_title->setText(tr("Choose your device's settings"));
    m_question->setText(tr("Do you want the settings shortcut visible?"));
    m_information->setInformation(
        tr("The Settings shortcut enables easy user access to adjust a connected device's pairing setting and other "
           "important configuration options such as network and display."));
    m_wakeQuestion->setText(tr("Wake the screen when someone approaches?"));
    // The switches stand right of their questions, which name them.
    m_shortcut->setAccessibleName(m_question->text());
    m_wake->setAccessibleName(m_wakeQuestion->text());
}
