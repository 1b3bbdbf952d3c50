#pragma once

// The About helper: the product's full name and version, and a row of
// buttons to the edition's social-media pages (only the pages the edition
// has; no row when it has none), on one page closed with "Close".

#include "helpers/helper_widget.h"

class FlavourDefinition;
class QWidget;

class AboutHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId { AboutPage = 0 };

    explicit AboutHelper(const FlavourDefinition& flavour, QWidget* parent = nullptr);

    QString finishButtonText() const override;
    // Null when the edition has no social page.
    QWidget* socialRow() const { return m_socialRow; }

private:
    QWidget* m_socialRow = nullptr;
};
