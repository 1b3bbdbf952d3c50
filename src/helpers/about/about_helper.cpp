#include "helpers/about/about_helper.h"

#include "helpers/helper_page.h"
#include "pellin_widgets/window_utilities.h"
#include "appengine/services/application_identity.h"
#include "appengine/flavours/flavour_definition.h"
#include "pellin_core/software_version.h"
#include "style/desktop_opener.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AboutHelper::AboutHelper(const FlavourDefinition& flavour, QWidget* parent) : HelperWidget(parent)
{
    setObjectName(QStringLiteral("aboutHelper"));
    setWindowTitle(tr("About %1").arg(VeskoIdentity::fullProductName));
    setTitle(windowTitle());
    auto* aboutPage = new HelperPage(*this);
    aboutPage->setButtonMask(HelperNavigation::Finish);
    auto* layout = new QVBoxLayout(aboutPage);
    auto* name = new QLabel(VeskoIdentity::fullProductName, aboutPage);
    QFont nameFont = scaledFont(name->font(), 1.5);
    nameFont.setBold(true);
    name->setFont(nameFont);
    layout->addWidget(name);
    layout->addWidget(new QLabel(tr("Version %1").arg(SoftwareVersion::program().toString(true)), aboutPage));

    const std::pair<const QUrl*, const char*> pages[] = {
        {&flavour.facebookPage, "facebook"},
        {&flavour.instagramPage, "instagram"},
        {&flavour.linkedInPage, "linked_in"},
        {&flavour.twitterPage, "twitter"},
    };
    for (const auto& [page, icon] : pages) {
        if (page->isEmpty() || !page->isValid())
            continue;
        if (!m_socialRow) {
            m_socialRow = new QWidget(aboutPage);
            m_socialRow->setObjectName(QStringLiteral("socialRow"));
            new QHBoxLayout(m_socialRow);
            layout->addWidget(m_socialRow);
        }
        auto* button = new QPushButton(m_socialRow);
        button->setObjectName(QString::fromLatin1(icon));
        button->setIcon(QIcon(QStringLiteral("lmri:/icons/third_party/") + QString::fromLatin1(icon)
                              + QStringLiteral(".png")));
        button->setToolTip(page->toString());
        if (button->icon().isNull())
            button->setText(page->host());
        const QUrl target = *page;
        connect(button, &QPushButton::clicked, this, [target] { DesktopOpener::open(target); });
        m_socialRow->layout()->addWidget(button);
    }
    layout->addStretch(1);
    addPage(AboutPage, aboutPage);
    goToPage(AboutPage);
}

QString AboutHelper::finishButtonText() const
{
    return tr("Close");
}
