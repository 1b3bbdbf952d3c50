#include "property_models/fixture_sampler_property_model.h"

#include "appengine/services/undo_framework.h"
#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "commands/fixture_samplers.h"
#include "commands/reset_fixture_sampler_geometry_command.h"
#include "commands/set_fixture_sampler_angle_command.h"
#include "commands/set_fixture_sampler_column_count_command.h"
#include "commands/set_fixture_sampler_row_count_command.h"
#include "model/programming/fixture_sampler.h"
#include "style/action_text.h"
#include "style/icons.h"

#include <QAction>

#include <cmath>
#include <optional>

namespace {

// One value for all the samplers shown, invalid when they differ or when
// none has one.
template <class T>
void merge(std::optional<QVariant>& common, bool& mixed, const std::optional<T>& value)
{
    const QVariant next = value ? QVariant::fromValue(*value) : QVariant();
    if (!common)
        common = next;
    else if (*common != next)
        mixed = true;
}

} // namespace

FixtureSamplerPropertyModel::FixtureSamplerPropertyModel(UndoFramework& undo, QObject* parent)
    : VeskoPropertyModel(parent)
    , m_undo(undo)
    , m_samplers(SamplerCapacity)
{
    m_bestFit = std::make_unique<QAction>();
    m_bestFit->setEnabled(false);
    connect(m_bestFit.get(), &QAction::triggered, this, [this] { bestFit(); });
    retranslate();
}

FixtureSamplerPropertyModel::~FixtureSamplerPropertyModel() = default;

QVariant FixtureSamplerPropertyModel::value(unsigned propertyId) const
{
    return propertyId <= Angle ? m_values[propertyId] : QVariant();
}

bool FixtureSamplerPropertyModel::setValue(unsigned propertyId, const QVariant& value)
{
    if (propertyId == RowCount || propertyId == ColumnCount) {
        // Counts belong to one grid at a time.
        if (m_samplers.count() != 1)
            return false;
        bool number = false;
        const qlonglong count = value.toLongLong(&number);
        if (!number || count < 1 || count > FixtureSamplerCommand::MaxGridCount)
            return false;
        const auto samplerId = static_cast<std::uint32_t>(m_samplers.find_first());
        if (propertyId == RowCount) {
            auto command = std::make_unique<SetFixtureSamplerRowCountCommand>(samplerId, std::uint16_t(count));
            return m_undo.push(command);
        }
        auto command = std::make_unique<SetFixtureSamplerColumnCountCommand>(samplerId, std::uint16_t(count));
        return m_undo.push(command);
    }
    if (propertyId != Angle || m_samplers.none())
        return false;
    double angle = value.toDouble();
    if (!std::isfinite(angle))
        return false;
    angle = std::fmod(angle, 360.0);
    if (angle < 0)
        angle += 360.0;
    // A tiny negative remainder rounds up to a whole turn.
    if (angle >= 360.0)
        angle = 0;
    auto command = std::make_unique<SetFixtureSamplerAngleCommand>(m_samplers, angle);
    return m_undo.push(command);
}

bool FixtureSamplerPropertyModel::bestFit()
{
    auto command = std::make_unique<ResetFixtureSamplerGeometryCommand>(m_samplers);
    return m_undo.push(command);
}

std::vector<unsigned> FixtureSamplerPropertyModel::propertyIds() const
{
    return {RowCount, ColumnCount, Angle};
}

QAction* FixtureSamplerPropertyModel::action(int index) const
{
    return index == BestFitAction ? m_bestFit.get() : nullptr;
}

void FixtureSamplerPropertyModel::retranslate()
{
    setActionText(m_bestFit.get(), tr("Best fit"), tr("Reset to default grid, fitting the fixtures"));
}

void FixtureSamplerPropertyModel::updateIcons()
{
    m_bestFit->setIcon(
        Icons::loadIcon(QStringLiteral("reset"), {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}}));
}

void FixtureSamplerPropertyModel::setSampler(int samplerId)
{
    m_samplers.reset();
    if (samplerId >= 0 && static_cast<std::size_t>(samplerId) < m_samplers.size())
        m_samplers.set(static_cast<std::size_t>(samplerId));
    refresh();
    m_bestFit->setEnabled(m_samplers.any());
}

void FixtureSamplerPropertyModel::clearSelection()
{
    setSampler(-1);
}

void FixtureSamplerPropertyModel::onFixtureSamplerArrayChanged(const Archive::ArrayChange<FixtureSampler>& changes)
{
    auto shown = [this](const FixtureSampler& sampler) {
        const std::size_t id = sampler.getObjectId();
        return id < m_samplers.size() && m_samplers.test(id);
    };
    bool concerned = false;
    for (const auto& [before, after] : changes.modified)
        concerned = concerned || shown(*after);
    for (const auto& removed : changes.removed)
        concerned = concerned || shown(*removed);
    for (const auto& added : changes.added)
        concerned = concerned || shown(*added);
    if (!concerned)
        return;
    refresh();
    m_bestFit->setEnabled(m_samplers.any());
}

void FixtureSamplerPropertyModel::refresh()
{
    std::optional<QVariant> common[3];
    bool mixed[3] = {false, false, false};
    for (auto id = m_samplers.find_first(); id != Pellin::Bitvector::npos; id = m_samplers.find_next(id)) {
        const auto sampler = Archive::findObject<FixtureSampler>(static_cast<Archive::ObjectId>(id), 0);
        if (!sampler)
            continue;
        // The grid in force: the sampler's own, else the default fitted to its fixtures.
        const FixtureSampler::Grid grid = FixtureSamplers::gridSize(std::uint32_t(id));
        const FixtureSamplerGeometry rect = FixtureSamplers::rect(std::uint32_t(id));
        merge(common[RowCount], mixed[RowCount], std::optional<unsigned>(grid.rows));
        merge(common[ColumnCount], mixed[ColumnCount], std::optional<unsigned>(grid.columns));
        merge(common[Angle], mixed[Angle], std::optional<double>(rect.angle));
    }
    for (unsigned id : propertyIds()) {
        const QVariant next = mixed[id] || !common[id] ? QVariant() : *common[id];
        // Two angles that are not numbers still differ.
        const bool same = next.isValid() == m_values[id].isValid() && next == m_values[id]
                          && !(id == Angle && next.isValid() && std::isnan(next.toDouble()));
        if (same)
            continue;
        m_values[id] = next;
        notifyValueChanged(id);
        notifyFlagsChanged(id);
    }
}
