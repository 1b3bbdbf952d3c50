#pragma once

// The page of "Edit RDM UIDs": the UIDs one fixture carries, a dialog that
// takes a UID typed as "mmmm:dddddddd" or "mmmm:dddddddd:s" (hexadecimal
// manufacturer and device, a decimal sub-device of 0 to 512), and Delete
// for the UID selected. Its edits are recorded by the page's own undo
// manager: leaving it forwards makes them one undo step, Cancel reverts
// them. A UID that another fixture carries is refused with a notice naming
// that fixture.

#include "fixture_library/fixture_rdm_uids_edit_interface.h"
#include "helpers/helper_page.h"
#include "style/validated_input_dialog.h"

#include <QRegularExpression>

#include <cstdint>
#include <memory>
#include <optional>

class FixtureRdmUidsModel;
class FutureVariant;
class ObjectViewWidget;
class UndoFramework;
class VeskoHeaderLabel;

namespace Archive {
class ArrayTransponder;
} // namespace Archive

class EditRdmUidsPage : public HelperPage, public FixtureRdmUidsEditIterface
{
    Q_OBJECT

public:
    class UidInputDialog : public ValidatedInputDialog
    {
    public:
        using ValidatedInputDialog::ValidatedInputDialog;
        QString titleText() const override;
        QString labelText() const override;
        QString invalidText() const override;
        QString placeholderText() const override;
    };

    EditRdmUidsPage(HelperWidget& helper, UndoFramework& undo, std::uint32_t fixtureId);
    ~EditRdmUidsPage() override;

    // The whole text as one UID; anchored.
    static const QRegularExpression& uidPattern();
    // The UID of a text the pattern matches; none otherwise.
    static std::optional<Rdm::DeviceId> parseUid(const QString& text);

    void addUid(std::uint32_t fixtureId, const Rdm::DeviceId& uid) override;
    void removeUid(std::uint32_t fixtureId, const Rdm::DeviceId& uid) override;
    // Parses and adds; false when the text is no UID or the UID was refused.
    bool addUidFromText(const QString& text);
    void retranslate() override;

    FixtureRdmUidsModel& uidModel() const { return *m_model; }
    ObjectViewWidget* list() const { return m_list; }
    UidInputDialog* dialog() const { return m_dialog; }
    VeskoHeaderLabel* header() const { return m_header; }
    // The last refusal's notice, while shown.
    FutureVariant* notice() const { return m_notice.get(); }

private:
    void deleteSelected();
    void updateDeleteAction();

    UndoFramework& m_undo;
    std::uint32_t m_fixtureId;
    QString m_fixtureName;
    std::unique_ptr<FixtureRdmUidsModel> m_model;
    ObjectViewWidget* m_list = nullptr;
    VeskoHeaderLabel* m_header = nullptr;
    UidInputDialog* m_dialog = nullptr;
    std::unique_ptr<Archive::ArrayTransponder> m_fixtures;
    std::unique_ptr<FutureVariant> m_notice;
    bool m_lastAdded = false;
};
