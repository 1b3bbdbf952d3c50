#pragma once

// "Set a custom certificate": an information button explaining what the
// certificate is for, and two cards for the editor's actions (set or edit
// the certificate, clear it).

#include "pellin_widgets/property/abstract_property_widget.h"
#include "pellin_widgets/translatable_widget.h"

class CardButton;
class InformationPopupButton;
class QLabel;
class WebInterfacePropertiesEditor;

class WebInterfacePropertiesWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WebInterfacePropertiesWidget)

public:
    WebInterfacePropertiesWidget(WebInterfacePropertiesEditor& editor, QWidget* parent = nullptr);

    void updateValue(unsigned, const QVariant&) override {}
    void updateFlags(unsigned, AbstractPropertyModel::Flags) override {}
    void retranslate() override;

    CardButton* setButton() const { return m_set; }
    CardButton* clearButton() const { return m_clear; }
    InformationPopupButton* informationButton() const { return m_information; }

private:
    QLabel* m_caption = nullptr;
    InformationPopupButton* m_information = nullptr;
    CardButton* m_set = nullptr;
    CardButton* m_clear = nullptr;
};
