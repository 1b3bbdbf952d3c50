#pragma once

// Edits the RDM addresses (UIDs) of one fixture on one page closed with
// "Close": the fixture's UIDs in a list, a field that takes a UID as text
// ("mmmm:dddddddd", hex) with "Add", and "Remove" for the UID picked in the
// list. The fixture keeps each UID as its 48 bits (manufacturer above the
// device number), as the RDM device list looks fixtures up. Each addition or
// removal is one undo step of the project; a text that holds no UID, a UID
// some fixture carries already and a fixture that is gone are refused
// without a step.

#include "helpers/helper_widget.h"

#include <cstdint>
#include <vector>

class QLineEdit;
class QListWidget;
class UndoFramework;

class EditRdmUidsHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId { UidsPage = 0 };

    EditRdmUidsHelper(UndoFramework& undo, std::uint32_t fixtureId, QWidget* parent = nullptr);
    ~EditRdmUidsHelper() override;

    QString finishButtonText() const override;
    // Refuses a fixture that is gone.
    bool start() override;

    // The UIDs listed, as the fixture keeps them.
    const std::vector<std::uint64_t>& listed() const { return m_listed; }
    // The text's UID added to the fixture; false when refused.
    bool addText(const QString& text);
    // The UID of the row taken from the fixture; false when refused.
    bool removeRow(int row);

private:
    void reload();

    UndoFramework& m_undo;
    std::uint32_t m_fixtureId;
    std::vector<std::uint64_t> m_listed;
    QLineEdit* m_entry = nullptr;
    QListWidget* m_list = nullptr;
};
