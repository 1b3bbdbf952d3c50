#pragma once

// A message or question as an overlay: a title, a text and a row of buttons,
// each yielding a value: the value it was added with, else its standard
// button, else the button itself. Return gives the value of the one button
// with the accept role and Escape that of the one with the reject role, when
// there is exactly one; otherwise they do nothing. Closing the host's window
// gives the reject button's value, or an invalid value (cancelled) when there
// is none, so that a message without a reject button never keeps the window
// open for good.

#include "style/vesko_overlay_dialog.h"

#include <QDialogButtonBox>
#include <QMap>

class QAbstractButton;
class QPushButton;
class VeskoHeaderLabel;

class VeskoMessageOverlayDialog : public VeskoOverlayDialog
{
    Q_OBJECT

public:
    explicit VeskoMessageOverlayDialog(QWidget* host);

    void setTitle(const QString& title);
    void setText(const QString& text);

    // Replaces every button; earlier values are forgotten.
    void setStandardButtons(QDialogButtonBox::StandardButtons buttons);
    // An invalid value leaves a value stored earlier for the button as it is.
    void addButton(QAbstractButton* button, QDialogButtonBox::ButtonRole role, const QVariant& value = {});
    QPushButton* addButton(const QString& text, QDialogButtonBox::ButtonRole role, const QVariant& value = {});
    QPushButton* addButton(QDialogButtonBox::StandardButton button, const QVariant& value = {});
    void removeButton(QAbstractButton* button);
    void clear();

    QVariant buttonResult(QAbstractButton* button) const;

    void accept() override;
    void reject() override;

    VeskoHeaderLabel* header() const { return m_header; }
    QDialogButtonBox* buttonBox() const { return m_buttonBox; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void storeValue(QAbstractButton* button, const QVariant& value);
    void updateDefaultResults();

    VeskoHeaderLabel* m_header = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
    QMap<QAbstractButton*, QVariant> m_buttonValues;
    QVariant m_acceptResult;
    QVariant m_rejectResult;
};
