#include "property_models/project_summary_property_model.h"

#include "archive/change_signals.h"

ProjectSummaryPropertyModel::ProjectSummaryPropertyModel(VeskoAppEngine& engine, QObject* parent)
    : VeskoPropertyModel(engine, parent)
{
}

ProjectSummaryPropertyModel::~ProjectSummaryPropertyModel() = default;

void ProjectSummaryPropertyModel::onProjectPropertiesChanged(const Archive::ObjectChangeSignal&)
{
}

void ProjectSummaryPropertyModel::recountEvents()
{
}

void ProjectSummaryPropertyModel::recountTags()
{
}

void ProjectSummaryPropertyModel::recountTaggedScenes()
{
}

void ProjectSummaryPropertyModel::recountInteractions()
{
}
