#include "property_models/project_profile_property_model.h"

ProjectProfilePropertyModel::ProjectProfilePropertyModel(QObject* parent)
    : AbstractPropertyModel(parent)
{
}

ProjectProfilePropertyModel::~ProjectProfilePropertyModel() = default;

void ProjectProfilePropertyModel::setProfile(const ProjectProfile&)
{
}
