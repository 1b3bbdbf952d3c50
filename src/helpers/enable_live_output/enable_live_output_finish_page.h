#pragma once

// The last page of the helpers that make the project's controller usable for
// live output or highlighting: the controller is ready, Finish switches the
// output on.

#include "helpers/helper_page.h"

class VeskoHeaderLabel;

class EnableLiveOutputFinishPage : public HelperPage
{
    Q_OBJECT

public:
    explicit EnableLiveOutputFinishPage(HelperWidget& helper);

    void setTexts(const QString& title, const QString& subtitle);
    VeskoHeaderLabel* header() const { return m_header; }

private:
    VeskoHeaderLabel* m_header;
};
