/*
 * Serves two kinds of row: source rows, whose screen is converted on request from
 * Mobile::ScreenProperties, and appended rows, whose entry already holds a finished screen. data()
 * asks appendedValue() first to tell them apart. addStationModel() appends a row after looking up
 * its diagonal in the panel table.
 */
#include "models/station_simulation_device_type_model.h"

#include "model/stations/station_model.h"
#include "touch/mobile_device.h"
#include "touch/mobile_device_model.h"

#include <QtMath>

namespace {

// Wall panels by hardware type, with their screen diagonals in inches.
constexpr struct
{
    int hardwareType;
    double diagonal;
} Panels[] = {{111, 5.0}, {112, 8.0}};

} // namespace

double StationSimulationDeviceTypeModel::panelDiagonal(int hardwareType)
{
    for (const auto& panel : Panels) {
        if (panel.hardwareType == hardwareType)
            return panel.diagonal;
    }
    // Zero doubles as the unknown marker that addStationModel() tests, so a panel in the table
    // needs a diagonal above zero.
    return 0.0;
}

QVariant StationSimulationDeviceTypeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // An appended row is answered completely here, because presetScreen() below maps to a source
    // row and an appended one has none.
    if (const DeviceTypeEntry* entry = appendedValue(index)) {
        switch (role) {
        case Qt::DisplayRole: return entry->name;
        case ScreenRole: return QVariant::fromValue(entry->screen);
        case IsPresetRole: return false;
        default: return {};
        }
    }
    if (role == ScreenRole)
        return presetScreen(index);
    if (role == IsPresetRole)
        return true;
    return AppendProxyModel<DeviceTypeEntry>::data(index, role);
}

QVariant StationSimulationDeviceTypeModel::presetScreen(const QModelIndex& index) const
{
    const QVariant value = mapToSource(index).data(Mobile::DeviceModel::ScreenPropertiesRole);
    if (!value.canConvert<Mobile::ScreenProperties>())
        return AppendProxyModel<DeviceTypeEntry>::data(index, ScreenRole);
    const auto preset = value.value<Mobile::ScreenProperties>();
    // A ratio of zero or less cannot be divided by sensibly and counts as 1.
    const double ratio = preset.devicePixelRatio > 0.0 ? preset.devicePixelRatio : 1.0;
    DeviceScreenProperties screen;
    screen.diagonal = preset.diagonal;
    // Device pixels become logical ones: 1170 x 2532 at ratio 3 gives 390 x 844.
    screen.size = QSize(qRound(preset.pixelSize.width() / ratio), qRound(preset.pixelSize.height() / ratio));
    screen.devicePixelRatio = ratio;
    return QVariant::fromValue(screen);
}

bool StationSimulationDeviceTypeModel::addStationModel(const StationModel& model)
{
    if (model.modelClass != StationModelClass::TouchPanel)
        return false;
    const double diagonal = panelDiagonal(model.hardwareType);
    if (diagonal <= 0.0) {
        qWarning("StationSimulationDeviceTypeModel: station model \"%s\" has the unknown hardware type %d",
                 qUtf8Printable(model.name), int(model.hardwareType));
        return false;
    }
    appendValue({model.name, {diagonal, model.screenSize, 1.0}});
    return true;
}
