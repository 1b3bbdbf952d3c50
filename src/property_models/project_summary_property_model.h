#pragma once

// The summary texts of the open project (location, numbers of events, tags,
// scenes and interactions).

#include "pellin_widgets/property/abstract_property_model.h"

class VeskoAppEngine;

class ProjectSummaryPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    explicit ProjectSummaryPropertyModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~ProjectSummaryPropertyModel() override;

private:
    VeskoAppEngine& m_engine;
};
