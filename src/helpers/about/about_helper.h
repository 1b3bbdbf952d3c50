#pragma once

// The About dialog: the product's full name and version, and a row of
// buttons to the edition's social-media pages (only the pages the edition
// has; no row when it has none).

#include <QDialog>

class FlavourDefinition;
class QWidget;

class AboutHelper : public QDialog
{
    Q_OBJECT

public:
    explicit AboutHelper(const FlavourDefinition& flavour, QWidget* parent = nullptr);

    // Null when the edition has no social page.
    QWidget* socialRow() const { return m_socialRow; }

private:
    QWidget* m_socialRow = nullptr;
};
