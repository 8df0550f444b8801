#include "settings/IniDocument.h"

#include "common/Cp1250.h"

#include <QVarLengthArray>

#include <algorithm>

namespace zelvio {
namespace {

const QByteArray kUtf8ByteOrderMark("\xEF\xBB\xBF");
const QByteArray kNewLine("\r\n");

bool isBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\v' || ch == '\f';
}

QByteArrayView trimmedView(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

QByteArray trimmed(QByteArrayView text)
{
    return trimmedView(text).toByteArray();
}

// A name folded for matching. A short one is folded on the stack, so that looking it up allocates nothing: a merge
// of thousands of stations looks names up tens of thousands of times.
class FoldedName
{
public:
    explicit FoldedName(const QByteArray& name)
    {
        if (name.size() <= qsizetype(sizeof m_buffer)) {
            caseFoldCp1250(name, m_buffer);
            m_bytes = QByteArray::fromRawData(m_buffer, name.size());
        } else {
            m_bytes = caseFoldedCp1250(name);
        }
    }
    FoldedName(const FoldedName&) = delete;
    FoldedName& operator=(const FoldedName&) = delete;

    // Valid while this object lives; never to be stored.
    [[nodiscard]] const QByteArray& bytes() const { return m_bytes; }

private:
    char m_buffer[128];
    QByteArray m_bytes;
};

bool hasBlankAtEitherEnd(const QByteArray& text)
{
    return !text.isEmpty() && (isBlank(text.front()) || isBlank(text.back()));
}

bool holdsLineBreak(const QByteArray& text)
{
    // One pass: a merge checks every value it writes.
    return std::any_of(text.begin(), text.end(), [](char ch) { return ch == '\n' || ch == '\r' || ch == '\0'; });
}

// CR, LF and CR LF each end a line; returns where the line end after `from` begins.
qsizetype lineEndAt(const QByteArray& bytes, qsizetype from)
{
    while (from < bytes.size() && bytes[from] != '\r' && bytes[from] != '\n')
        ++from;
    return from;
}

qsizetype lineEndLength(const QByteArray& bytes, qsizetype at)
{
    if (at >= bytes.size())
        return 0;
    return bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n' ? 2 : 1;
}

// The line end as one of the few shared texts, so that a line's end costs no allocation of its own.
QByteArray sharedLineEnd(QByteArrayView end)
{
    static const QByteArray lf("\n");
    static const QByteArray cr("\r");
    if (end == kNewLine)
        return kNewLine;
    if (end.isEmpty())
        return {};
    return end == lf ? lf : cr;
}

} // namespace

std::optional<QByteArray> IniDocument::headerName(QByteArrayView text)
{
    const QByteArrayView content = trimmedView(text);
    if (!content.startsWith('['))
        return std::nullopt;
    const qsizetype closing = content.lastIndexOf(']');
    if (closing <= 0)
        return std::nullopt;
    return trimmed(content.sliced(1, closing - 1));
}

IniDocument::Line IniDocument::makeLine(QByteArray text, QByteArray lineEnd)
{
    Line line{std::move(text), std::move(lineEnd), -1};
    const qsizetype equals = line.text.indexOf('=');
    if (equals >= 0)
        line.valueStart = equals + 1;
    return line;
}

bool IniDocument::Line::hasKey(const QByteArray& foldedKey) const
{
    // Folded while compared: a parsed file keeps no second copy of every key name. Most keys stand without blanks
    // around them, and then a length that differs settles it at once.
    if (valueStart <= foldedKey.size())
        return false;
    const QByteArrayView written = QByteArrayView(text).first(valueStart - 1);
    if (!written.isEmpty() && !isBlank(written.front()) && !isBlank(written.back()))
        return written.size() == foldedKey.size() && matchesFoldedCp1250(written, foldedKey);
    return matchesFoldedCp1250(trimmedView(written), foldedKey);
}

IniDocument IniDocument::parse(const QByteArray& bytes)
{
    IniDocument doc;
    doc.m_source = bytes;
    if (!doc.m_source.data_ptr().isMutable()) // raw data, which may be gone after this call: copied once
        doc.m_source = QByteArray(bytes.constData(), bytes.size());
    const QByteArray& source = doc.m_source;
    qsizetype pos = 0;
    if (source.startsWith(kUtf8ByteOrderMark)) {
        doc.m_byteOrderMark = kUtf8ByteOrderMark;
        pos = kUtf8ByteOrderMark.size();
    }
    while (pos < source.size()) {
        const qsizetype textEnd = lineEndAt(source, pos);
        const qsizetype next = textEnd + lineEndLength(source, textEnd);
        QByteArray text = QByteArray::fromRawData(source.constData() + pos, textEnd - pos);
        QByteArray lineEnd = sharedLineEnd(QByteArrayView(source).sliced(textEnd, next - textEnd));
        pos = next;

        const auto name = headerName(text);
        if (name && !name->isEmpty()) {
            Section section;
            section.name = *name;
            section.header = Line{std::move(text), std::move(lineEnd), -1};
            // The sections of one file are mostly alike: room for as many lines as the one before saves regrowing.
            if (!doc.m_sections.empty())
                section.body.reserve(doc.m_sections.back().body.size());
            doc.m_sections.push_back(std::move(section));
            continue;
        }
        auto& lines = doc.m_sections.empty() ? doc.m_preamble : doc.m_sections.back().body;
        if (name) // "[]" opens no section and sets no key: the line is kept and otherwise ignored
            lines.push_back(Line{std::move(text), std::move(lineEnd), -1});
        else
            lines.push_back(makeLine(std::move(text), std::move(lineEnd)));
    }
    doc.rebuildIndex();
    return doc;
}

template <typename Use>
void IniDocument::forEachLine(const Use& use) const
{
    for (const Line& line : m_preamble)
        use(line);
    for (const Section& section : m_sections) {
        use(section.header);
        for (const Line& line : section.body)
            use(line);
    }
}

qsizetype IniDocument::serializedSize() const
{
    qsizetype size = m_byteOrderMark.size();
    forEachLine([&size](const Line& line) { size += line.text.size() + line.lineEnd.size(); });
    return size;
}

QByteArray IniDocument::serialize() const
{
    // Sized first: a file of megabytes is then one allocation.
    QByteArray out;
    out.reserve(serializedSize());
    out += m_byteOrderMark;
    forEachLine([&out](const Line& line) {
        out += line.text;
        out += line.lineEnd;
    });
    return out;
}

void IniDocument::rebuildIndex()
{
    m_firstSection.clear();
    for (qsizetype i = 0; i < qsizetype(m_sections.size()); ++i) {
        const QByteArray folded = caseFoldedCp1250(m_sections[i].name);
        if (!m_firstSection.contains(folded))
            m_firstSection.insert(folded, i);
    }
}

const IniDocument::Section* IniDocument::findSection(const QByteArray& name) const
{
    const auto found = m_firstSection.constFind(FoldedName(name).bytes());
    return found == m_firstSection.constEnd() ? nullptr : &m_sections[found.value()];
}

// The key lines of a section by folded name, the first of each, each name folded once: a station of a thousand
// qualities is then read or written in one pass over its lines, not in one pass per key. A section of a few keys
// is searched line by line, which costs less than hashing them.
class IniDocument::KeyIndex
{
public:
    explicit KeyIndex(const std::vector<Line>& lines)
    {
        for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
            const Line& line = lines[std::size_t(i)];
            if (line.valueStart < 0)
                continue;
            const QByteArrayView key = trimmedView(QByteArrayView(line.text).first(line.valueStart - 1));
            const qsizetype start = m_folded.size();
            m_folded.resize(start + key.size());
            caseFoldCp1250(key, m_folded.data() + start);
            m_keys.append({start, key.size(), i});
        }
        if (m_keys.size() <= kSearchedLineByLine)
            return;
        // Views into the folded names only once they are all in place, as growing moves them.
        m_firstLine.reserve(m_keys.size());
        for (const Key& k : m_keys) {
            if (!m_firstLine.contains(name(k)))
                m_firstLine.insert(name(k), k.line);
        }
    }
    KeyIndex(const KeyIndex&) = delete;
    KeyIndex& operator=(const KeyIndex&) = delete;

    // The index of the first line of that key, or -1.
    [[nodiscard]] qsizetype find(const QByteArray& key) const
    {
        const FoldedName folded(key);
        const QByteArrayView wanted(folded.bytes());
        if (m_keys.size() > kSearchedLineByLine)
            return m_firstLine.value(wanted, -1);
        for (const Key& k : m_keys) {
            if (k.length == wanted.size() && name(k) == wanted)
                return k.line;
        }
        return -1;
    }

private:
    static constexpr qsizetype kSearchedLineByLine = 48;
    struct Key
    {
        qsizetype start; // of the folded name in m_folded
        qsizetype length;
        qsizetype line;
    };

    [[nodiscard]] QByteArrayView name(const Key& k) const { return {m_folded.data() + k.start, k.length}; }

    QVarLengthArray<char, 1024> m_folded;
    QVarLengthArray<Key, 64> m_keys;
    QHash<QByteArrayView, qsizetype> m_firstLine; // for a section of many keys
};

QByteArrayView IniDocument::valueOf(const Line& line)
{
    QByteArrayView result = trimmedView(QByteArrayView(line.text).sliced(line.valueStart));
    if (result.size() >= 2 && result.front() == '"' && result.back() == '"')
        result = result.sliced(1, result.size() - 2);
    return result.first(std::min(result.size(), kMaxValueLength));
}

std::optional<QByteArray> IniDocument::value(const QByteArray& section, const QByteArray& key) const
{
    const Section* found = findSection(section);
    if (!found)
        return std::nullopt;
    const qsizetype line = firstLineOf(found->body, key);
    return line >= 0 ? std::optional(valueOf(found->body[std::size_t(line)]).toByteArray()) : std::nullopt;
}

qsizetype IniDocument::firstLineOf(const std::vector<Line>& lines, const QByteArray& key)
{
    const FoldedName folded(key);
    const auto found =
        std::find_if(lines.begin(), lines.end(), [&folded](const Line& line) { return line.hasKey(folded.bytes()); });
    return found == lines.end() ? -1 : qsizetype(found - lines.begin());
}

std::vector<std::optional<QByteArrayView>> IniDocument::valueViews(const QByteArray& section,
                                                                   const QList<QByteArray>& keys) const
{
    std::vector<std::optional<QByteArrayView>> values(keys.size());
    const Section* found = findSection(section);
    if (!found)
        return values;
    const KeyIndex index(found->body);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const qsizetype line = index.find(keys[i]);
        if (line >= 0)
            values[i] = valueOf(found->body[line]);
    }
    return values;
}

QList<QByteArray> IniDocument::sectionNames(qsizetype bufferSize) const
{
    QList<QByteArray> names;
    qsizetype used = 1; // the byte that ends the whole list
    for (const Section& section : m_sections) {
        used += section.name.size() + 1;
        if (used > bufferSize)
            break;
        names.append(section.name);
    }
    return names;
}

bool IniDocument::hasSection(const QByteArray& section) const
{
    return findSection(section) != nullptr;
}

bool IniDocument::sectionHasKeys(const QByteArray& section) const
{
    const Section* found = findSection(section);
    return found
        && std::any_of(found->body.begin(), found->body.end(), [](const Line& l) { return l.valueStart >= 0; });
}

void IniDocument::ensureLastLineEnded()
{
    Line* last = nullptr;
    if (!m_sections.empty())
        last = m_sections.back().body.empty() ? &m_sections.back().header : &m_sections.back().body.back();
    else if (!m_preamble.empty())
        last = &m_preamble.back();
    if (last && last->lineEnd.isEmpty())
        last->lineEnd = kNewLine;
}

IniDocument::Section& IniDocument::sectionForWriting(const QByteArray& name)
{
    const auto found = m_firstSection.constFind(FoldedName(name).bytes());
    if (found != m_firstSection.constEnd())
        return m_sections[found.value()];
    ensureLastLineEnded();
    Section section;
    section.name = name;
    section.header = Line{'[' + name + ']', kNewLine, -1};
    m_sections.push_back(std::move(section));
    m_firstSection.insert(caseFoldedCp1250(name), qsizetype(m_sections.size()) - 1);
    return m_sections.back();
}

void IniDocument::setValue(const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    setValues(section, {{key, value}});
}

bool IniDocument::setValues(const QByteArray& section, const KeyValues& values)
{
    const std::size_t sectionsBefore = m_sections.size();
    Section& target = sectionForWriting(section);
    bool changed = m_sections.size() != sectionsBefore;
    // One key is looked for line by line; an index pays off only for several.
    std::optional<KeyIndex> index;
    if (values.size() > 1)
        index.emplace(target.body);
    const auto lineOf = [&target, &index](const QByteArray& key) {
        return index ? index->find(key) : firstLineOf(target.body, key);
    };
    // New keys go after the section's last line that is not blank, so blank lines before the next section stay
    // there; those blank lines hold no key, so adding keys moves none of the key lines found.
    qsizetype insertAt = qsizetype(target.body.size());
    while (insertAt > 0 && trimmedView(target.body[std::size_t(insertAt - 1)].text).isEmpty())
        --insertAt;
    QHash<QByteArray, qsizetype> added; // folded name -> line, for a key given twice
    for (const auto& [key, value] : values) {
        qsizetype line = lineOf(key);
        if (line < 0 && !added.isEmpty())
            line = added.value(caseFoldedCp1250(key), -1);
        if (line >= 0) {
            changed = replaceValue(target.body[std::size_t(line)], value) || changed;
            continue;
        }
        Line& previous = insertAt == 0 ? target.header : target.body[std::size_t(insertAt - 1)];
        if (previous.lineEnd.isEmpty())
            previous.lineEnd = kNewLine;
        target.body.insert(target.body.begin() + insertAt, makeLine(storeLineText(key, value), kNewLine));
        added.insert(caseFoldedCp1250(key), insertAt++);
        changed = true;
    }
    return changed;
}

bool IniDocument::replaceValue(Line& line, const QByteArray& value)
{
    // The line becomes the key as written, without the blanks around it, and the new value.
    const QByteArrayView writtenKey = trimmedView(QByteArrayView(line.text).first(line.valueStart - 1));
    if (line.text.size() == writtenKey.size() + 1 + value.size() && line.text.startsWith(writtenKey)
        && line.text.endsWith(value) && line.text[writtenKey.size()] == '=')
        return false;
    line.valueStart = writtenKey.size() + 1;
    line.text = storeLineText(writtenKey, value); // last: writtenKey refers to the old text
    return true;
}

QByteArray IniDocument::storeLineText(QByteArrayView key, QByteArrayView value)
{
    constexpr qsizetype kBlockSize = 64 * 1024;
    const qsizetype size = key.size() + 1 + value.size();
    if (size > kBlockSize / 16) { // a long line has its own allocation
        QByteArray text;
        text.reserve(size);
        return text.append(key).append('=').append(value);
    }
    if (m_lineTexts.empty() || !m_lineTexts.back().isDetached()
        || m_lineTexts.back().capacity() - m_lineTexts.back().size() < size) {
        m_lineTexts.emplace_back();
        m_lineTexts.back().reserve(kBlockSize);
    }
    QByteArray& block = m_lineTexts.back();
    const qsizetype start = block.size();
    block.append(key).append('=').append(value);
    return QByteArray::fromRawData(block.constData() + start, size);
}

bool IniDocument::eraseSection(const QByteArray& section)
{
    const QByteArray folded = caseFoldedCp1250(section);
    const auto erased =
        std::erase_if(m_sections, [&folded](const Section& s) { return caseFoldedCp1250(s.name) == folded; });
    rebuildIndex();
    return erased > 0;
}

bool IniDocument::canHoldSectionName(const QByteArray& name)
{
    return !name.isEmpty() && !hasBlankAtEitherEnd(name) && !holdsLineBreak(name) && !name.contains(']');
}

bool IniDocument::canHoldKeyName(const QByteArray& name)
{
    return !name.isEmpty() && !hasBlankAtEitherEnd(name) && !holdsLineBreak(name) && !name.contains('=')
        && !name.startsWith('[');
}

bool IniDocument::canHoldValue(const QByteArray& value)
{
    return !holdsLineBreak(value);
}

QByteArray IniDocument::storedForm(const QByteArray& value)
{
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    return hasBlankAtEitherEnd(value) || quoted ? '"' + value + '"' : value;
}

} // namespace zelvio
