#pragma once

// Edits a tag-level transform: the tags of the source tag set with their
// levels, entered as percentages.

#include "helpers/configure_interaction_bindings/assigned_value_transform_widget.h"

#include <QPointer>

class FractionInputDialog;
class TagFractionProxyModel;
class TagModel;
class TagSortFilterModel;

class TagFractionTransformWidget : public AssignedValueTransformWidget
{
    Q_OBJECT

public:
    explicit TagFractionTransformWidget(TagModel& tags, QWidget* parent = nullptr);
    ~TagFractionTransformWidget() override;

    void retranslate() override;
    void setEditor(InteractionBindingEditor& editor) override;

    TagFractionProxyModel* levelModel() const { return m_levelModel; }
    FractionInputDialog* levelDialog() const;

protected:
    QString objectName(std::uint32_t id) const override;
    QString oneObjectSubtitle(const QString& name) const override;
    QString selectedObjectsSubtitle() const override;
    QVariant digitValue(int digit) const override;

private:
    TagModel* m_tagModel = nullptr;
    TagSortFilterModel* m_tagFilter = nullptr;
    TagFractionProxyModel* m_levelModel = nullptr;
    QPointer<FractionInputDialog> m_levelDialog;
};
