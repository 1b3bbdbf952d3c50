#pragma once

// The errors met while the fixture library loaded, one card each, with the
// action that opens a failing definition file for editing.

#include "helpers/helper_list_page.h"

#include <QStringList>

class FixtureLibraryErrorItemDelegate;
class FixtureLibraryErrorsModel;

class FixtureLibraryErrorsPage : public HelperListPage
{
    Q_OBJECT

public:
    FixtureLibraryErrorsPage(HelperWidget& helper, FixtureLibraryErrorsModel& errors,
                             const QStringList& libraryFolders);

    void retranslate() override;
    void styleChanged() override;
    FixtureLibraryErrorItemDelegate* delegate() const { return m_delegate; }

private:
    FixtureLibraryErrorsModel& m_errors;
    FixtureLibraryErrorItemDelegate* m_delegate = nullptr;
};
