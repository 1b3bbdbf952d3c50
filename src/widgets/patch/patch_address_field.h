#pragma once

// The patch page's typed address: the 1-based DMX address the selected
// fixtures start at on the universe shown, patched there when Return is
// pressed (the universe is the one chosen in the page's list). The field
// checks nothing itself: the grid patches, or says why it does not.

#include <QLineEdit>

#include <functional>

class PatchAddressField : public QLineEdit
{
    Q_OBJECT

public:
    // `patch` gets the typed address and what to run once the fixtures are
    // patched there: the field empties then, and keeps the typing when
    // nothing is patched (refused, or the Replace question cancelled).
    using Patch = std::function<bool(int address, std::function<void()> patched)>;
    explicit PatchAddressField(Patch patch, QWidget* parent = nullptr);

    void retranslate();

private:
    void commit();

    Patch m_patch;
};
