#include "commands/edit_gui_features_command.h"

#include "archive/typed_access.h"

#include <QCoreApplication>

namespace {

constexpr Archive::ObjectId GuiFeaturesObject = 2;

} // namespace

EditGuiFeaturesCommand::EditGuiFeaturesCommand(GuiFeature feature, GuiFeatures::State state, QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("EditGuiFeaturesCommand", "Edit Features"), parent)
{
    if (const auto features = Archive::findObject<GuiFeatures>(GuiFeaturesObject))
        record(*features, feature, state);
}

EditGuiFeaturesCommand::EditGuiFeaturesCommand(const Pellin::Bitvector& features, GuiFeatures::State state,
                                               QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("EditGuiFeaturesCommand", "Edit Features"), parent)
{
    const auto current = Archive::findObject<GuiFeatures>(GuiFeaturesObject);
    if (!current)
        return;
    for (auto id = features.find_first(); id != Pellin::Bitvector::npos && id < std::size_t(GuiFeatures::FeatureCount);
         id = features.find_next(id))
        record(*current, GuiFeature(id), state);
}

void EditGuiFeaturesCommand::record(const GuiFeatures& features, GuiFeature feature, GuiFeatures::State state)
{
    // A feature the project does not hold keeps state 0 whatever is set.
    if (features.getStates().count(feature) == 0)
        return;
    GuiFeatures probe(features);
    probe.setState(feature, state);
    if (probe.getState(feature) != features.getState(feature))
        m_states[feature] = probe.getState(feature);
}

bool EditGuiFeaturesCommand::isValid() const
{
    return !m_states.empty() && isEditAllowed();
}

std::optional<GuiFeatures::State> EditGuiFeaturesCommand::stateFor(GuiFeature feature) const
{
    const auto it = m_states.find(feature);
    if (it == m_states.end())
        return std::nullopt;
    return it->second;
}

void EditGuiFeaturesCommand::swap()
{
    const auto features = Archive::editObject<GuiFeatures>(GuiFeaturesObject);
    if (!features)
        return;
    for (auto& [feature, state] : m_states) {
        const GuiFeatures::State current = features->getState(feature);
        features->setState(feature, state);
        state = current;
    }
}
