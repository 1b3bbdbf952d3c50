#pragma once

// The settings of the fixture-array tool (rows, columns, spacing) shown in its
// panel.

#include "pellin_widgets/property/abstract_property_model.h"

class VeskoAppEngine;

class ArrayCreationToolPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    explicit ArrayCreationToolPropertyModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~ArrayCreationToolPropertyModel() override;

    void retranslate() override;

    // Follow the open project's edits.
    void onLayoutChanged();

private:
    VeskoAppEngine& m_engine;
};
