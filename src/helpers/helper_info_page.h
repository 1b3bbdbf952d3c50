#pragma once

// A helper step that only tells: a title and a text above empty room.

#include "helpers/helper_page.h"

class VeskoHeaderLabel;

class HelperInfoPage : public HelperPage
{
    Q_OBJECT

public:
    explicit HelperInfoPage(HelperWidget& helper);

    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);
    VeskoHeaderLabel* header() const { return m_header; }

private:
    VeskoHeaderLabel* m_header;
};
