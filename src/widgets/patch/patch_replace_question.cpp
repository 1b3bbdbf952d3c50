/*
 * Finds which fixtures a patch would push out, words the question about them and turns the
 * dialog's answer into a bool. The id list from `displacedFixtures` is what `text` and `ask` take;
 * nothing is stored between the calls.
 */
#include "widgets/patch/patch_replace_question.h"

#include "appengine/usage_tracker/patch_record_container.h"
#include "pellin_widgets/app/dialog_service.h"
#include "text_utils/text_utils.h"

#include <QStringList>

#include <set>

std::vector<std::uint32_t> PatchReplaceQuestion::displacedFixtures(const PatchRecordContainer& replaced,
                                                                   const PatchRecordContainer& patched)
{
    // Only entries with containerId -1 are compared. With 4, 7, 7 and 9 replaced and 7 patched
    // again, the sets leave 4 and 9, sorted and without repeats.
    std::set<std::int32_t> kept;
    for (const PatchRecordContainer::Entry& entry : patched)
        if (entry.containerId == -1)
            kept.insert(entry.objectId);
    std::set<std::uint32_t> displaced;
    for (const PatchRecordContainer::Entry& entry : replaced)
        if (entry.containerId == -1 && entry.objectId >= 0 && kept.count(entry.objectId) == 0)
            displaced.insert(std::uint32_t(entry.objectId));
    return {displaced.begin(), displaced.end()};
}

QString PatchReplaceQuestion::title()
{
    return tr("Replace patched fixtures?");
}

QString PatchReplaceQuestion::text(const std::vector<std::uint32_t>& fixtures)
{
    QStringList names;
    for (std::size_t i = 0; i < fixtures.size() && i < NamedFixtures; ++i)
        names << TextUtils::fixturePlanLabel(fixtures[i]);
    QString list = names.join(QStringLiteral(", "));
    // Eight fixtures give six labels "and 2 more", while the count in the sentence below stays 8.
    if (fixtures.size() > NamedFixtures)
        list = tr("%1 and %n more", nullptr, int(fixtures.size() - NamedFixtures)).arg(list);
    return tr("These addresses are in use: patching here unpatches %n fixture(s): %1.", nullptr, int(fixtures.size()))
        .arg(list);
}

bool PatchReplaceQuestion::ask(DialogService& dialogs, QWidget* parent, const std::vector<std::uint32_t>& fixtures)
{
    const QList<DialogService::Button> buttons{{tr("Replace"), QMessageBox::AcceptRole},
                                               {QString(), QMessageBox::RejectRole}};
    // Replace is first in the button list, and 0 is read as that choice, so the order of the
    // buttons matters.
    return dialogs.showMessage(parent, QMessageBox::Question, title(), text(fixtures), tr("Undo patches them back."),
                               buttons)
           == 0;
}
