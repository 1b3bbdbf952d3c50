#pragma once

// A line edit for a list of universe numbers and ranges ("1-4, 8, 10") of one
// output kind (Art-Net, sACN, Wendlorn or DMX), validated for that kind and
// read back as universe addresses: Art-Net numbers are stored as entered (from
// 0), the others one lower (entered from 1, stored from 0).

#include "model/output/universe.h"

#include <QLineEdit>
#include <QList>

#include <cstdint>

class QRegularExpressionValidator;

class UniverseRangeEdit : public QLineEdit
{
    Q_OBJECT

public:
    static constexpr int NoKind = -1;
    // More than this many addresses in one text is refused as a whole.
    static constexpr qsizetype MaximumUniverses = 65536;

    explicit UniverseRangeEdit(QWidget* parent = nullptr);
    ~UniverseRangeEdit() override;

    int kind() const { return m_kind; }
    void setKind(int kind);

    // The entered universes in text order (repeats kept). Empty while no kind
    // is set and whenever any part of the text is not a number or a range of
    // numbers within the kind's range, or the list would be too long.
    QList<Universe::Address> universes() const;

    // The number pattern of the list for a kind; DMX and every kind without
    // its own use the sACN numbers, 1 to 63999.
    static QString rangePattern(int kind);

private:
    int m_kind = NoKind;
    QRegularExpressionValidator* m_validator;
};
