#pragma once

// The first page of the About dialog: the application's and the maker's
// logos (the theme's), the copyright, version and build lines, buttons to
// the edition's social-media pages (none when it has none) and the cards
// that open the release notes, what's new and the licences.

#include "helpers/helper_page.h"

#include <QList>

class AboutHelperActions;
class CardButton;
class FlavourDefinition;
class QLabel;
class QToolButton;
class SvgView;

class AboutPage : public HelperPage
{
    Q_OBJECT

public:
    AboutPage(HelperWidget& helper, AboutHelperActions& actions, const FlavourDefinition& flavour);

    void retranslate() override;
    // Loads the current theme's logos.
    void styleChanged() override;

    SvgView* applicationLogo() const { return m_applicationLogo; }
    SvgView* makerLogo() const { return m_makerLogo; }
    QLabel* copyrightLabel() const { return m_copyright; }
    QLabel* versionLabel() const { return m_version; }
    QLabel* buildLabel() const { return m_build; }
    // Null when the edition has no usable social-media link.
    QWidget* socialRow() const { return m_socialRow; }
    // Release notes, what's new, licences.
    const QList<CardButton*>& cardButtons() const { return m_cards; }

private:
    void addSocialRow(const FlavourDefinition& flavour);

    SvgView* m_applicationLogo;
    SvgView* m_makerLogo;
    QLabel* m_copyright;
    QLabel* m_version;
    QLabel* m_build;
    QWidget* m_socialRow = nullptr;
    QList<CardButton*> m_cards;
};
