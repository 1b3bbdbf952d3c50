#pragma once

// The DALI universe already holds patch: the user chooses whether the
// discovered ballasts replace all of it or only the patch at addresses where
// a clean ballast was found.

#include "helpers/helper_menu_page.h"

#include <QMetaType>

class QDataStream;

class ConfirmDaliPatchOverwritePage : public HelperMenuPage
{
    Q_OBJECT

public:
    enum Option : int {
        DiscardAllPatch = 0,
        KeepNonClashingPatch = 1,
    };

    explicit ConfirmDaliPatchOverwritePage(HelperWidget& helper);

    void retranslate() override;
};

QDataStream& operator<<(QDataStream& stream, ConfirmDaliPatchOverwritePage::Option option);
QDataStream& operator>>(QDataStream& stream, ConfirmDaliPatchOverwritePage::Option& option);

Q_DECLARE_METATYPE(ConfirmDaliPatchOverwritePage::Option)
