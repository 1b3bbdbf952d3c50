#pragma once

// The three profile texts of the open project.

#include "pellin_widgets/property/abstract_property_model.h"

class ProjectProfilePropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    explicit ProjectProfilePropertyModel(QObject* parent = nullptr);
    ~ProjectProfilePropertyModel() override;
};
