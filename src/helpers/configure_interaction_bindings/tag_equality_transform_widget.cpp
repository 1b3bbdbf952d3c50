/*
 * Lets the user pick the tag that the transform compares against. The tag model is a tree with
 * tags below their tag sets, so the combo shows one branch of it, rooted at the source's set.
 * setEditor picks that branch and selects the stored tag; onActivated writes a new choice into the
 * definition shared with the editor's copy.
 */
#include "helpers/configure_interaction_bindings/tag_equality_transform_widget.h"

#include "helpers/configure_interaction_bindings/interaction_binding_editor.h"
#include "model/core/tag_set.h"
#include "model/interfaces/tag_equality_transform_definition.h"
#include "models/tag_model.h"
#include "models/tag_sort_filter_model.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVBoxLayout>

TagEqualityTransformWidget::TagEqualityTransformWidget(TagModel& tags, QWidget* parent)
    : InteractionTransformPropertiesWidget(parent)
    , m_tagModel(&tags)
{
    setObjectName(QStringLiteral("tagEqualityTransformWidget"));
    m_tagFilter = new TagSortFilterModel(this);
    m_tagFilter->setSourceModel(m_tagModel);
    // Stays empty and is shown when there is no tag set to list.
    m_noTags = new QStandardItemModel(this);
    m_questionLabel = new QLabel(this);
    m_tagCombo = new QComboBox(this);
    m_tagCombo->setObjectName(QStringLiteral("matchTag"));
    m_tagCombo->setModel(m_tagFilter);
    connect(m_tagCombo, &QComboBox::activated, this, &TagEqualityTransformWidget::onActivated);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_questionLabel);
    column->addWidget(m_tagCombo);
    column->addStretch(1);
    setFocusProxy(m_tagCombo);
}

TagEqualityTransformWidget::~TagEqualityTransformWidget() = default;

void TagEqualityTransformWidget::retranslate()
{
    m_questionLabel->setText(tr("Which tag do you want to match?"));
}

void TagEqualityTransformWidget::setEditor(InteractionBindingEditor& editor)
{
    m_definition = std::dynamic_pointer_cast<TagEqualityTransformDefinition>(editor.editCopy());
    const InteractionPropertyKey& source = editor.binding().getSource();
    // A valid tagSet therefore also means that m_definition is set, which the getTag call below
    // relies on.
    const QModelIndex tagSet = m_definition && source.providerArrayId == TagSet::_getArrayId()
                                   ? m_tagFilter->indexForTagSet(std::int32_t(source.providerObjectId))
                                   : QModelIndex();
    // Swapping the model and root can move the current row, so the combo stays silent until the
    // end of this method.
    const QSignalBlocker blocker(m_tagCombo);
    // With the filter but no valid root, the combo would list the top level of the tree, so the
    // empty model takes its place.
    m_tagCombo->setModel(tagSet.isValid() ? static_cast<QAbstractItemModel*>(m_tagFilter) : m_noTags);
    // The root is an index of m_tagFilter, so the combo must already be using that model.
    if (tagSet.isValid())
        m_tagCombo->setRootModelIndex(tagSet);
    const QModelIndex tag = tagSet.isValid() ? m_tagFilter->indexForTag(std::int32_t(m_definition->getTag())) : QModelIndex();
    // Rows are counted within a parent. A stored tag at row 2 of another set would select the
    // third tag of this one, so the parent is compared and a mismatch shows no row.
    m_tagCombo->setCurrentIndex(tag.isValid() && tag.parent() == tagSet ? tag.row() : -1);
    m_tagCombo->setEnabled(tagSet.isValid());
}

void TagEqualityTransformWidget::onActivated(int row)
{
    bool ok = false;
    // A row without a numeric id changes nothing, so a failed conversion cannot store tag 0.
    const uint tag = m_tagCombo->itemData(row, TagModel::ObjectIdRole).toUInt(&ok);
    if (m_definition && ok)
        m_definition->setTag(tag);
}
