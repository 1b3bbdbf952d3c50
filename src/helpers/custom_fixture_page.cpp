/*
 * Lets the user choose between copying a library type and taking in a definition file, and reports
 * whether the choice is complete. Every change of an input ends in onChoiceChanged(), which
 * enables the fields of the chosen way, hides an old refusal and emits validityChanged().
 * incompleteReason() then judges the current widget contents, and isComplete() is derived from it,
 * so the two cannot disagree. The base types are filled in onActivated(), not in the constructor,
 * so the list follows the library each time the page is entered.
 */
#include "helpers/custom_fixture_page.h"

#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_types.h"
#include "helpers/helper_widget.h"
#include "pellin_widgets/input/file_path_widget.h"
#include "style/negative_text_palette.h"
#include "style/vesko_title_label.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

// The library and the list of allowed classes are kept as references and read again at each
// activation, so both must outlive the page. The dialog service is needed only while the widgets
// are built. setupUi() has to run before retranslate(), which writes to the widgets it creates.
CustomFixturePage::CustomFixturePage(HelperWidget& helper, FixtureLibrary& library, const QList<int>& allowedClasses,
                                     DialogService* dialogs)
    : HelperPage(helper)
    , m_library(library)
    , m_allowedClasses(allowedClasses)
{
    setObjectName(QStringLiteral("customFixturePage"));
    setupUi(dialogs);
    retranslate();
}

void CustomFixturePage::setupUi(DialogService* dialogs)
{
    m_title = new VeskoTitleLabel;
    m_copy = new QRadioButton;
    m_copy->setObjectName(QStringLiteral("customFromLibrary"));
    m_copy->setChecked(true);
    m_file = new QRadioButton;
    m_file->setObjectName(QStringLiteral("customFromFile"));
    auto* origins = new QButtonGroup(this);
    origins->addButton(m_copy, LibraryCopy);
    origins->addButton(m_file, DefinitionFile);

    m_base = new QComboBox;
    m_base->setObjectName(QStringLiteral("customBaseType"));
    // With a dialog service the line edit belongs to the path widget and m_fileEdit merely points
    // to it. Without one m_filePath stays null, which is why later uses of it are guarded, while
    // m_fileEdit is set in both cases.
    if (dialogs) {
        m_filePath = new FilePathWidget(*dialogs);
        m_filePath->setMode(FilePathWidget::ExistingFile);
        m_fileEdit = m_filePath->lineEdit();
    } else {
        m_fileEdit = new QLineEdit;
    }
    m_fileEdit->setObjectName(QStringLiteral("customDefinitionFile"));
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("customFixtureName"));
    m_refusal = new QLabel;
    m_refusal->setObjectName(QStringLiteral("customFixtureRefusal"));
    m_refusal->setWordWrap(true);
    m_refusal->setTextInteractionFlags(Qt::TextSelectableByMouse);
    useNegativeTextColour(*m_refusal);
    m_refusal->hide();

    m_baseLabel = new QLabel;
    m_baseLabel->setBuddy(m_base);
    m_fileLabel = new QLabel;
    m_fileLabel->setBuddy(m_fileEdit);
    m_nameLabel = new QLabel;
    m_nameLabel->setBuddy(m_name);
    auto* form = new QFormLayout;
    form->addRow(m_copy);
    form->addRow(m_baseLabel, m_base);
    form->addRow(m_file);
    // The cast gives both branches of the conditional a common pointer type.
    form->addRow(m_fileLabel, m_filePath ? static_cast<QWidget*>(m_filePath) : m_fileEdit);
    form->addRow(m_nameLabel, m_name);

    // The widgets were created without a parent; the layout installed on the page takes them over
    // as children.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addLayout(form);
    layout->addWidget(m_refusal);
    layout->addStretch(1);

    // Switching the way toggles two buttons, one off and one on. Handling only the checked one
    // gives a single update per switch.
    connect(origins, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            onChoiceChanged();
    });
    connect(m_base, &QComboBox::currentIndexChanged, this, &CustomFixturePage::onChoiceChanged);
    connect(m_fileEdit, &QLineEdit::textChanged, this, &CustomFixturePage::onChoiceChanged);
    connect(m_name, &QLineEdit::textChanged, this, &CustomFixturePage::onChoiceChanged);
    // Sets the initial enabled states, since no signal has fired for the preselected copy button.
    onChoiceChanged();
}

void CustomFixturePage::retranslate()
{
    m_title->setText(tr("Make a custom fixture"));
    m_copy->setText(tr("A copy of a library type"));
    m_file->setText(tr("A definition file you have"));
    m_baseLabel->setText(tr("Based on"));
    m_fileLabel->setText(tr("Definition file"));
    m_nameLabel->setText(tr("Name"));
    m_name->setPlaceholderText(tr("The custom fixture's name"));
    if (m_filePath) {
        m_filePath->setCaption(tr("Choose a fixture definition file"));
        m_filePath->setNameFilters({tr("Fixture definitions (*.txt)")});
    }
    setNextButtonText(tr("Create"));
}

void CustomFixturePage::onActivated()
{
    fillBaseTypes();
    showRefusal({});
}

void CustomFixturePage::fillBaseTypes()
{
    // Read before the box is cleared, as clearing it loses the current item's data.
    const FixtureModelKey kept = baseKey();
    std::vector<std::pair<QString, FixtureModelKey>> types;
    for (const FixtureLibrary::Entry& entry : m_library.getEntries()) {
        // An entry without definitions has to be skipped before lowest() is asked for its model
        // below.
        if (!entry.key.isModeKey() || entry.definitions.empty())
            continue;
        // Only what the library holds itself can be copied, not the project's own copy.
        if (entry.definitions.size() == 1 && entry.definitions.begin()->first == FixtureLibraryTypes::SourceProject)
            continue;
        // The class of the lowest definition decides for the whole entry.
        const FixtureModelSpec& spec = entry.lowest().model.getSpec();
        if (!m_allowedClasses.contains(spec.modelClass))
            continue;
        const QString maker = m_library.getManufacturerName(static_cast<std::uint16_t>(entry.key.getManufacturerId()));
        types.emplace_back(maker.isEmpty() ? spec.displayName() : maker + QStringLiteral(" - ") + spec.displayName(),
                           entry.key);
    }
    // Sorted by the text shown, maker first, in the order of the user's locale.
    std::sort(types.begin(), types.end(),
              [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
    // Clearing and refilling move the current index several times. The signals are held back so
    // that listeners do not see half-filled states; the explicit call at the end announces the
    // result once.
    const QSignalBlocker blocker(m_base);
    m_base->clear();
    for (const auto& [text, key] : types)
        m_base->addItem(text, QVariant::fromValue(key));
    // Returns to the type chosen before if it is still listed. Otherwise the first row is taken,
    // or -1 for an empty list: a kept type now at row 3 gives 3, a vanished one gives 0.
    const int again = m_base->findData(QVariant::fromValue(kept));
    m_base->setCurrentIndex(again >= 0 ? again : (m_base->count() > 0 ? 0 : -1));
    onChoiceChanged();
}

void CustomFixturePage::onChoiceChanged()
{
    const bool copy = origin() == LibraryCopy;
    m_base->setEnabled(copy);
    m_fileEdit->setEnabled(!copy);
    // Both the path widget and its line edit are switched, because a child disabled on its own
    // stays disabled when its parent is enabled again.
    if (m_filePath)
        m_filePath->setEnabled(!copy);
    m_refusal->hide();
    emit validityChanged();
}

CustomFixturePage::Origin CustomFixturePage::origin() const
{
    return m_file->isChecked() ? DefinitionFile : LibraryCopy;
}

// An empty box yields an invalid QVariant and so a default key, which incompleteReason() tests
// with isValid().
FixtureModelKey CustomFixturePage::baseKey() const
{
    const QVariant data = m_base->currentData();
    return data.canConvert<FixtureModelKey>() ? data.value<FixtureModelKey>() : FixtureModelKey();
}

QString CustomFixturePage::filePath() const
{
    return m_fileEdit->text().trimmed();
}

QString CustomFixturePage::name() const
{
    return m_name->text().trimmed();
}

bool CustomFixturePage::isComplete() const
{
    return incompleteReason().isEmpty();
}

// Gives one reason at a time, the origin's input before the name. Input of the way not chosen is
// ignored, and a file path is only checked for being non-empty, not for the file's existence.
// Names and paths made of spaces count as empty, since the getters trim them.
QString CustomFixturePage::incompleteReason() const
{
    if (origin() == LibraryCopy && !baseKey().isValid())
        return tr("Choose the library type to copy.");
    if (origin() == DefinitionFile && filePath().isEmpty())
        return tr("Give the definition file.");
    if (name().isEmpty())
        return tr("Give the custom fixture a name.");
    return {};
}

// Call it after any change to the inputs, not before: onChoiceChanged() hides the label again. An
// empty text hides it too.
void CustomFixturePage::showRefusal(const QString& text)
{
    m_refusal->setText(text);
    m_refusal->setVisible(!text.isEmpty());
}

void CustomFixturePage::forgetMade()
{
    m_name->clear();
    m_fileEdit->clear();
    showRefusal({});
    // Clearing a field that is already empty emits no textChanged, so validity is announced here
    // in any case.
    emit validityChanged();
}
