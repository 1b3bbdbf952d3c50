#pragma once

// The summary texts of the open project (location, numbers of events, tags,
// scenes and interactions).

#include "property_models/vesko_property_model.h"

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive
class VeskoAppEngine;

class ProjectSummaryPropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    explicit ProjectSummaryPropertyModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~ProjectSummaryPropertyModel() override;

    // Follow the open project's edits.
    void onProjectPropertiesChanged(const Archive::ObjectChangeSignal& signal);
    void recountEvents();
    void recountTags();
    void recountTaggedScenes();
    void recountInteractions();
};
