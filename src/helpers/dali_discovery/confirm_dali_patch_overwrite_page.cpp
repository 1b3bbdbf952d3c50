#include "helpers/dali_discovery/confirm_dali_patch_overwrite_page.h"

#include <QDataStream>

ConfirmDaliPatchOverwritePage::ConfirmDaliPatchOverwritePage(HelperWidget& helper)
    : HelperMenuPage(helper)
{
    setObjectName(QStringLiteral("confirmDaliPatchOverwritePage"));
    qRegisterMetaType<Option>("ConfirmDaliPatchOverwritePage::Option");
    for (const Option option : {DiscardAllPatch, KeepNonClashingPatch}) {
        HelperChoice choice;
        choice.value = QVariant::fromValue(option);
        addItem(choice);
    }
    retranslate();
}

void ConfirmDaliPatchOverwritePage::retranslate()
{
    setTitle(tr("There is existing DALI patch."));
    setSubtitle(tr("Which of the patch do you want to keep?"));
    setItem(QVariant::fromValue(DiscardAllPatch), tr("Discard all patch"), QString());
    setItem(QVariant::fromValue(KeepNonClashingPatch), tr("Keep non-clashing patch"), QString());
}

QDataStream& operator<<(QDataStream& stream, ConfirmDaliPatchOverwritePage::Option option)
{
    return stream << qint32(option);
}

QDataStream& operator>>(QDataStream& stream, ConfirmDaliPatchOverwritePage::Option& option)
{
    qint32 value = 0;
    stream >> value;
    option = ConfirmDaliPatchOverwritePage::Option(value);
    return stream;
}
