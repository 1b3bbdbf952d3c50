#pragma once

// The remote DMX unit's own settings inside the remote-device panel: the
// "Hold last look" switch with an explanation in an information pop-over,
// in a "Properties" section that a disclosure button folds (it starts
// open). A mixed selection shows the partial state; a click writes one
// value to every selected unit.

#include "pellin_widgets/property/abstract_property_widget.h"
#include "pellin_widgets/translatable_widget.h"

class InformationPopupButton;
class QCheckBox;
class QLabel;
class VeskoProgressiveDisclosureButton;

class JdzPropertyWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    static constexpr unsigned HoldLastLookProperty = 11;

    explicit JdzPropertyWidget(QWidget* parent = nullptr);
    ~JdzPropertyWidget() override;

    void retranslate() override;
    void updateValue(unsigned propertyId, const QVariant& value) override;
    void updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags) override;

    QCheckBox* holdLastLook() const { return m_holdLastLook; }
    InformationPopupButton* information() const { return m_information; }
    VeskoProgressiveDisclosureButton* disclosure() const { return m_disclosure; }
    QWidget* section() const { return m_section; }

protected:
    void modelChanged(AbstractPropertyModel* oldModel, AbstractPropertyModel* newModel) override;

private:
    QLabel* m_label = nullptr;
    QCheckBox* m_holdLastLook = nullptr;
    InformationPopupButton* m_information = nullptr;
    VeskoProgressiveDisclosureButton* m_disclosure = nullptr;
    QWidget* m_section = nullptr;
};
