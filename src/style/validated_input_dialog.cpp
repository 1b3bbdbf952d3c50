/*
 * Checks one line of text against a pattern and ends the overlay with it, or with an invalid value
 * on cancel. The first refused OK switches on m_liveValidation, and from then on textChanged leads
 * to checkText, which shows or hides the message with each edit. Both ways of closing go through
 * resetValidation, so the next showing starts empty and unchecked.
 */
#include "style/validated_input_dialog.h"

#include "style/vesko_header_label.h"
#include "style/vesko_overlay_frame.h"
#include "style/vesko_style.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

ValidatedInputDialog::ValidatedInputDialog(QWidget* host)
    : TranslatableWidget<VeskoOverlayDialog, Ui::NoForm>(host)
    , m_header(new VeskoHeaderLabel(frame()))
    , m_label(new QLabel(frame()))
    , m_message(new QLabel(frame()))
    , m_edit(new QLineEdit(frame()))
    , m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, frame()))
{
    // Under another application style the message keeps its ordinary text colour.
    if (const auto* style = qobject_cast<const VeskoStyle*>(QApplication::style())) {
        QPalette palette = m_message->palette();
        const QColor negative = style->colour(VeskoStyle::ErrorText);
        if (negative.isValid()) {
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                palette.setColor(group, QPalette::WindowText, negative);
            m_message->setPalette(palette);
        }
    }
    m_message->hide();

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_label);
    row->addStretch(1);
    row->addWidget(m_message);
    auto* layout = new QVBoxLayout(frame());
    layout->addWidget(m_header);
    layout->addLayout(row);
    layout->addWidget(m_edit);
    layout->addWidget(m_buttonBox);
    layout->addStretch(1);
    setFocusProxy(m_edit);

    connect(m_buttonBox, &QDialogButtonBox::accepted, this, [this] { accept(); });
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, [this] { reject(); });
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_liveValidation)
            checkText(text);
    });
}

ValidatedInputDialog::~ValidatedInputDialog() = default;

void ValidatedInputDialog::setRegularExpression(const QRegularExpression& pattern)
{
    m_pattern = pattern;
    // Text already refused is judged again at once by the new pattern.
    if (m_liveValidation)
        checkText(m_edit->text());
}

QString ValidatedInputDialog::text() const
{
    return m_edit->text();
}

bool ValidatedInputDialog::matches(const QString& text) const
{
    // A match anywhere is enough: "[0-9]+" accepts "a1b", "^[0-9]+$" does not. A
    // default-constructed pattern matches every text.
    return m_pattern.match(text).hasMatch();
}

void ValidatedInputDialog::setMessageVisible(bool visible)
{
    m_message->setVisible(visible);
    // The flag is separate from the label's visibility: checkText hides the message for good text,
    // but checking goes on.
    m_liveValidation = visible;
}

void ValidatedInputDialog::resetValidation()
{
    // The live check goes off before the edit is cleared; otherwise clearing would check the empty
    // text and could bring the message back.
    setMessageVisible(false);
    m_edit->clear();
}

void ValidatedInputDialog::accept()
{
    const QString entered = m_edit->text();
    if (!matches(entered)) {
        m_message->setText(invalidTextFor(entered));
        setMessageVisible(true);
        m_edit->setFocus(Qt::OtherFocusReason);
        m_edit->selectAll();
        return;
    }
    // A receiver of `finished` may delete the dialog.
    const QPointer<ValidatedInputDialog> self(this);
    // The text was copied beforehand, and the reset waits until receivers have run, so they can
    // still read text().
    done(QVariant(entered));
    if (self)
        resetValidation();
}

void ValidatedInputDialog::reject()
{
    // Here the reset comes first, so no member is touched after done, when the dialog may be gone.
    // Receivers find text() already empty.
    resetValidation();
    done(QVariant());
}

void ValidatedInputDialog::retranslate()
{
    m_header->setTitle(titleText());
    m_header->setSubtitle(subtitleText());
    m_label->setText(labelText());
    m_message->setText(invalidText());
    m_edit->setPlaceholderText(placeholderText());
}

void ValidatedInputDialog::checkText(const QString& text)
{
    const bool refused = !matches(text);
    if (refused)
        m_message->setText(invalidTextFor(text));
    // Sets the label directly instead of calling setMessageVisible, which would end the live check
    // at the first good text.
    m_message->setVisible(refused);
}
