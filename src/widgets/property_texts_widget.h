#pragma once

// Read-only texts of a property model, one label a property in the order of
// its property ids (the project's profile and its summary sentences). Each
// label is named with the widget's name and the property id ("summary.2").

#include "pellin_widgets/property/abstract_property_widget.h"

#include <map>

class QLabel;
class QVBoxLayout;

class PropertyTextsWidget : public AbstractPropertyWidget
{
    Q_OBJECT

public:
    explicit PropertyTextsWidget(const QString& name, QWidget* parent = nullptr);
    ~PropertyTextsWidget() override;

    void updateValue(unsigned propertyId, const QVariant& value) override;
    void updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags) override;
    // Null for an id the model does not show.
    QLabel* label(unsigned propertyId) const;

private:
    QLabel* labelFor(unsigned propertyId);

    QVBoxLayout* m_layout = nullptr;
    std::map<unsigned, QLabel*> m_labels;
};
