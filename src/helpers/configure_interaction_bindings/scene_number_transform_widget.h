#pragma once

// Edits a scene-number transform: the scenes of the source space (every
// scene for another source) with their numbers; the dialog accepts only the
// transform's number range.

#include "helpers/configure_interaction_bindings/assigned_value_transform_widget.h"

#include <QPointer>

class NumberInputDialog;
class SceneFilterModel;
class SceneModel;
class SceneNumberProxyModel;

class SceneNumberTransformWidget : public AssignedValueTransformWidget
{
    Q_OBJECT

public:
    explicit SceneNumberTransformWidget(SceneModel& scenes, QWidget* parent = nullptr);
    ~SceneNumberTransformWidget() override;

    void retranslate() override;
    void setEditor(InteractionBindingEditor& editor) override;

    SceneNumberProxyModel* numberModel() const { return m_numberModel; }
    NumberInputDialog* numberDialog() const;

protected:
    QString objectName(std::uint32_t id) const override;
    QString oneObjectSubtitle(const QString& name) const override;
    QString selectedObjectsSubtitle() const override;
    QVariant digitValue(int digit) const override;

private:
    SceneFilterModel* m_sceneFilter = nullptr;
    SceneNumberProxyModel* m_numberModel = nullptr;
    QPointer<NumberInputDialog> m_numberDialog;
};
