#include "helpers/configure_interaction_bindings/tag_fraction_transform_widget.h"

#include "helpers/configure_interaction_bindings/fraction_input_dialog.h"
#include "helpers/configure_interaction_bindings/interaction_binding_editor.h"
#include "helpers/configure_interaction_bindings/tag_fraction_item_delegate.h"
#include "helpers/configure_interaction_bindings/tag_fraction_proxy_model.h"
#include "model/core/tag_set.h"
#include "model/interfaces/tag_fraction_transform_definition.h"
#include "models/tag_model.h"
#include "models/tag_sort_filter_model.h"
#include "style/action_text.h"
#include "style/overlay_host_widget.h"
#include "style/vesko_subtitle_label.h"
#include "text_utils/text_utils.h"

#include <QListView>

TagFractionTransformWidget::TagFractionTransformWidget(TagModel& tags, QWidget* parent)
    : AssignedValueTransformWidget(parent)
    , m_tagModel(&tags)
{
    setObjectName(QStringLiteral("tagFractionTransformWidget"));
    m_tagFilter = new TagSortFilterModel(this);
    m_tagFilter->setSourceModel(m_tagModel);
    m_levelModel = new TagFractionProxyModel(this);
    m_levelModel->setSourceModel(m_tagFilter);
    m_levelDialog = new FractionInputDialog(overlayHostWidget(this));
    m_levelDialog->setObjectName(QStringLiteral("tagLevelDialog"));
    setUp(m_levelModel, new TagFractionItemDelegate(this), m_levelDialog);
}

TagFractionTransformWidget::~TagFractionTransformWidget()
{
    // The dialog lives on the host, which may outlive this editor (or go
    // first, with the window both are in).
    delete m_levelDialog.data();
}

FractionInputDialog* TagFractionTransformWidget::levelDialog() const
{
    return m_levelDialog.data();
}

void TagFractionTransformWidget::retranslate()
{
    promptLabel()->setText(tr("Assign levels to the tags."));
    setActionText(editAction(), tr("Edit"), tr("Modify the intensity level associated with the selected tags"));
    setActionText(clearAction(), tr("Clear"), tr("Remove intensity level assignment from selected tags"));
}

void TagFractionTransformWidget::setEditor(InteractionBindingEditor& editor)
{
    auto definition = std::dynamic_pointer_cast<TagFractionTransformDefinition>(editor.editCopy());
    const InteractionPropertyKey& source = editor.binding().getSource();
    m_levelModel->setTransform(std::move(definition));
    const QModelIndex tagSet = source.providerArrayId == TagSet::_getArrayId()
                                   ? m_tagFilter->indexForTagSet(std::int32_t(source.providerObjectId))
                                   : QModelIndex();
    list()->setRootIndex(m_levelModel->mapFromSource(tagSet));
    updateActions();
}

QString TagFractionTransformWidget::objectName(std::uint32_t id) const
{
    return TextUtils::tagName(id);
}

QString TagFractionTransformWidget::oneObjectSubtitle(const QString& name) const
{
    return tr("Assign a level to %1.").arg(name);
}

QString TagFractionTransformWidget::selectedObjectsSubtitle() const
{
    return tr("Assign a level to the selected tags.");
}

QVariant TagFractionTransformWidget::digitValue(int digit) const
{
    return QVariant(double(digit) / 100.0);
}
