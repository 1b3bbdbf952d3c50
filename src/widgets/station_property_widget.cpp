/*
 * Shows and edits the placement, pairing and simulation properties of the selected stations
 * through a property model. Values and flags come in by property id through updateValue and
 * updateFlags; edits go out through setValue or offsetValue, and a refused position or check box
 * reads the model's value back. The constructor builds every editor before it sets the tab order,
 * connects signals and fills in texts, since those steps use the editors' pointers. When the model
 * is replaced, modelChanged binds the space list and the two action buttons to it and fetches the
 * values the panel needs at once.
 */
#include "widgets/station_property_widget.h"

#include "model/stations/station_model.h"
#include "model/stations/touch_enumerations.h"
#include "models/space_filter_model.h"
#include "pellin_widgets/input/length_spin_box.h"
#include "pellin_widgets/input/pellin_double_spin_box.h"
#include "pellin_widgets/input/refused_text.h"
#include "property_models/station_property_model.h"
#include "style/vesko_length_strategy.h"
#include "style/vesko_progressive_disclosure_button.h"
#include "style/vesko_style.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSize>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using P = StationPropertyModel;

// The space list answers a space's id under this role.
constexpr int SpaceIdRole = Qt::UserRole + 1;

// Column 1 takes all spare width, so the labels in column 0 stay as narrow as their text and the
// editors grow with the panel. Passing the section to the layout installs it there, and the
// section then owns it.
QGridLayout* sectionGrid(QWidget* section)
{
    auto* layout = new QGridLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setColumnStretch(1, 1);
    return layout;
}

// The gap above the second and third sections' titles.
QSpacerItem* sectionGap()
{
    return new QSpacerItem(0, 10, QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// The button is created without text or icon; both come from the default action that modelChanged
// gives it.
QToolButton* stationActionButton(const char* name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

} // namespace

// A null strategy is replaced by a VeskoLengthStrategy, so the two position boxes are built with a
// real one either way.
StationPropertyWidget::StationPropertyWidget(std::shared_ptr<Pellin::LengthStrategy> lengths, QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent)
    , m_lengths(lengths ? std::move(lengths) : std::make_shared<VeskoLengthStrategy>())
{
    setObjectName(QStringLiteral("stationProperties"));
    m_disclosure = new VeskoProgressiveDisclosureButton(this);
    m_disclosure->setObjectName(QStringLiteral("stationPropertiesDisclosure"));
    m_sections = new QWidget(this);
    m_sections->setObjectName(QStringLiteral("stationSections"));
    auto* sections = new QVBoxLayout(m_sections);
    sections->setContentsMargins(0, 0, 0, 0);
    // The three builders create the editors that the tab order, connectEditors and retranslate use
    // further down, so they have to run first.
    sections->addWidget(buildPlacement());
    sections->addWidget(buildPairing());
    sections->addWidget(buildSimulation());

    m_edit = stationActionButton("stationEditInterface", this);
    m_preview = stationActionButton("stationPreviewInterface", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_disclosure);
    layout->addWidget(m_sections);
    layout->addWidget(m_edit);
    layout->addWidget(m_preview);
    layout->addStretch(1);

    // Each call places its second widget after its first, so the pairs are given from the front of
    // the chain to its end.
    setTabOrder(m_disclosure, m_space);
    setTabOrder(m_space, m_x);
    setTabOrder(m_x, m_y);
    setTabOrder(m_y, m_pairing);
    setTabOrder(m_pairing, m_physical);
    setTabOrder(m_physical, m_orientation);

    connectEditors();
    retranslate();
    // The sections are handed to the button before the click below, so that the click has
    // something to open.
    m_disclosure->addWidget(m_sections);
    // Built collapsed; the panel starts open.
    m_disclosure->click();
}

StationPropertyWidget::~StationPropertyWidget() = default;

// A title takes the subtitle font and the default alignment; a field label is set to the right,
// next to its editor. The text stays empty until retranslate sets it.
QLabel* StationPropertyWidget::makeLabel(const char* name, QWidget* parent, bool title)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    if (title)
        label->setFont(VeskoStyle::subtitleFont());
    else
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QWidget* StationPropertyWidget::buildPlacement()
{
    auto* section = new QWidget(this);
    section->setObjectName(QStringLiteral("stationPlacementSection"));
    m_placementTitle = makeLabel("stationPlacementTitle", section, true);
    m_spaceLabel = makeLabel("stationSpaceLabel", section, false);
    m_xLabel = makeLabel("stationXLabel", section, false);
    m_yLabel = makeLabel("stationYLabel", section, false);
    m_space = new QComboBox(section);
    m_space->setObjectName(QStringLiteral("stationSpace"));
    m_space->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_x = new LengthSpinBox(m_lengths, section);
    m_x->setObjectName(QStringLiteral("stationX"));
    m_y = new LengthSpinBox(m_lengths, section);
    m_y->setObjectName(QStringLiteral("stationY"));
    for (LengthSpinBox* box : {m_x, m_y}) {
        // A mixed position steps every station by the step instead of
        // setting them all to one value.
        box->spinBox()->setOption(PellinDoubleSpinBox::ReportStepsWhenCleared);
        // A wide starting range, 0 to 10,000,000 mm (10 km), that stands until a LayoutSize value
        // arrives and updateValue narrows it to the real layout.
        box->setRange(0, 1e7);
    }
    QGridLayout* grid = sectionGrid(section);
    grid->addWidget(m_placementTitle, 0, 0, 1, 2);
    grid->addWidget(m_spaceLabel, 1, 0);
    grid->addWidget(m_space, 1, 1);
    grid->addWidget(m_xLabel, 2, 0);
    grid->addWidget(m_x, 2, 1);
    grid->addWidget(m_yLabel, 3, 0);
    grid->addWidget(m_y, 3, 1);
    return section;
}

QWidget* StationPropertyWidget::buildPairing()
{
    // The section is kept in a member, unlike the placement section, because updateValue hides it
    // as a whole when the selection is not made up of touch panels.
    m_pairingSection = new QWidget(this);
    m_pairingSection->setObjectName(QStringLiteral("stationPairingSection"));
    m_pairingTitle = makeLabel("stationPairingTitle", m_pairingSection, true);
    m_pairingLabel = makeLabel("stationMobilePairingLabel", m_pairingSection, false);
    m_pairing = new QCheckBox(m_pairingSection);
    m_pairing->setObjectName(QStringLiteral("stationMobilePairing"));
    QGridLayout* grid = sectionGrid(m_pairingSection);
    grid->addItem(sectionGap(), 0, 0, 1, 2);
    grid->addWidget(m_pairingTitle, 1, 0, 1, 2);
    grid->addWidget(m_pairingLabel, 2, 0);
    grid->addWidget(m_pairing, 2, 1, Qt::AlignLeft);
    return m_pairingSection;
}

QWidget* StationPropertyWidget::buildSimulation()
{
    m_simulationSection = new QWidget(this);
    m_simulationSection->setObjectName(QStringLiteral("stationSimulationSection"));
    m_simulationTitle = makeLabel("stationSimulationTitle", m_simulationSection, true);
    m_physicalLabel = makeLabel("stationPhysicalOrientationLabel", m_simulationSection, false);
    m_orientationLabel = makeLabel("stationOrientationLabel", m_simulationSection, false);
    m_physical = new QCheckBox(m_simulationSection);
    m_physical->setObjectName(QStringLiteral("stationPhysicalOrientation"));
    m_orientation = new QComboBox(m_simulationSection);
    m_orientation->setObjectName(QStringLiteral("stationOrientation"));
    // The rows hold the orientation as an int because updateValue and retranslate look them up by
    // int. Their texts are empty until retranslate names them.
    m_orientation->addItem(QString(), int(Touch::Orientation::Landscape));
    m_orientation->addItem(QString(), int(Touch::Orientation::Portrait));
    QGridLayout* grid = sectionGrid(m_simulationSection);
    grid->addItem(sectionGap(), 0, 0, 1, 2);
    grid->addWidget(m_simulationTitle, 1, 0, 1, 2);
    grid->addWidget(m_physicalLabel, 2, 0);
    grid->addWidget(m_physical, 2, 1, Qt::AlignLeft);
    grid->addWidget(m_orientationLabel, 3, 0);
    grid->addWidget(m_orientation, 3, 1);
    return m_simulationSection;
}

// The combo boxes listen to activated, which Qt emits only when the user picks a row, so a row set
// from the model is not written back to it.
void StationPropertyWidget::connectEditors()
{
    connect(m_space, &QComboBox::activated, this,
            [this](int index) { setValue(P::Space, m_space->itemData(index, SpaceIdRole)); });
    connect(m_x, &LengthSpinBox::valueChanged, this, [this](double mm) { writePosition(m_x, P::X, mm); });
    connect(m_y, &LengthSpinBox::valueChanged, this, [this](double mm) { writePosition(m_y, P::Y, mm); });
    // A step on a mixed position comes as an offset, not as a value: with stations at X 100 and
    // 300, a step of 10 asks for 110 and 310. Sending it through writePosition would put them all
    // at one place.
    connect(m_x, &LengthSpinBox::valueStepped, this, [this](double offset) { offsetValue(P::X, offset); });
    connect(m_y, &LengthSpinBox::valueStepped, this, [this](double offset) { offsetValue(P::Y, offset); });
    // Qt 6.4 has no checkStateChanged; a mixed box stepped on is on only when fully checked.
    connect(m_pairing, &QCheckBox::stateChanged, this, [this](int state) {
        // The box has already changed by the time this runs, so a refusal has to be undone by
        // reading the model's value back.
        if (!setValue(P::AllowMobilePairing, state == Qt::Checked))
            refreshValue(P::AllowMobilePairing);
    });
    connect(m_physical, &QCheckBox::stateChanged, this, [this](int state) {
        if (!setValue(P::UsePhysicalOrientation, state == Qt::Checked))
            refreshValue(P::UsePhysicalOrientation);
    });
    connect(m_orientation, &QComboBox::activated, this,
            [this](int index) { setValue(P::Orientation, m_orientation->itemData(index)); });
}

// Halves go away from zero: 1250.4 gives 1250 and 1250.5 gives 1251. The model is thus handed
// whole millimetres whatever fraction the box reports.
qint64 StationPropertyWidget::roundedMillimetres(double millimetres)
{
    return qint64(std::llround(millimetres));
}

void StationPropertyWidget::writePosition(LengthSpinBox* box, unsigned propertyId, double millimetres)
{
    // The typed text has to be taken before refreshValue puts the model's value in the box. If
    // 5000 is refused for a station at 3200, the message can then name both the 5000 that was
    // typed and the 3200 that stands.
    const QString typed = box->spinBox()->text();
    if (setValue(propertyId, roundedMillimetres(millimetres)))
        return;
    refreshValue(propertyId);
    // The model refuses a position that a station's space would stop short
    // of: the box shows where the stations still are, and says why.
    RefusedText::refuseTypedValue(*box->spinBox(), typed, box->spinBox()->text(),
                         tr("%1 would take the station outside its space: it stays at %2."),
                         tr("%1 would take a station outside its space: the stations stay where they are."));
}

// Any other index gives null. modelChanged uses the result without a check, so an action added to
// its loop needs a button here as well.
QToolButton* StationPropertyWidget::button(int actionIndex) const
{
    return actionIndex == P::EditInterfaceAction ? m_edit : actionIndex == P::PreviewInterfaceAction ? m_preview : nullptr;
}

// Besides single changes from the model, modelChanged calls this with an invalid value when there
// is no model, so a case must not assume that it holds the expected type.
void StationPropertyWidget::updateValue(unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    // The type is compared first because reading an enum out of an invalid value yields a default
    // one, which could pass for a real model class.
    case P::ModelClass: {
        // Pairing and simulation concern wall panels only; a mix shows neither.
        const bool wallPanels = value.metaType() == QMetaType::fromType<StationModelClass>()
                                && value.value<StationModelClass>() == StationModelClass::TouchPanel;
        m_pairingSection->setVisible(wallPanels);
        m_simulationSection->setVisible(wallPanels);
        break;
    }
    case P::Space:
        updateComboBox(m_space, value, SpaceIdRole);
        // Asks for a repaint even when the chosen row stays the same.
        m_space->update();
        break;
    case P::X: updateLengthSpinBox(m_x, value); break;
    case P::Y: updateLengthSpinBox(m_y, value); break;
    case P::LayoutSize:
        // A value that is no size leaves the ranges as they were. A layout of 12000 by 8000 limits
        // X to 0..12000 and Y to 0..8000; an unset QSize is -1 by -1, and the lower bound of 0
        // keeps the range from turning upside down.
        if (value.canConvert<QSize>()) {
            const QSize size = value.toSize();
            m_x->setRange(0, std::max(0, size.width()));
            m_y->setRange(0, std::max(0, size.height()));
        }
        break;
    case P::AllowMobilePairing: updateCheckBox(m_pairing, value); break;
    case P::UsePhysicalOrientation: updateCheckBox(m_physical, value); break;
    case P::Orientation:
        // An invalid value is passed on as invalid. Converted to the enum first, it would become a
        // default orientation and be shown as if the stations agreed on it.
        updateComboBox(m_orientation, value.isValid() ? QVariant(int(value.value<Touch::Orientation>())) : QVariant());
        break;
    default: break;
    }
}

// Space follows both flags; X, Y and the orientation are only disabled and stay in sight, while
// the pairing row is only shown or hidden. Ids without a case are ignored.
void StationPropertyWidget::updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags)
{
    const bool enabled = flags.testFlag(AbstractPropertyModel::Enabled);
    const bool visible = flags.testFlag(AbstractPropertyModel::Visible);
    switch (propertyId) {
    case P::Space:
        m_spaceLabel->setVisible(visible);
        m_space->setVisible(visible);
        m_space->setEnabled(enabled);
        break;
    case P::X: m_x->setEnabled(enabled); break;
    case P::Y: m_y->setEnabled(enabled); break;
    case P::AllowMobilePairing:
        // This works within the pairing section: the row is seen only when this flag is set and
        // updateValue has the section shown for touch panels.
        m_pairingLabel->setVisible(visible);
        m_pairing->setVisible(visible);
        break;
    case P::Orientation: m_orientation->setEnabled(enabled); break;
    default: break;
    }
}

void StationPropertyWidget::modelChanged(AbstractPropertyModel* oldModel, AbstractPropertyModel* newModel)
{
    AbstractPropertyWidget::modelChanged(oldModel, newModel);
    // The space list must be in the box before the loop below applies the Space value, because the
    // value is found by looking for its id among the rows. Setting a new list also drops the row
    // chosen before, which is why Space is applied again here.
    auto* stations = qobject_cast<StationPropertyModel*>(newModel);
    if (stations)
        m_space->setModel(&stations->spaceFilterModel());
    // Neither is among the ids the model lists, but both arrive as changes.
    for (unsigned id : {unsigned(P::ModelClass), unsigned(P::LayoutSize), unsigned(P::Space)})
        updateValue(id, newModel ? newModel->value(id) : QVariant());
    // With no model, or no action under an index, the button is hidden rather than left without a
    // function.
    for (int index : {int(P::EditInterfaceAction), int(P::PreviewInterfaceAction)}) {
        QAction* action = newModel ? newModel->action(index) : nullptr;
        QToolButton* shown = button(index);
        if (action)
            shown->setDefaultAction(action);
        // The button follows its action's visibility.
        shown->setVisible(action && action->isVisible());
        // The button is the connection's context and the action its sender, so Qt ends the
        // connection when either is destroyed and the lambda never runs with a dead pointer.
        if (action)
            connect(action, &QAction::changed, shown, [shown, action] { shown->setVisible(action->isVisible()); });
    }
}

// Also called once by the constructor, as the labels and orientation rows are created without
// text. The two action buttons are absent because their texts belong to their actions.
void StationPropertyWidget::retranslate()
{
    m_placementTitle->setText(tr("Placement"));
    m_pairingTitle->setText(tr("Pairing"));
    m_simulationTitle->setText(tr("Simulation"));
    m_spaceLabel->setText(tr("Space"));
    m_xLabel->setText(tr("X"));
    m_yLabel->setText(tr("Y"));
    m_pairingLabel->setText(tr("Allow mobile pairing"));
    m_physicalLabel->setText(tr("Use physical orientation"));
    m_orientationLabel->setText(tr("Orientation"));
    // The row is found by its stored orientation, not its position, so a change in the order of
    // the rows cannot swap the names.
    m_orientation->setItemText(m_orientation->findData(int(Touch::Orientation::Landscape)), tr("Landscape"));
    m_orientation->setItemText(m_orientation->findData(int(Touch::Orientation::Portrait)), tr("Portrait"));
    m_disclosure->setText(tr("Properties"));
}
