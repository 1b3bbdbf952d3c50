#pragma once

// The direct-colour cards' face on the live editor: fixtures whose colour
// comes from several emitters (red, green, blue, white, amber ...) are set
// emitter by emitter. The tunable functions of the selected fixture models
// are gathered into named channels, one per emitter name across the models;
// each channel reports the selection's common 8-bit level and sets a level on
// every selected model at once. Cyan, magenta and yellow are shown inverted,
// as the emitter's own level. The scene editor owns one and tells it when to
// read again.

#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class Editor;

// The level of each channel with one common level, by channel name.
using ValueLookup = std::map<QString, std::uint8_t>;

// One emitter across the selected models: for each model, which of its
// functions drives it.
struct DirectColourChannel
{
    QString name;
    std::map<std::uint32_t, std::uint32_t> functions; // fixture model id -> function id
};

class DirectColourEditor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ValueLookup values READ values NOTIFY valuesChanged)

public:
    // The editor is not owned.
    explicit DirectColourEditor(Editor* editor, QObject* parent = nullptr);
    ~DirectColourEditor() override;

    // Cyan, magenta and yellow: a level v is the fraction 65536 - f(v).
    static bool isInverted(std::uint32_t functionId);
    // (v x 65536 + 127) / 255 and back, inverted for those three.
    static std::uint32_t levelToFraction(std::uint8_t level, std::uint32_t functionId);
    static std::uint8_t fractionToLevel(std::uint32_t fraction, std::uint32_t functionId);

    void updateEditableFunctions();
    void refreshValues();
    // The level on every selected model's function of that channel; reads
    // the values back when anything changed. Answers the editor's results.
    int setLevel(const QString& name, std::uint8_t level);
    // Releases intensity and every tunable function of the selection.
    int clear();
    // Every selected element is converted for direct-colour editing.
    bool isActive() const;

    bool capable() const { return m_capable; }
    const std::vector<std::uint32_t>& functionIds() const { return m_functionIds; }
    const std::vector<DirectColourChannel>& channels() const { return m_channels; }
    const ValueLookup& values() const { return m_values; }

signals:
    void editableFunctionsChanged();
    void valuesChanged(const ValueLookup& values);

private:
    QString functionName(std::uint32_t modelId, std::uint32_t functionId) const;
    void addFunction(std::uint32_t modelId, std::uint32_t functionId);
    // Values read as model id -> function id -> distinct fractions.
    void foldValues(const std::map<std::uint32_t, std::map<std::uint32_t, std::set<std::uint32_t>>>& read);

    QPointer<Editor> m_editor;
    bool m_capable = false;
    std::vector<std::uint32_t> m_functionIds;
    std::vector<DirectColourChannel> m_channels;
    ValueLookup m_values;
};
