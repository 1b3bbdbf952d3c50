#pragma once

// The three profile texts of the open project.

#include "pellin_widgets/property/abstract_property_model.h"

struct ProjectProfile;
class ProjectProfilePropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    explicit ProjectProfilePropertyModel(QObject* parent = nullptr);
    ~ProjectProfilePropertyModel() override;

    // Follow the open project's edits.
    void setProfile(const ProjectProfile& profile);

};
