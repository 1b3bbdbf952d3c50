#include "property_models/project_summary_property_model.h"

ProjectSummaryPropertyModel::ProjectSummaryPropertyModel(VeskoAppEngine& engine, QObject* parent)
    : AbstractPropertyModel(parent), m_engine(engine)
{
}

ProjectSummaryPropertyModel::~ProjectSummaryPropertyModel() = default;
