#include "settings/IniDocument.h"

#include "common/Cp1250.h"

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
    return text.contains('\n') || text.contains('\r') || text.contains('\0');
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

// For a line of the form "[name]": the name between the brackets, trimmed, possibly empty.
std::optional<QByteArray> headerName(const QByteArray& text)
{
    const QByteArrayView content = trimmedView(text);
    if (!content.startsWith('['))
        return std::nullopt;
    const qsizetype closing = content.lastIndexOf(']');
    if (closing <= 0)
        return std::nullopt;
    return trimmed(content.sliced(1, closing - 1));
}

} // namespace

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

QByteArray IniDocument::serialize() const
{
    // Every line is visited twice, to size the text and to fill it: a file of megabytes is then one allocation.
    const auto forEachLine = [this](const auto& use) {
        for (const Line& line : m_preamble)
            use(line);
        for (const Section& section : m_sections) {
            use(section.header);
            for (const Line& line : section.body)
                use(line);
        }
    };
    qsizetype size = m_byteOrderMark.size();
    forEachLine([&size](const Line& line) { size += line.text.size() + line.lineEnd.size(); });
    QByteArray out;
    out.reserve(size);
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

std::optional<QByteArray> IniDocument::value(const QByteArray& section, const QByteArray& key) const
{
    const Section* found = findSection(section);
    if (!found)
        return std::nullopt;
    const FoldedName foldedKey(key);
    for (const Line& line : found->body) {
        if (!line.hasKey(foldedKey.bytes()))
            continue;
        QByteArray result = trimmed(QByteArrayView(line.text).sliced(line.valueStart));
        if (result.size() >= 2 && result.front() == '"' && result.back() == '"')
            result = result.sliced(1, result.size() - 2);
        result.truncate(kMaxValueLength);
        return result;
    }
    return std::nullopt;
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
    return found && std::any_of(found->body.begin(), found->body.end(), [](const Line& l) { return l.valueStart >= 0; });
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

void IniDocument::setValues(const QByteArray& section, const KeyValues& values)
{
    Section& target = sectionForWriting(section);
    // The section's key lines by folded name, the first of each, found in one pass: a station of a thousand
    // qualities is then written in one pass over its lines, not in one pass per key.
    QHash<QByteArray, qsizetype> keyLines;
    for (qsizetype i = qsizetype(target.body.size()) - 1; i >= 0; --i) {
        const Line& line = target.body[std::size_t(i)];
        if (line.valueStart >= 0)
            keyLines.insert(caseFoldedCp1250(trimmedView(QByteArrayView(line.text).first(line.valueStart - 1))), i);
    }
    // New keys go after the section's last line that is not blank, so blank lines before the next section stay
    // there; those blank lines hold no key, so adding keys moves none of the key lines found.
    qsizetype insertAt = qsizetype(target.body.size());
    while (insertAt > 0 && trimmedView(target.body[std::size_t(insertAt - 1)].text).isEmpty())
        --insertAt;
    for (const auto& [key, value] : values) {
        const QByteArray folded = caseFoldedCp1250(key);
        if (const auto found = keyLines.constFind(folded); found != keyLines.constEnd()) {
            // The line becomes the key as written, without the blanks around it, and the new value.
            Line& line = target.body[std::size_t(found.value())];
            const QByteArrayView writtenKey = trimmedView(QByteArrayView(line.text).first(line.valueStart - 1));
            QByteArray text;
            text.reserve(writtenKey.size() + 1 + value.size());
            text.append(writtenKey).append('=').append(value);
            line.valueStart = writtenKey.size() + 1;
            line.text = std::move(text);
            continue;
        }
        Line& previous = insertAt == 0 ? target.header : target.body[std::size_t(insertAt - 1)];
        if (previous.lineEnd.isEmpty())
            previous.lineEnd = kNewLine;
        target.body.insert(target.body.begin() + insertAt, makeLine(key + '=' + value, kNewLine));
        keyLines.insert(folded, insertAt++);
    }
}

bool IniDocument::eraseSection(const QByteArray& section)
{
    const QByteArray folded = caseFoldedCp1250(section);
    const auto erased
        = std::erase_if(m_sections, [&folded](const Section& s) { return caseFoldedCp1250(s.name) == folded; });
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
