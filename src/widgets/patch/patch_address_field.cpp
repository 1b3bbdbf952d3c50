#include "widgets/patch/patch_address_field.h"

#include <QIntValidator>
#include <QPointer>

#include <utility>

namespace {

// Digits only, and more of them than any universe has channels, so that an
// address past the universe's end is typed in full and refused with words.
constexpr int LargestTyped = 99999;

} // namespace

PatchAddressField::PatchAddressField(Patch patch, QWidget* parent)
    : QLineEdit(parent)
    , m_patch(std::move(patch))
{
    setObjectName(QStringLiteral("patchAddressField"));
    setValidator(new QIntValidator(0, LargestTyped, this));
    setClearButtonEnabled(false);
    setMaxLength(5);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QLineEdit::returnPressed, this, &PatchAddressField::commit);
    retranslate();
}

void PatchAddressField::retranslate()
{
    setPlaceholderText(tr("Address"));
    // At least five digits; beyond them as wide as the universe list.
    const QFontMetrics metrics = fontMetrics();
    setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("00000")) + 3 * metrics.averageCharWidth());
    setToolTip(tr("Type the address the selected fixtures start at, then press Return to patch them there"));
    setAccessibleName(tr("Patch at address"));
}

void PatchAddressField::commit()
{
    bool ok = false;
    const int address = text().toInt(&ok);
    if (!ok || !m_patch)
        return;
    // Emptied without an undo step of its own: Ctrl+Z next takes the patch
    // back. The question over taken addresses answers later, so the field
    // may be gone by then.
    m_patch(address, [field = QPointer<PatchAddressField>(this), typed = text()] {
        if (field && field->text() == typed)
            field->setText(QString());
    });
}
