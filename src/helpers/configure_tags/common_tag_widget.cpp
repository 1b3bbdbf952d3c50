/*
 * Lays out and fills the editor for one tag. The constructor builds the rows the set's kind calls
 * for and leaves the pointers of the others null, so later methods test the pointers and not the
 * kind. applyTag points the components at a tag and then calls load, which reads the tag from the
 * archive and puts its values into the fields. For a custom set, load also chooses between the
 * default button and the default note.
 */
#include "helpers/configure_tags/common_tag_widget.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "helpers/configure_tags/tag_name_component.h"
#include "helpers/configure_tags/tag_number_component.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "text_utils/text_utils.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CommonTagWidget::CommonTagWidget(std::uint8_t tagSetType, const ConfigureTagsServices& services, QWidget* parent)
    : ConfigureTagWidget(services, parent)
    , m_type(tagSetType)
    , m_name(std::make_unique<TagNameComponent>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_column = layout;
    auto* grid = new QGridLayout;
    m_grid = grid;
    grid->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    m_name->addToGrid(grid);
    m_name->undoFramework = &services.undo;
    m_name->commandServices = services.commands;
    // m_number stays null for a rotary dial, and numberComponent() then returns null.
    if (tagSetType != TagSet::RotaryDial) {
        m_number = std::make_unique<TagNumberComponent>();
        m_number->addToGrid(grid);
        m_number->undoFramework = &services.undo;
        m_number->commandServices = services.commands;
    }
    if (tagSetType == TagSet::Custom) {
        auto* row = new QHBoxLayout;
        m_setAsDefault = new QPushButton(this);
        m_setAsDefault->setObjectName(QStringLiteral("setAsDefaultButton"));
        m_defaultLabel = new QLabel(this);
        row->addWidget(m_setAsDefault);
        row->addWidget(m_defaultLabel);
        row->addStretch(0);
        layout->addLayout(row);
        // The click is passed on as a signal; the widget itself does not change the set's order.
        connect(m_setAsDefault, &QPushButton::clicked, this, &CommonTagWidget::setAsDefault);
    }
    layout->addStretch(0);
    setFocusPolicy(Qt::StrongFocus);
    // During construction this runs CommonTagWidget's own version, even for a derived class, whose
    // texts must be set by its own constructor.
    retranslate();
}

void CommonTagWidget::addToColumn(QWidget* widget)
{
    // The closing stretch is the last item, so count() - 1 is the place just before it: with the
    // grid and the stretch, count() is 2 and the widget goes in at index 1.
    m_column->insertWidget(m_column->count() - 1, widget);
}

void CommonTagWidget::addToColumn(QLayout* layout)
{
    m_column->insertLayout(m_column->count() - 1, layout);
}

// The components go before the widgets they placed.
CommonTagWidget::~CommonTagWidget() = default;

void CommonTagWidget::retranslate()
{
    m_name->retranslate();
    if (m_number)
        m_number->retranslate();
    if (m_setAsDefault)
        m_setAsDefault->setText(tr("Set as default"));
    if (m_defaultLabel)
        m_defaultLabel->setText(tr("%1 is the default tag").arg(m_displayName));
}

void CommonTagWidget::applyTag(std::int64_t tagId)
{
    m_name->objectId = int(tagId);
    if (m_number) {
        m_number->objectId = int(tagId);
        // A negative id means no tag: the number is cleared here, and load returns without
        // touching the name's text.
        if (tagId < 0) {
            m_number->clear();
        } else {
            m_number->setUserNumberArray(int(Tag::_getArrayId()));
            m_number->setUserNumberScope(int(UsageTracker::getTagSetOfTag(std::uint32_t(tagId))));
        }
    }
    load(tagId);
}

void CommonTagWidget::load(std::int64_t tagId)
{
    // The sign is tested before the cast, because -1 would turn into the id 4294967295.
    const auto tag = tagId < 0 ? Archive::ConstObjectPtr<Tag>() : Archive::findObject<Tag>(std::uint32_t(tagId));
    if (!tag)
        return;
    bool defaulted = false;
    const QString name = TextUtils::tagName(std::uint32_t(tagId), &defaulted);
    // A default name appears as the placeholder of an empty field; a name of the tag's own is the
    // value, with the default name behind it as placeholder.
    m_name->setPlaceholderText(defaulted ? name : TextUtils::tagDefaultName(std::uint32_t(tagId)));
    m_name->setValue(defaulted ? QVariant() : QVariant(name));
    if (m_number)
        m_number->setValue(unsigned(tag->getUserNumber()));
    if (!m_setAsDefault)
        return;
    // Kept so that retranslate can word the note again without reading the archive.
    m_displayName = name;
    m_defaultLabel->setText(tr("%1 is the default tag").arg(name));
    const auto tagSet = Archive::findObject<TagSet>(UsageTracker::getTagSetOfTag(std::uint32_t(tagId)));
    // If the set is not found the tag counts as not the default, and the button is shown.
    const bool isDefault = tagSet && tagSet->getDefaultTagId() == std::uint32_t(tagId);
    m_setAsDefault->setVisible(!isDefault);
    m_defaultLabel->setVisible(isDefault);
}

void CommonTagWidget::focusInEvent(QFocusEvent* event)
{
    ConfigureTagWidget::focusInEvent(event);
    // Focus moves on to the name with its text selected, so typing replaces it.
    if (QWidget* edit = m_name->editor()) {
        edit->setFocus(Qt::OtherFocusReason);
        m_name->selectAll();
    }
}
