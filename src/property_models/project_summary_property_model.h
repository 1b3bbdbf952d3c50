#pragma once

// The summary texts of the open project (location, numbers of events, tags,
// scenes and interactions).

#include "pellin_widgets/property/abstract_property_model.h"

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive
class VeskoAppEngine;

class ProjectSummaryPropertyModel : public AbstractPropertyModel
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

private:
    VeskoAppEngine& m_engine;
};
