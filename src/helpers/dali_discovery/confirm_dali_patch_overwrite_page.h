#pragma once

// The DALI universe already holds patch: the user chooses whether the
// discovered ballasts replace all of it or only the patch at addresses where
// a clean ballast was found. Each answer says how many fixtures it keeps and
// drops, counted from the ballasts found as the page is shown.

#include "helpers/helper_menu_page.h"

#include <QMetaType>

class DaliDiscoveryHelperEngine;
class QDataStream;

class ConfirmDaliPatchOverwritePage : public HelperMenuPage
{
    Q_OBJECT

public:
    enum Option : int {
        DiscardAllPatch = 0,
        KeepNonClashingPatch = 1,
    };

    ConfirmDaliPatchOverwritePage(HelperWidget& helper, const DaliDiscoveryHelperEngine& engine);

    void retranslate() override;
    void onActivated() override;

private:
    const DaliDiscoveryHelperEngine& m_engine;
};

QDataStream& operator<<(QDataStream& stream, ConfirmDaliPatchOverwritePage::Option option);
QDataStream& operator>>(QDataStream& stream, ConfirmDaliPatchOverwritePage::Option& option);

Q_DECLARE_METATYPE(ConfirmDaliPatchOverwritePage::Option)
