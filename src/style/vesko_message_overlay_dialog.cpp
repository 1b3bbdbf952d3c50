/*
 * Shows a title, a text and a row of buttons, and ends the overlay with the value of the button
 * clicked. Values given with a button are kept in m_buttonValues; buttonResult looks there first.
 * Each change to the buttons ends in updateDefaultResults, which works out what accept() and
 * reject() return when no button was clicked. A change that bypasses these methods would leave
 * those results stale.
 */
#include "style/vesko_message_overlay_dialog.h"

#include "style/vesko_header_label.h"
#include "style/vesko_overlay_frame.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

VeskoMessageOverlayDialog::VeskoMessageOverlayDialog(QWidget* host)
    : VeskoOverlayDialog(host)
    , m_header(new VeskoHeaderLabel(frame()))
    , m_buttonBox(new QDialogButtonBox(frame()))
{
    // Without a text the title stands alone, with no empty line below it.
    m_header->setHideWhenEmpty(VeskoHeaderLabel::HideEmptySubtitle, true);
    m_buttonBox->setCenterButtons(true);
    // clicked covers buttons of every role, so the box's accepted and rejected signals are left
    // unconnected; done would otherwise run twice for one click.
    connect(m_buttonBox, &QDialogButtonBox::clicked, this,
            [this](QAbstractButton* button) { done(buttonResult(button)); });
    auto* layout = new QVBoxLayout(frame());
    layout->addWidget(m_header);
    layout->addStretch();
    layout->addWidget(m_buttonBox);
    setFocusProxy(m_buttonBox);
}

void VeskoMessageOverlayDialog::setTitle(const QString& title)
{
    m_header->setTitle(title);
    // A reader hears the question as the dialog's name, its text as the
    // description.
    setAccessibleName(title);
}

void VeskoMessageOverlayDialog::setText(const QString& text)
{
    m_header->setSubtitle(text);
    setAccessibleDescription(text);
}

void VeskoMessageOverlayDialog::setStandardButtons(QDialogButtonBox::StandardButtons buttons)
{
    m_buttonBox->setStandardButtons(buttons);
    // Drops the values of all buttons, so buttons with values are added after this call.
    m_buttonValues.clear();
    updateDefaultResults();
}

void VeskoMessageOverlayDialog::addButton(QAbstractButton* button, QDialogButtonBox::ButtonRole role,
                                          const QVariant& value)
{
    if (!button)
        return;
    m_buttonBox->addButton(button, role);
    // Stored before the update, which reads it through buttonResult.
    storeValue(button, value);
    updateDefaultResults();
}

QPushButton* VeskoMessageOverlayDialog::addButton(const QString& text, QDialogButtonBox::ButtonRole role,
                                                  const QVariant& value)
{
    QPushButton* button = m_buttonBox->addButton(text, role);
    storeValue(button, value);
    updateDefaultResults();
    return button;
}

QPushButton* VeskoMessageOverlayDialog::addButton(QDialogButtonBox::StandardButton standard, const QVariant& value)
{
    QPushButton* button = m_buttonBox->addButton(standard);
    storeValue(button, value);
    updateDefaultResults();
    return button;
}

void VeskoMessageOverlayDialog::removeButton(QAbstractButton* button)
{
    m_buttonBox->removeButton(button);
    // The box does not delete a removed button, but its value must go, or it would return if the
    // button were added again without one.
    m_buttonValues.remove(button);
    updateDefaultResults();
}

void VeskoMessageOverlayDialog::clear()
{
    m_buttonBox->clear();
    // The box has deleted its buttons, so the keys no longer point to anything.
    m_buttonValues.clear();
    updateDefaultResults();
}

QVariant VeskoMessageOverlayDialog::buttonResult(QAbstractButton* button) const
{
    if (!button)
        return {};
    // An Ok button added with the value 5 gives 5; without a value it gives QDialogButtonBox::Ok.
    const auto stored = m_buttonValues.constFind(button);
    if (stored != m_buttonValues.constEnd())
        return *stored;
    const QDialogButtonBox::StandardButton standard = m_buttonBox->standardButton(button);
    if (standard != QDialogButtonBox::NoButton)
        return QVariant::fromValue(standard);
    // A custom button without a value is its own result, so the receiver can compare pointers.
    return QVariant::fromValue(button);
}

void VeskoMessageOverlayDialog::accept()
{
    // Does nothing unless exactly one button has the accept role, so an ambiguous message stays
    // open.
    if (m_acceptResult.isValid())
        done(m_acceptResult);
}

void VeskoMessageOverlayDialog::reject()
{
    // Without a single reject button the message cannot be dismissed this way; closing the window
    // is handled in eventFilter.
    if (m_rejectResult.isValid())
        done(m_rejectResult);
}

bool VeskoMessageOverlayDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Without a reject button the close ends the message as cancelled rather
    // than keeping the window open for as long as the message is up.
    if (watched == window() && event->type() == QEvent::Close && !m_rejectResult.isValid()) {
        // The close is used up by the message: the window ignores it and stays open. With a valid
        // reject result the base class handles the event instead.
        done(QVariant());
        event->ignore();
        return true;
    }
    return VeskoOverlayDialog::eventFilter(watched, event);
}

void VeskoMessageOverlayDialog::storeValue(QAbstractButton* button, const QVariant& value)
{
    // An invalid value means none was given; storing it would hide the fallbacks in buttonResult.
    if (button && value.isValid())
        m_buttonValues.insert(button, value);
}

void VeskoMessageOverlayDialog::updateDefaultResults()
{
    QAbstractButton* acceptButton = nullptr;
    QAbstractButton* rejectButton = nullptr;
    int accepting = 0;
    int rejecting = 0;
    // Counted afresh each time, so removals need no bookkeeping. Only the accept and reject roles
    // count: Yes and No buttons have roles of their own and set no default.
    for (QAbstractButton* button : m_buttonBox->buttons()) {
        const QDialogButtonBox::ButtonRole role = m_buttonBox->buttonRole(button);
        if (role == QDialogButtonBox::AcceptRole && ++accepting == 1)
            acceptButton = button;
        if (role == QDialogButtonBox::RejectRole && ++rejecting == 1)
            rejectButton = button;
    }
    // Ok together with Save makes two accepting buttons, so neither is chosen and the result is
    // invalid.
    m_acceptResult = accepting == 1 ? buttonResult(acceptButton) : QVariant();
    m_rejectResult = rejecting == 1 ? buttonResult(rejectButton) : QVariant();
}
