/*
 * Joins the list of load errors to its cards and to the notice shown when a file does not open,
 * and counts the errors anew for the subtitle at each retranslation.
 */
#include "helpers/fixture_library_errors_page.h"

#include "helpers/fixture_library_error_item_delegate.h"
#include "models/fixture_library_errors_model.h"
#include "style/future_variant.h"

FixtureLibraryErrorsPage::FixtureLibraryErrorsPage(HelperWidget& helper, FixtureLibraryErrorsModel& errors,
                                                   const QStringList& libraryFolders)
    : HelperListPage(helper), m_errors(errors)
{
    setObjectName(QStringLiteral("fixtureLibraryErrorsPage"));
    m_delegate = new FixtureLibraryErrorItemDelegate(libraryFolders, this);
    connect(m_delegate, &FixtureLibraryErrorItemDelegate::openFailed, this,
            [this](const QString& title, const QString& reason) {
                // Told without holding the list: the notice closes itself when answered.
                if (FutureVariant* answer = showMessageAsync(title, reason, tr("OK"))) {
                    // The page owns the pending answer, so it goes with the page if nobody
                    // answers; once answered, deleteLater frees it after its signal has been
                    // delivered.
                    answer->setParent(this);
                    connect(answer, &FutureVariant::variantReady, answer, &QObject::deleteLater);
                }
            });
    setModel(&m_errors);
    setItemDelegate(m_delegate);
    retranslate();
}

void FixtureLibraryErrorsPage::retranslate()
{
    setTitle(tr("Fixture library errors"));
    // The row count fills %n, so 3 rows give "There are 3 error(s)" where no translation supplies
    // a plural form.
    setSubtitle(tr("There are %n error(s) in the fixture library.", nullptr, m_errors.rowCount()));
}

void FixtureLibraryErrorsPage::styleChanged()
{
    m_delegate->reloadIcons();
}
