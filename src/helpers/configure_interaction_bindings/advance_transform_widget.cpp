#include "helpers/configure_interaction_bindings/advance_transform_widget.h"

#include "helpers/configure_interaction_bindings/interaction_binding_editor.h"
#include "helpers/helper_page.h"
#include "io/caching_name_lookup.h"
#include "model/interfaces/interaction_property_key.h"
#include "style/object_id_subset_widget.h"
#include "style/vesko_segmented_control.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

AdvanceTransformWidget::AdvanceTransformWidget(std::unique_ptr<CachingNameLookup> names, std::uint32_t ownerArrayId,
                                               int contentCount, QWidget* parent)
    : InteractionTransformPropertiesWidget(parent)
    , m_names(std::move(names))
    , m_ownerArrayId(ownerArrayId)
{
    m_orderLabel = new QLabel(this);
    m_orderControl = new VeskoSegmentedControl(this);
    m_orderControl->setObjectName(QStringLiteral("advanceOrder"));
    for (int mode = 0; mode < 2; ++mode)
        m_orderControl->addSegment(QString(), mode);
    m_contentLabel = new QLabel(this);
    m_contentControl = new VeskoSegmentedControl(this);
    m_contentControl->setObjectName(QStringLiteral("advanceContent"));
    for (int content = 0; content < contentCount; ++content)
        m_contentControl->addSegment(QString(), content);
    m_subsetWidget = new ObjectIdSubsetWidget(&m_subset, m_names.get(), this);
    m_subsetWidget->setObjectName(QStringLiteral("advanceSubset"));
    m_subsetWidget->hide();
    connect(m_orderControl, &SegmentedControl::currentIndexChanged, this, &AdvanceTransformWidget::onOrderChanged);
    connect(m_contentControl, &SegmentedControl::currentIndexChanged, this, &AdvanceTransformWidget::onContentChanged);
    connect(&m_subset, &OrderedSubsetOfObjectIds::subsetChanged, this, &AdvanceTransformWidget::storeSubset);
    connect(&m_subset, &OrderedSubsetOfObjectIds::subsetOrderChanged, this, &AdvanceTransformWidget::storeSubset);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_orderLabel);
    column->addWidget(m_orderControl, 0, Qt::AlignLeft);
    column->addItem(HelperPage::createSpacer());
    column->addWidget(m_contentLabel);
    column->addWidget(m_contentControl, 0, Qt::AlignLeft);
    column->addItem(HelperPage::createSpacer());
    column->addWidget(m_subsetWidget, 1);
    column->addStretch(0);
    setFocusProxy(m_orderControl);
}

AdvanceTransformWidget::~AdvanceTransformWidget() = default;

void AdvanceTransformWidget::setEditor(InteractionBindingEditor& editor)
{
    m_names->clearCache();
    const bool edited = takeDefinition(editor.editCopy());
    m_ownerId = edited ? ownerOf(editor.binding().getSink()) : -1;
    reloadSubset();
    {
        const QSignalBlocker blocker(m_orderControl);
        m_orderControl->setCurrentIndex(edited ? m_orderControl->findData(mode()) : -1);
    }
    {
        const QSignalBlocker blocker(m_contentControl);
        m_contentControl->setCurrentIndex(edited ? m_contentControl->findData(content()) : -1);
    }
    showSubsetForContent();
    m_subsetWidget->scrollToTop();
    updateContentTexts();
}

int AdvanceTransformWidget::ownerOf(const InteractionPropertyKey& sink) const
{
    return sink.providerArrayId == m_ownerArrayId ? int(sink.providerObjectId) : -1;
}

void AdvanceTransformWidget::reloadSubset()
{
    if (m_ownerId < 0) {
        m_subset.clear();
        return;
    }
    std::vector<std::uint32_t> candidates = candidatesOf(m_ownerId);
    std::vector<std::uint32_t> chosen;
    if (content() == customContent()) {
        for (const std::uint32_t id : storedList())
            if (exists(id))
                chosen.push_back(id);
    } else {
        chosen = candidates;
    }
    m_subset.setIds(candidates, chosen);
}

void AdvanceTransformWidget::storeSubset()
{
    if (!hasDefinition())
        return;
    storeList(content() == customContent() ? m_subset.subset() : std::vector<std::uint32_t>());
}

void AdvanceTransformWidget::onOrderChanged(int index)
{
    const QVariant data = m_orderControl->segmentData(index);
    if (hasDefinition() && data.isValid())
        storeMode(data.toInt());
}

void AdvanceTransformWidget::onContentChanged(int index)
{
    const QVariant data = m_contentControl->segmentData(index);
    if (!hasDefinition() || !data.isValid())
        return;
    storeContent(data.toInt());
    storeSubset();
    showSubsetForContent();
}

void AdvanceTransformWidget::showSubsetForContent()
{
    m_subsetWidget->setVisible(hasDefinition() && content() == customContent());
}

void AdvanceTransformWidget::applyTexts(const Texts& texts)
{
    m_orderLabel->setText(texts.order);
    if (const int sequential = m_orderControl->findData(0); sequential >= 0)
        m_orderControl->setSegmentText(sequential, texts.sequential);
    if (const int random = m_orderControl->findData(1); random >= 0)
        m_orderControl->setSegmentText(random, texts.random);
    m_contentLabel->setText(texts.content);
    setContentText(customContent(), texts.custom);
    m_subsetWidget->setIncludedTitle(texts.included);
    m_subsetWidget->setExcludedTitle(texts.excluded);
    updateContentTexts();
}

void AdvanceTransformWidget::setContentText(int content, const QString& text)
{
    if (const int index = m_contentControl->findData(content); index >= 0)
        m_contentControl->setSegmentText(index, text);
}
