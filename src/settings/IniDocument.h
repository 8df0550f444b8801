#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

#include <optional>
#include <utility>
#include <vector>

namespace zelvio {

// The text of an INI file as lines of bytes, kept exactly as read, so that a change rewrites only the line it must.
// Names match without regard to case (Windows-1250 letters included) and the first match in the file is used;
// blanks around names and values are dropped on reading. CR, LF and CR LF all end a line. Lines that are neither
// "[section]" nor "key=value", and headers without a name ("[]", "[  ]"), are kept as they stand and ignored.
class IniDocument
{
public:
    [[nodiscard]] static IniDocument parse(const QByteArray& bytes);
    [[nodiscard]] QByteArray serialize() const;
    // The length of serialize()'s text.
    [[nodiscard]] qsizetype serializedSize() const;

    // The value of a key: trimmed, without a pair of quotation marks around it, at most 2047 bytes.
    [[nodiscard]] std::optional<QByteArray> value(const QByteArray& section, const QByteArray& key) const;
    // The values of several keys of one section, as value() reads them, without a copy: valid only while this
    // document lives unchanged. Cheaper than one value() per key when a section is read whole.
    [[nodiscard]] std::vector<std::optional<QByteArrayView>> valueViews(const QByteArray& section,
                                                                        const QList<QByteArray>& keys) const;

    // Section names in file order, as many as fit a buffer of `bufferSize` bytes with a terminating byte each.
    [[nodiscard]] QList<QByteArray> sectionNames(qsizetype bufferSize) const;
    [[nodiscard]] bool hasSection(const QByteArray& section) const;
    [[nodiscard]] qsizetype sectionCount() const { return qsizetype(m_sections.size()); }
    [[nodiscard]] bool sectionHasKeys(const QByteArray& section) const;

    // Replaces the key's value in place, or adds the key after the last line of its section, or adds the section
    // at the end. The caller has checked the names and the value with canHold...().
    void setValue(const QByteArray& section, const QByteArray& key, const QByteArray& value);
    // Keys with their values, in the order they are to be written.
    using KeyValues = QList<std::pair<QByteArray, QByteArray>>;
    // Sets several keys of one section, one after the other as setValue() does; false when the text stayed the same
    // (every key already held its value as it would be written).
    bool setValues(const QByteArray& section, const KeyValues& values);
    // Removes every section of that name with all its lines; false when there was none.
    [[nodiscard]] bool eraseSection(const QByteArray& section);

    // For a line of the form "[name]": the name between the brackets, trimmed, possibly empty (such a line opens no
    // section).
    [[nodiscard]] static std::optional<QByteArray> headerName(QByteArrayView line);

    [[nodiscard]] static bool canHoldSectionName(const QByteArray& name);
    [[nodiscard]] static bool canHoldKeyName(const QByteArray& name);
    [[nodiscard]] static bool canHoldValue(const QByteArray& value);
    // The form in which `value` reads back exactly: the reader drops blanks around a value and then one pair of
    // quotation marks around what is left, so such a value is stored within one more pair.
    [[nodiscard]] static QByteArray storedForm(const QByteArray& value);

    static constexpr qsizetype kMaxValueLength = 2047;

private:
    struct Line
    {
        QByteArray text;           // without its line end
        QByteArray lineEnd;        // "\r\n", "\n", "\r", or empty for a last line without one
        qsizetype valueStart = -1; // for a key line: where the value begins in `text`

        // Whether this is a line of the key whose case-folded name is `foldedKey`.
        [[nodiscard]] bool hasKey(const QByteArray& foldedKey) const;
    };
    class KeyIndex;
    struct Section
    {
        Line header;
        QByteArray name;
        std::vector<Line> body;
    };

    template <typename Use>
    void forEachLine(const Use& use) const;
    [[nodiscard]] const Section* findSection(const QByteArray& name) const;
    [[nodiscard]] Section& sectionForWriting(const QByteArray& name);
    bool replaceValue(Line& line, const QByteArray& value);
    void ensureLastLineEnded();
    void rebuildIndex();
    static Line makeLine(QByteArray text, QByteArray lineEnd);
    [[nodiscard]] static QByteArrayView valueOf(const Line& line);
    // The index of the first line of that key, or -1, looking at each line.
    [[nodiscard]] static qsizetype firstLineOf(const std::vector<Line>& lines, const QByteArray& key);
    // Room for the text of a changed line: lines refer to it as they refer to the parsed bytes.
    [[nodiscard]] QByteArray storeLineText(QByteArrayView key, QByteArrayView value);

    // The parsed bytes: a line's text refers to them until the line changes, so parsing copies no line.
    QByteArray m_source;
    QByteArray m_byteOrderMark;
    std::vector<Line> m_preamble; // lines before the first section
    std::vector<Section> m_sections;
    QHash<QByteArray, qsizetype> m_firstSection; // folded name -> index of its first section
    // The texts of changed lines, packed into large blocks: a merge changes tens of thousands of lines, and one
    // allocation each would cost more than the rest of the merge. A block is never grown past what it reserved,
    // so what lines refer to stays where it is; a block shared with a copy of the document is not written to.
    std::vector<QByteArray> m_lineTexts;
};

} // namespace zelvio
