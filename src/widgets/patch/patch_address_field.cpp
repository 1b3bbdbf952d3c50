#include "widgets/patch/patch_address_field.h"

#include <QIntValidator>

#include <algorithm>
#include <utility>

namespace {

// Digits only, and more of them than any universe has channels, so that an
// address past the universe's end is typed in full and refused with words.
constexpr int LargestTyped = 99999;

} // namespace

PatchAddressField::PatchAddressField(std::function<bool(int address)> patch, QWidget* parent)
    : QLineEdit(parent), m_patch(std::move(patch))
{
    setObjectName(QStringLiteral("patchAddressField"));
    setValidator(new QIntValidator(0, LargestTyped, this));
    setClearButtonEnabled(false);
    setMaxLength(5);
    connect(this, &QLineEdit::returnPressed, this, &PatchAddressField::commit);
    retranslate();
}

void PatchAddressField::retranslate()
{
    setPlaceholderText(tr("Address"));
    // Five digits or the placeholder, with the frame's margins: it shares the
    // narrow tool bar over the universe list.
    const QFontMetrics metrics = fontMetrics();
    const int text =
        std::max(metrics.horizontalAdvance(QStringLiteral("00000")), metrics.horizontalAdvance(placeholderText()));
    setFixedWidth(text + 3 * metrics.averageCharWidth());
    setToolTip(tr("Type the address the selected fixtures start at, then press Return to patch them there"));
    setAccessibleName(tr("Patch at address"));
}

void PatchAddressField::commit()
{
    bool ok = false;
    const int address = text().toInt(&ok);
    // Emptied without an undo step of its own: Ctrl+Z next takes the patch back.
    if (ok && m_patch && m_patch(address))
        setText(QString());
}
