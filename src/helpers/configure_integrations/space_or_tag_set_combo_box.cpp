/*
 * Keeps the chosen pair of array and object id and draws it by overriding the style option, since
 * there are no items to draw from. showPopup() hands the pair to the chooser and places it under
 * the box. A choice comes back through itemSelected, is stored and is then reported.
 */
#include "helpers/configure_integrations/space_or_tag_set_combo_box.h"

#include "helpers/configure_integrations/space_or_tag_set_combo_box_popup.h"
#include "model/core/project_arrays.h"
#include "style/icons.h"
#include "text_utils/text_utils.h"

#include <QEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>

SpaceOrTagSetComboBox::SpaceOrTagSetComboBox(QAbstractItemModel& spaces, QAbstractItemModel& tagSets,
                                             QWidget* parent)
    : QComboBox(parent)
{
    loadIcons();
    m_popup = new Popup(spaces, tagSets, this);
    // The pair is stored before activated is emitted, so a listener that asks arrayId() or
    // objectId() gets the new choice.
    connect(m_popup, &Popup::itemSelected, this, [this](std::int32_t arrayId, std::int32_t objectId) {
        hidePopup();
        m_arrayId = arrayId;
        m_objectId = objectId;
        update();
        emit activated(arrayId, objectId);
    });
}

SpaceOrTagSetComboBox::~SpaceOrTagSetComboBox() = default;

void SpaceOrTagSetComboBox::setCurrent(std::int32_t arrayId, std::int32_t objectId)
{
    m_arrayId = arrayId;
    m_objectId = objectId;
    update();
}

void SpaceOrTagSetComboBox::showPopup()
{
    {
        // Opens on the current choice without reporting it.
        const QSignalBlocker blocker(m_popup);
        // Has to come before show(): switching the chooser to "Ignore" runs its emitSelection(),
        // which hides the popup.
        m_popup->setCurrent(m_arrayId, m_objectId);
    }
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect box = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxListBoxPopup, this);
    const QPoint at = mapToGlobal(box.bottomLeft());
    m_popup->move(at);
    const QScreen* shown = screen();
    const int bottom = shown ? shown->availableGeometry().bottom() : at.y() + 400;
    // The chooser may reach down to the end of the screen's usable area: with the bottom at 1079
    // and the box ending at 900 it gets 179 pixels. A box below that edge gives 0, not a negative
    // height.
    m_popup->setMaximumHeight(std::max(0, bottom - at.y()));
    m_popup->setFixedWidth(width());
    m_popup->adjustSize();
    m_popup->show();
    m_popup->setFocus(Qt::OtherFocusReason);
}

void SpaceOrTagSetComboBox::hidePopup()
{
    m_popup->hide();
    QComboBox::hidePopup();
}

void SpaceOrTagSetComboBox::initStyleOption(QStyleOptionComboBox* option) const
{
    // The base class fills in the general state first; the text and icon set below would otherwise
    // be overwritten.
    QComboBox::initStyleOption(option);
    if (m_arrayId == ProjectArrays::ProjectCondition) {
        option->currentText = TextUtils::tagSetName(std::uint32_t(m_objectId)).text;
        option->currentIcon = m_tagSetIcon;
    } else if (m_arrayId == ProjectArrays::Space) {
        option->currentText = TextUtils::spaceName(std::uint32_t(m_objectId));
        option->currentIcon = m_spaceIcon;
    } else {
        option->currentText = tr("Ignore");
    }
}

void SpaceOrTagSetComboBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        loadIcons();
    QWidget::changeEvent(event);
}

void SpaceOrTagSetComboBox::loadIcons()
{
    m_spaceIcon = Icons::loadIcon(QStringLiteral("scenes"));
    m_tagSetIcon = Icons::loadIcon(QStringLiteral("tag"));
}
