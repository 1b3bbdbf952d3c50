#pragma once

// The panel beside the fixture page tree: one check box per fixture page
// template with its two option boxes below, over a fixture page property
// model. A box whose objects disagree shows partially checked; a click on it
// writes a definite value. Option boxes of a page that is off are disabled,
// as is every box the model does not let the user edit.

#include "pellin_widgets/property/abstract_property_model.h"

#include <QWidget>

#include <map>

class FixturePagePropertyModel;
class QCheckBox;

class FixturePagePropertyWidget : public QWidget
{
    Q_OBJECT

public:
    FixturePagePropertyWidget(FixturePagePropertyModel& model, QWidget* parent = nullptr);
    ~FixturePagePropertyWidget() override;

    QCheckBox* box(unsigned propertyId) const;
    void retranslate();

private:
    void addBox(unsigned propertyId, int indent);
    void showValue(unsigned propertyId, const QVariant& value);
    void updateEnabled();
    void onStateChanged(unsigned propertyId, int state);

    FixturePagePropertyModel& m_model;
    std::map<unsigned, QCheckBox*> m_boxes;
    bool m_updating = false;
};
