/*
 * Presents the two ways of treating existing patch as a menu and takes the wording of both answers
 * from the engine. The constructor adds an item for each Option, and retranslate fills in the
 * texts by the same values. The stream operators carry an Option as a 32-bit integer.
 */
#include "helpers/dali_discovery/confirm_dali_patch_overwrite_page.h"

#include "helpers/dali_discovery/dali_discovery_helper_engine.h"

#include <QDataStream>

ConfirmDaliPatchOverwritePage::ConfirmDaliPatchOverwritePage(HelperWidget& helper,
                                                             const DaliDiscoveryHelperEngine& engine)
    : HelperMenuPage(helper)
    , m_engine(engine)
{
    setObjectName(QStringLiteral("confirmDaliPatchOverwritePage"));
    qRegisterMetaType<Option>("ConfirmDaliPatchOverwritePage::Option");
    // Each answer says what it does and names what it deletes.
    setWrapsDescriptions(true);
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
    // Where both answers do the same, that is said once, over them.
    const QString alike = m_engine.patchChoicesAlikeText();
    const QString question = tr("Which of the patch do you want to keep?");
    setSubtitle(alike.isEmpty() ? question : question + QLatin1Char('\n') + alike);
    // True asks for the text of discarding all. This is the reverse of the enum's numbers (0
    // discards, 1 keeps), so passing the option itself would swap the two texts.
    setItem(QVariant::fromValue(DiscardAllPatch), tr("Discard all patch"), m_engine.patchChoiceText(true));
    setItem(QVariant::fromValue(KeepNonClashingPatch), tr("Keep non-clashing patch"),
            m_engine.patchChoiceText(false));
}

void ConfirmDaliPatchOverwritePage::onActivated()
{
    // The counts follow the last discovery.
    retranslate();
}

QDataStream& operator<<(QDataStream& stream, ConfirmDaliPatchOverwritePage::Option option)
{
    // The number itself is written, so renumbering the enumerators would change the meaning of
    // data already stored.
    return stream << qint32(option);
}

QDataStream& operator>>(QDataStream& stream, ConfirmDaliPatchOverwritePage::Option& option)
{
    qint32 value = 0;
    stream >> value;
    option = ConfirmDaliPatchOverwritePage::Option(value);
    return stream;
}
