#include "widgets/station_property_widget.h"

#include "model/stations/touch_enumerations.h"
#include "widgets/form_row.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QToolButton>

#include <limits>

namespace {

// Property ids of the station model.
enum StationProperty : unsigned {
    X = 3,
    Y = 4,
    AllowMobilePairing = 6,
    Orientation = 7,
    UsePhysicalOrientation = 8,
};

QDoubleSpinBox* stationCoordinateBox(const char* name, QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setDecimals(0);
    box->setRange(-1e7, 1e7);
    box->setKeyboardTracking(false);
    return box;
}

QToolButton* stationActionButton(const char* name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

} // namespace

StationPropertyWidget::StationPropertyWidget(QWidget* parent)
    : AbstractPropertyWidget(parent)
{
    setObjectName(QStringLiteral("stationProperties"));
    m_form = new QFormLayout(this);
    m_form->setContentsMargins(0, 0, 0, 0);
    m_x = stationCoordinateBox("stationX", this);
    connect(m_x, &QDoubleSpinBox::valueChanged, this, [this](double x) {
        setValue(X, x);
        refreshValue(X);
    });
    m_form->addRow(tr("X"), m_x);
    m_y = stationCoordinateBox("stationY", this);
    connect(m_y, &QDoubleSpinBox::valueChanged, this, [this](double y) {
        setValue(Y, y);
        refreshValue(Y);
    });
    m_form->addRow(tr("Y"), m_y);
    m_pairing = new QCheckBox(tr("Allow mobile pairing"), this);
    m_pairing->setObjectName(QStringLiteral("stationMobilePairing"));
    // Qt 6.4 has no checkStateChanged; a mixed box stepped on is on only when fully checked.
    connect(m_pairing, &QCheckBox::stateChanged, this, [this](int state) {
        setValue(AllowMobilePairing, state == Qt::Checked);
        refreshValue(AllowMobilePairing);
    });
    m_form->addRow(m_pairing);
    m_orientation = new QComboBox(this);
    m_orientation->setObjectName(QStringLiteral("stationOrientation"));
    m_orientation->addItem(QCoreApplication::translate("Touch", "Landscape"), int(Touch::Orientation::Landscape));
    m_orientation->addItem(QCoreApplication::translate("Touch", "Portrait"), int(Touch::Orientation::Portrait));
    connect(m_orientation, &QComboBox::activated, this, [this](int index) {
        setValue(Orientation, m_orientation->itemData(index));
        refreshValue(Orientation);
    });
    m_form->addRow(tr("Simulation orientation"), m_orientation);
    m_physical = new QCheckBox(tr("Use physical orientation"), this);
    m_physical->setObjectName(QStringLiteral("stationPhysicalOrientation"));
    // Qt 6.4 has no checkStateChanged; a mixed box stepped on is on only when fully checked.
    connect(m_physical, &QCheckBox::stateChanged, this, [this](int state) {
        setValue(UsePhysicalOrientation, state == Qt::Checked);
        refreshValue(UsePhysicalOrientation);
    });
    m_form->addRow(m_physical);
    m_edit = stationActionButton("stationEditInterface", this);
    m_preview = stationActionButton("stationPreviewInterface", this);
    m_form->addRow(m_edit);
    m_form->addRow(m_preview);
}

StationPropertyWidget::~StationPropertyWidget() = default;

QToolButton* StationPropertyWidget::button(int actionIndex) const
{
    return actionIndex == 0 ? m_edit : actionIndex == 1 ? m_preview : nullptr;
}

QWidget* StationPropertyWidget::editor(unsigned propertyId) const
{
    switch (propertyId) {
    case X: return m_x;
    case Y: return m_y;
    case AllowMobilePairing: return m_pairing;
    case Orientation: return m_orientation;
    case UsePhysicalOrientation: return m_physical;
    default: return nullptr;
    }
}

void StationPropertyWidget::updateValue(unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    case X: updateDoubleSpinBox(m_x, value); break;
    case Y: updateDoubleSpinBox(m_y, value); break;
    case AllowMobilePairing: updateCheckBox(m_pairing, value); break;
    case Orientation: {
        const QSignalBlocker blocker(m_orientation);
        m_orientation->setCurrentIndex(
            value.isValid() ? m_orientation->findData(int(value.value<Touch::Orientation>())) : -1);
        break;
    }
    case UsePhysicalOrientation: updateCheckBox(m_physical, value); break;
    default: break;
    }
}

void StationPropertyWidget::updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags)
{
    QWidget* field = editor(propertyId);
    if (!field)
        return;
    field->setEnabled(flags.testFlag(AbstractPropertyModel::Enabled));
    showFormRow(m_form, field, flags.testFlag(AbstractPropertyModel::Visible));
}

void StationPropertyWidget::modelChanged(AbstractPropertyModel* oldModel, AbstractPropertyModel* newModel)
{
    AbstractPropertyWidget::modelChanged(oldModel, newModel);
    for (int index : {0, 1}) {
        QAction* action = newModel ? newModel->action(index) : nullptr;
        QToolButton* shown = button(index);
        if (action)
            shown->setDefaultAction(action);
        // The button follows its action's visibility.
        shown->setVisible(action && action->isVisible());
        if (action)
            connect(action, &QAction::changed, shown, [shown, action] { shown->setVisible(action->isVisible()); });
    }
}
