/*
 * Builds the preview's tool bar and turns the selection in the device list into a screen, a mobile
 * flag and an orientation for others to read. Choosing a device runs updateFields and then
 * emitCurrentDeviceType, in the order they were connected: the first refreshes the fields and the
 * actions, the second stores the screen and announces it. Orientation travels separately, through
 * setOrientation or the Rotate action, and leaves the stored screen as it is. State is stored
 * before its signal goes out, so slots can query the widget.
 */
#include "appengine/simulation/stations/station_simulation_device_type_widget.h"

#include "model/stations/station_model.h"
#include "models/station_simulation_device_type_model.h"
#include "style/icons.h"
#include "touch/touch_page_types.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>

namespace {

constexpr int MinimumDeviceLetters = 8;

// Read-only stops typing and stepping but not setValue, which still clamps to the range: a length
// of 360 would show as 400. The exact size is in m_screen.
void setUpLengthField(QSpinBox* field)
{
    field->setRange(400, 4000);
    field->setSingleStep(50);
    field->setReadOnly(true);
}

} // namespace

StationSimulationDeviceTypeWidget::StationSimulationDeviceTypeWidget(QAbstractItemModel* presets, QWidget* parent)
    : TranslatableWidget<QToolBar, Ui::NoForm>(parent)
    , m_model(std::make_unique<StationSimulationDeviceTypeModel>())
    , m_commit(std::make_unique<QAction>())
    , m_rotate(std::make_unique<QAction>())
{
    m_commit->setIcon(Icons::loadIcon(QStringLiteral("commit")));
    connect(m_commit.get(), &QAction::triggered, this, &StationSimulationDeviceTypeWidget::emitCurrentDeviceType);
    m_rotate->setIcon(Icons::loadIcon(QStringLiteral("change_orientation"),
                                      {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}}));
    connect(m_rotate.get(), &QAction::triggered, this, &StationSimulationDeviceTypeWidget::rotate);
    // The model gets its source before buildFields puts it in the list, and retranslate comes last
    // because the labels it fills are null until buildFields has run.
    m_model->setSourceModel(presets);
    buildFields();
    retranslate();
}

StationSimulationDeviceTypeWidget::~StationSimulationDeviceTypeWidget() = default;

void StationSimulationDeviceTypeWidget::buildFields()
{
    m_deviceLabel = new QLabel(this);
    m_devices = new QComboBox(this);
    // Rows already in the model get their first selection here, before the index handlers are
    // connected, so building the bar announces no device.
    m_devices->setModel(m_model.get());
    // The bar lies over the device, and a phone is narrower than the longest
    // device name: the list asks for a few letters and takes what the bar
    // leaves beside Rotate, its whole name in the tip.
    m_devices->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_devices->setMinimumContentsLength(MinimumDeviceLetters);
    m_devices->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_devices, &QComboBox::currentTextChanged, m_devices, &QComboBox::setToolTip);
    // The open list shows the whole names, however narrow the field.
    const auto widenList = [this] {
        // Room for the longest name, both frame edges and a scroll bar: a hint of 180 with a frame
        // of 1 and a bar of 16 gives 198.
        QAbstractItemView* list = m_devices->view();
        list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth()
                              + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    };
    connect(m_model.get(), &QAbstractItemModel::rowsInserted, this, widenList);
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, widenList);
    // Rows that were there before the connections above sent no signal, so the width is worked out
    // once by hand.
    widenList();
    // Has to be connected before emitCurrentDeviceType: this slot enables Commit and the later one
    // disables it again, so a newly chosen device leaves nothing to commit.
    connect(m_devices, &QComboBox::currentIndexChanged, this, &StationSimulationDeviceTypeWidget::updateFields);
    m_sizeLabel = new QLabel(this);
    m_sizeField = new QDoubleSpinBox(this);
    m_sizeField->setSuffix(QStringLiteral("\""));
    m_sizeField->setRange(3.0, 15.0);
    m_sizeField->setSingleStep(0.1);
    m_sizeField->setDecimals(2);
    m_sizeField->setReadOnly(true);
    m_widthLabel = new QLabel(this);
    m_widthField = new QSpinBox(this);
    setUpLengthField(m_widthField);
    m_heightLabel = new QLabel(this);
    m_heightField = new QSpinBox(this);
    setUpLengthField(m_heightField);
    for (QWidget* hidden : std::initializer_list<QWidget*>{m_sizeLabel, m_sizeField, m_widthLabel, m_widthField,
                                                           m_heightLabel, m_heightField})
        hidden->hide();
    m_commit->setVisible(false);
    connect(m_devices, &QComboBox::currentIndexChanged, this,
            &StationSimulationDeviceTypeWidget::emitCurrentDeviceType);

    for (QWidget* widget : std::initializer_list<QWidget*>{m_deviceLabel, m_devices, m_sizeLabel, m_sizeField,
                                                           m_widthLabel, m_widthField, m_heightLabel, m_heightField})
        addWidget(widget);
    addAction(m_commit.get());
    // The empty stretch takes up spare width and so pushes Rotate to the far end of the bar.
    auto* spacer = new QWidget(this);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(spacer);
    addAction(m_rotate.get());
}

void StationSimulationDeviceTypeWidget::retranslate()
{
    // Hides QObject::tr within this method; the texts are looked up under exactly this context
    // name, so translations have to be filed under it.
    const auto tr = [](const char* text) { return QCoreApplication::translate("StationSimulationDeviceTypeWidget", text); };
    m_deviceLabel->setText(tr("Device"));
    m_sizeLabel->setText(tr("Size"));
    m_widthLabel->setText(tr("Width"));
    m_heightLabel->setText(tr("Height"));
    m_commit->setText(tr("Commit"));
    m_rotate->setText(tr("Rotate"));
    m_rotate->setToolTip(tr("Rotate 90") + QChar(0x00B0));
}

void StationSimulationDeviceTypeWidget::setDeviceType(const StationModel& model)
{
    // When the station's own panel was added it is taken to be the last row, so with 6 rows index
    // 5 is selected; otherwise the first row is.
    const bool own = m_model->addStationModel(model);
    m_devices->setCurrentIndex(own ? m_model->rowCount() - 1 : 0);
    // Called directly because setCurrentIndex signals nothing when the index stays the same. When
    // it does change, listeners receive the same screen twice.
    emitCurrentDeviceType();
}

void StationSimulationDeviceTypeWidget::setOrientation(Touch::Orientation orientation)
{
    // Stops an endless loop when a listener of orientationChanged sets the same orientation back.
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    updateFields();
    emit orientationChanged(orientation);
}

void StationSimulationDeviceTypeWidget::setRotationLocked(bool locked)
{
    m_rotationLocked = locked;
    m_rotate->setEnabled(!locked);
}

void StationSimulationDeviceTypeWidget::emitCurrentDeviceType()
{
    const int row = m_devices->currentIndex();
    // With no selection the row is -1; listeners then get a default-constructed screen and
    // isMobile is false.
    if (row < 0 || row >= m_model->rowCount()) {
        m_screen = DeviceScreenProperties();
        m_mobile = false;
    } else {
        const QModelIndex index = m_model->index(row, 0);
        m_screen = index.data(StationSimulationDeviceTypeModel::ScreenRole).value<DeviceScreenProperties>();
        m_mobile = index.data(StationSimulationDeviceTypeModel::IsPresetRole).toBool();
    }
    emit deviceTypeChanged(m_screen);
    // The current choice has now been announced, so Commit stays off until updateFields runs
    // again.
    m_commit->setEnabled(false);
}

void StationSimulationDeviceTypeWidget::updateFields()
{
    const QModelIndex index = m_model->index(m_devices->currentIndex(), 0);
    const QVariant value = index.data(StationSimulationDeviceTypeModel::ScreenRole);
    // No selection gives an invalid index and so an invalid value: the fields are emptied instead
    // of keeping the last device's numbers.
    if (!value.isValid()) {
        m_sizeField->clear();
        m_widthField->clear();
        m_heightField->clear();
        m_commit->setEnabled(false);
        return;
    }
    const auto screen = value.value<DeviceScreenProperties>();
    m_sizeField->setValue(screen.diagonal);
    const QSize oriented = Touch::orientedSize(screen.size, m_orientation);
    m_widthField->setValue(oriented.width());
    m_heightField->setValue(oriented.height());
    const bool preset = index.data(StationSimulationDeviceTypeModel::IsPresetRole).toBool();
    // A preset can be rotated even while rotation is locked, the station's own panel only when it
    // is not. With an unspecified orientation there is nothing to swap, so Rotate is off for both.
    m_rotate->setEnabled(m_orientation != Touch::Orientation::Unspecified && (preset || !m_rotationLocked));
    m_commit->setEnabled(true);
}

void StationSimulationDeviceTypeWidget::rotate()
{
    // Landscape and Portrait swap; an unspecified orientation falls through unchanged and returns
    // without a signal.
    Touch::Orientation next = m_orientation;
    if (m_orientation == Touch::Orientation::Landscape)
        next = Touch::Orientation::Portrait;
    else if (m_orientation == Touch::Orientation::Portrait)
        next = Touch::Orientation::Landscape;
    if (next == m_orientation)
        return;
    m_orientation = next;
    updateFields();
    emit orientationChanged(next);
}
