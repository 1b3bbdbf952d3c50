#pragma once

// An overlay that asks for one line of text and accepts it only when it
// matches a pattern: OK with text that does not match shows the message,
// selects the text and keeps the dialog open, and from then on every edit is
// checked as it is typed. The result is the accepted text, or an invalid
// value when cancelled. The dialog is meant to be kept and shown again: it
// comes back empty. A subclass gives the texts; the user of the dialog the
// pattern (unanchored: a pattern meant to cover the whole text anchors
// itself; no pattern accepts anything).

#include "pellin_widgets/translatable_widget.h"
#include "style/vesko_overlay_dialog.h"

#include <QRegularExpression>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class VeskoHeaderLabel;

class ValidatedInputDialog : public TranslatableWidget<VeskoOverlayDialog, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit ValidatedInputDialog(QWidget* host);
    ~ValidatedInputDialog() override;

    void setRegularExpression(const QRegularExpression& pattern);
    QString text() const;
    bool matches(const QString& text) const;
    // Shows or hides the invalid-input message, with the live check.
    void setMessageVisible(bool visible);
    // Back to an empty edit without message or live check.
    void resetValidation();

    void accept() override;
    void reject() override;
    void retranslate() override;

    virtual QString titleText() const { return {}; }
    virtual QString subtitleText() const { return {}; }
    virtual QString labelText() const { return {}; }
    virtual QString invalidText() const { return {}; }
    // The message for the text entered, naming what is wrong in it; the
    // general invalidText() unless a dialog knows better.
    virtual QString invalidTextFor(const QString& /*text*/) const { return invalidText(); }
    virtual QString placeholderText() const { return {}; }

    QLineEdit* edit() const { return m_edit; }
    QLabel* message() const { return m_message; }
    QLabel* label() const { return m_label; }
    VeskoHeaderLabel* header() const { return m_header; }
    QDialogButtonBox* buttonBox() const { return m_buttonBox; }
    bool liveValidation() const { return m_liveValidation; }

private:
    void checkText(const QString& text);

    VeskoHeaderLabel* m_header = nullptr;
    QLabel* m_label = nullptr;
    QLabel* m_message = nullptr;
    QLineEdit* m_edit = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
    bool m_liveValidation = false;
    QRegularExpression m_pattern;
};
