/*
 * Edits one tag set through a row of name, number and colour and, below it, two stacks of widgets
 * for its tags and its properties. The widgets are filed by kind beforehand, and setTagSet picks
 * the pair for the set's kind, points the components at the set and chooses the view to open.
 * loadComponents and applyTexts fill the fields from the archive, and tagSetChanged runs both
 * again after a change in the model. canLeave settles pending typing, lets the current widgets
 * refuse a commit and then deactivates them.
 */
#include "helpers/configure_tags/configure_tag_set_page.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "helpers/configure_tags/configure_tag_set_widget.h"
#include "helpers/configure_tags/tag_set_colour_component.h"
#include "helpers/configure_tags/tag_set_name_component.h"
#include "helpers/configure_tags/tag_set_number_component.h"
#include "helpers/helper_undo_manager.h"
#include "model/core/tag_set.h"
#include "style/vesko_segmented_control.h"
#include "style/vesko_title_label.h"
#include "text_utils/text_utils.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

ConfigureTagSetPage::ConfigureTagSetPage(HelperWidget& helper, const ConfigureTagsServices& services)
    : ConfigureTagOrTagSetPage(helper, services)
    , m_name(std::make_unique<TagSetNameComponent>())
    , m_number(std::make_unique<TagSetNumberComponent>())
    , m_colour(std::make_unique<TagSetColourComponent>(services.palettes))
{
    createWidgets();
}

// The components go before the widgets they placed.
ConfigureTagSetPage::~ConfigureTagSetPage()
{
    m_name.reset();
    m_number.reset();
    m_colour.reset();
}

void ConfigureTagSetPage::createWidgets()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_title = new VeskoTitleLabel(this);
    layout->addWidget(m_title);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // The name is added first so that its editor lands at index 1 of the row, the index given the
    // stretch below.
    m_name->addToRow(row);
    m_number->addToRow(row);
    m_colour->addToRow(row);
    // The name's editor takes the spare width.
    row->setStretch(1, 1);
    layout->addLayout(row);
    // The casts give the three pointers one common type, which the braced list needs for the loop.
    for (FormComponent* component : {static_cast<FormComponent*>(m_name.get()), static_cast<FormComponent*>(m_number.get()),
                                     static_cast<FormComponent*>(m_colour.get())}) {
        component->undoFramework = &m_services.undo;
        component->commandServices = m_services.commands;
        component->retranslate();
    }
    m_number->setUserNumberArray(int(TagSet::_getArrayId()));
    layout->addItem(createSpacer());
    m_segments = new VeskoSegmentedControl(this);
    // The segments start without text, and retranslate fills it in. Their order must match the
    // Segment values and the order of the pages in m_views: tags at 0, properties at 1.
    m_segments->addSegment(QString());
    m_segments->addSegment(QString());
    auto* segmentRow = new QHBoxLayout;
    segmentRow->addStretch(1);
    segmentRow->addWidget(m_segments);
    segmentRow->addStretch(1);
    layout->addLayout(segmentRow);
    m_views = new QStackedWidget(this);
    m_tagsStack = new QStackedWidget(m_views);
    m_propertiesStack = new QStackedWidget(m_views);
    m_views->addWidget(m_tagsStack);
    m_views->addWidget(m_propertiesStack);
    layout->addWidget(m_views, 1);
    connect(m_segments, &VeskoSegmentedControl::currentIndexChanged, m_views, &QStackedWidget::setCurrentIndex);
    setFocusProxy(m_name->editor());
}

void ConfigureTagSetPage::addTagsWidget(ConfigureTagSetWidget* widget)
{
    // The map, stack and current pointer passed here decide which view the widget belongs to;
    // addPropertiesWidget passes the other three.
    fileWidget(widget, m_tagsWidgets, m_tagsStack, m_currentTags);
}

void ConfigureTagSetPage::addPropertiesWidget(ConfigureTagSetWidget* widget)
{
    fileWidget(widget, m_propertiesWidgets, m_propertiesStack, m_currentProperties);
}

void ConfigureTagSetPage::fileWidget(ConfigureTagSetWidget* widget, WidgetMap& map, QStackedWidget* stack,
                                     ConfigureTagSetWidget*& current)
{
    if (!widget)
        return;
    const std::uint8_t kind = widget->getTagSetType();
    if (const auto filed = map.find(kind); filed != map.end()) {
        ConfigureTagSetWidget* old = filed->second;
        stack->removeWidget(old);
        // current is a reference to the page's own member, so a replaced widget does not stay
        // behind as a dangling pointer. It moves to whatever the stack now shows, or to null if
        // the stack is empty.
        if (current == old)
            current = qobject_cast<ConfigureTagSetWidget*>(stack->currentWidget());
        old->deleteLater();
        map.erase(filed);
    }
    map[kind] = widget;
    // The kind serves as the wanted position, limited to the number of widgets present: kind 4
    // filed into a stack of two goes in at index 2. Widgets are later shown by pointer, so the
    // position does not affect which one is found.
    stack->insertWidget(std::min(int(kind), stack->count()), widget);
    connect(widget, &ConfigureTagSetWidget::validityChanged, this, &HelperPage::validityChanged);
}

ConfigureTagSetWidget* ConfigureTagSetPage::tagsWidget(std::uint8_t kind) const
{
    const auto found = m_tagsWidgets.find(kind);
    return found == m_tagsWidgets.end() ? nullptr : found->second;
}

ConfigureTagSetWidget* ConfigureTagSetPage::propertiesWidget(std::uint8_t kind) const
{
    const auto found = m_propertiesWidgets.find(kind);
    return found == m_propertiesWidgets.end() ? nullptr : found->second;
}

void ConfigureTagSetPage::setTagSet(std::uint32_t tagSetId)
{
    m_tagSetId = tagSetId;
    m_name->objectId = int(tagSetId);
    m_number->objectId = int(tagSetId);
    m_colour->objectId = int(tagSetId);
    const auto tagSet = Archive::findObject<TagSet>(tagSetId);
    // A set that is not found is treated as PlainBase, and the lookups below give null if nothing
    // is filed for that kind.
    const std::uint8_t kind = tagSet ? std::uint8_t(tagSet->getType()) : std::uint8_t(TagSet::PlainBase);
    m_currentTags = tagsWidget(kind);
    m_currentProperties = propertiesWidget(kind);
    if (m_currentTags) {
        m_currentTags->setTagSet(tagSetId);
        m_tagsStack->setCurrentWidget(m_currentTags);
        m_tagsStack->setFocusProxy(m_currentTags);
    }
    if (m_currentProperties) {
        m_currentProperties->setTagSet(tagSetId);
        m_propertiesStack->setCurrentWidget(m_currentProperties);
        m_propertiesStack->setFocusProxy(m_currentProperties);
    }
    loadComponents();
    // A kind with tags opens on them, and the switch is visible if it has properties too. A kind
    // with properties alone opens on those and hides the switch.
    if (m_currentTags) {
        m_segments->setCurrentIndex(TagsSegment);
        m_segments->setVisible(m_currentProperties != nullptr);
    } else if (m_currentProperties) {
        m_segments->setCurrentIndex(PropertiesSegment);
        m_segments->setVisible(false);
    }
    // Set directly as well, so the view is right even if the segment index was already the same
    // and no change was signalled.
    m_views->setCurrentIndex(m_segments->currentIndex());
    retranslate();
    emit validityChanged();
}

void ConfigureTagSetPage::loadComponents()
{
    const auto tagSet = m_tagSetId < 0 ? Archive::ConstObjectPtr<TagSet>()
                                       : Archive::findObject<TagSet>(std::uint32_t(m_tagSetId));
    if (!tagSet)
        return;
    // The name is left to applyTexts, which setTagSet reaches through retranslate.
    m_number->setValue(unsigned(tagSet->getUserNumber()));
    m_colour->setValue(unsigned(tagSet->getColour()));
}

void ConfigureTagSetPage::applyTexts()
{
    const auto tagSet = m_tagSetId < 0 ? Archive::ConstObjectPtr<TagSet>()
                                       : Archive::findObject<TagSet>(std::uint32_t(m_tagSetId));
    if (!tagSet)
        return;
    m_title->setText(
        tr("Configure the %1 tag set").arg(TextUtils::tagSetTypeName(tagSet->getType()).toLower()));
    const TextUtils::TagSetName name = TextUtils::tagSetName(std::uint32_t(m_tagSetId));
    if (undoManager())
        undoManager()->text = tr("Configure %1").arg(name.text.toLower());
    // Holds back the editor's signals until the method returns, so that filling in the name does
    // not look like typing to its listeners.
    const QSignalBlocker blocker(m_name->editor());
    // A default name goes in as the placeholder of an empty field, and a name of the set's own as
    // the value with no placeholder.
    m_name->setValue(name.defaulted ? QString() : name.text);
    m_name->setPlaceholderText(name.defaulted ? name.text : QString());
}

void ConfigureTagSetPage::retranslate()
{
    applyTexts();
    m_name->retranslate();
    m_number->retranslate();
    m_colour->retranslate();
    m_segments->setSegmentText(TagsSegment, tr("Tags"));
    m_segments->setSegmentText(PropertiesSegment, tr("Properties"));
    setFinishButtonText(tr("Commit"));
}

bool ConfigureTagSetPage::isComplete() const
{
    // A view without a widget does not stand in the way: the page is incomplete only if a widget
    // is present and not valid.
    return !(m_currentTags && !m_currentTags->isValid()) && !(m_currentProperties && !m_currentProperties->isValid());
}

void ConfigureTagSetPage::onActivated()
{
    // Paused while the tag page was open.
    if (undoManager() && undoManager()->isPaused())
        undoManager()->resume();
}

bool ConfigureTagSetPage::hasTypingNotCommitted() const
{
    return m_name && m_name->hasTypingNotCommitted();
}

bool ConfigureTagSetPage::canLeave(HelperLeaveReason reason)
{
    // Escape and Cancel on this page go back to the list as Back does.
    const bool goingBack = reason == HelperLeaveReason::Back || reason == HelperLeaveReason::Cancel;
    // Asked first, so that a refusal leaves the typing and both current widgets untouched.
    if (goingBack && !confirmLeave())
        return false;
    // This comes before the commit checks, so a Finish that is refused below has already committed
    // the typed name.
    if (m_name)
        goingBack ? m_name->dropTyping() : m_name->commitTyping();
    // The widgets can refuse only a Finish; leaving for another reason skips these checks.
    if (reason == HelperLeaveReason::Finish) {
        if (m_currentTags && !m_currentTags->canCommit()) {
            // The tags widget supplies the title and text of the notice; with an empty title the
            // page stays open without one.
            const auto [title, text] = m_currentTags->commitError();
            if (!title.isEmpty())
                showNotice(title, text, tr("Ok"));
            return false;
        }
        if (m_currentProperties && !m_currentProperties->canCommit())
            return false;
    }
    // Deactivation waits until nothing can refuse any more, so a page that stays open keeps its
    // widgets active.
    if (m_currentTags)
        m_currentTags->deactivate();
    if (m_currentProperties)
        m_currentProperties->deactivate();
    // m_tagSetId is kept, so a later change to the set still updates the title and fields, while
    // the null pointers skip the widgets until setTagSet picks them again.
    m_currentTags = nullptr;
    m_currentProperties = nullptr;
    return true;
}

void ConfigureTagSetPage::tagSetChanged(std::uint32_t tagSetId)
{
    if (m_tagSetId < 0 || tagSetId != std::uint32_t(m_tagSetId))
        return;
    // Also renews the undo text, which contains the set's name.
    applyTexts();
    loadComponents();
    if (m_currentTags)
        m_currentTags->refreshTagSet();
    if (m_currentProperties)
        m_currentProperties->refreshTagSet();
}

void ConfigureTagSetPage::tagChanged(std::uint32_t tagId)
{
    // The change names just the tag, so its set is looked up and tags of other sets are ignored.
    if (m_tagSetId < 0 || UsageTracker::getTagSetOfTag(tagId) != std::uint32_t(m_tagSetId))
        return;
    if (m_currentTags)
        m_currentTags->tagChanged(tagId);
    if (m_currentProperties)
        m_currentProperties->tagChanged(tagId);
}
