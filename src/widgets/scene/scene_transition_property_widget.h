#pragma once

// The one-line fade editor of the scene open in the scene editor (static and
// dynamic scenes): a "Fade" label beside a time field over the editor's
// transition property model. A fade the model refuses is read back at once.

#include "pellin_widgets/property/abstract_property_widget.h"
#include "pellin_widgets/translatable_widget.h"

class NaturalTimeEditWidget;
class QLabel;

class SceneTransitionPropertyWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    // The model may be null (nothing bound) and is held weakly.
    explicit SceneTransitionPropertyWidget(AbstractPropertyModel* model, QWidget* parent = nullptr);
    ~SceneTransitionPropertyWidget() override;

    void updateValue(unsigned propertyId, const QVariant& value) override;
    // The field stays enabled whatever the model says.
    void updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags) override;
    void retranslate() override;

    NaturalTimeEditWidget* fadeTimeEdit() const { return m_fadeTime; }
    QLabel* label() const { return m_label; }

private:
    void writeFadeTime();

    NaturalTimeEditWidget* m_fadeTime;
    QLabel* m_label;
};
