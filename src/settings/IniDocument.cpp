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

QByteArray trimmed(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin).toByteArray();
}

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

// For a line of the form "[name]": the name between the brackets, trimmed, possibly empty.
std::optional<QByteArray> headerName(const QByteArray& text)
{
    const QByteArray content = trimmed(text);
    const qsizetype closing = content.lastIndexOf(']');
    if (!content.startsWith('[') || closing <= 0)
        return std::nullopt;
    return trimmed(QByteArrayView(content).sliced(1, closing - 1));
}

} // namespace

IniDocument::Line IniDocument::makeLine(QByteArray text, QByteArray lineEnd)
{
    Line line{std::move(text), std::move(lineEnd), {}, -1};
    const qsizetype equals = line.text.indexOf('=');
    if (equals >= 0) {
        line.foldedKey = caseFoldedCp1250(trimmed(QByteArrayView(line.text).first(equals)));
        line.valueStart = equals + 1;
    }
    return line;
}

IniDocument IniDocument::parse(const QByteArray& bytes)
{
    IniDocument doc;
    qsizetype pos = 0;
    if (bytes.startsWith(kUtf8ByteOrderMark)) {
        doc.m_byteOrderMark = kUtf8ByteOrderMark;
        pos = kUtf8ByteOrderMark.size();
    }
    while (pos < bytes.size()) {
        const qsizetype textEnd = lineEndAt(bytes, pos);
        const qsizetype next = textEnd + lineEndLength(bytes, textEnd);
        QByteArray text = bytes.sliced(pos, textEnd - pos);
        QByteArray lineEnd = bytes.sliced(textEnd, next - textEnd);
        pos = next;

        const auto name = headerName(text);
        if (name && !name->isEmpty()) {
            Section section;
            section.name = *name;
            section.header = Line{std::move(text), std::move(lineEnd), {}, -1};
            doc.m_sections.push_back(std::move(section));
            continue;
        }
        auto& lines = doc.m_sections.empty() ? doc.m_preamble : doc.m_sections.back().body;
        if (name) // "[]" opens no section and sets no key: the line is kept and otherwise ignored
            lines.push_back(Line{std::move(text), std::move(lineEnd), {}, -1});
        else
            lines.push_back(makeLine(std::move(text), std::move(lineEnd)));
    }
    doc.rebuildIndex();
    return doc;
}

QByteArray IniDocument::serialize() const
{
    QByteArray out = m_byteOrderMark;
    const auto append = [&out](const Line& line) {
        out += line.text;
        out += line.lineEnd;
    };
    for (const Line& line : m_preamble)
        append(line);
    for (const Section& section : m_sections) {
        append(section.header);
        for (const Line& line : section.body)
            append(line);
    }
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
    const auto found = m_firstSection.constFind(caseFoldedCp1250(name));
    return found == m_firstSection.constEnd() ? nullptr : &m_sections[found.value()];
}

std::optional<QByteArray> IniDocument::value(const QByteArray& section, const QByteArray& key) const
{
    const Section* found = findSection(section);
    if (!found)
        return std::nullopt;
    const QByteArray foldedKey = caseFoldedCp1250(key);
    for (const Line& line : found->body) {
        if (line.valueStart < 0 || line.foldedKey != foldedKey)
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
    const auto found = m_firstSection.constFind(caseFoldedCp1250(name));
    if (found != m_firstSection.constEnd())
        return m_sections[found.value()];
    ensureLastLineEnded();
    Section section;
    section.name = name;
    section.header = Line{'[' + name + ']', kNewLine, {}, -1};
    m_sections.push_back(std::move(section));
    m_firstSection.insert(caseFoldedCp1250(name), qsizetype(m_sections.size()) - 1);
    return m_sections.back();
}

void IniDocument::setValue(const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    Section& target = sectionForWriting(section);
    const QByteArray foldedKey = caseFoldedCp1250(key);
    for (Line& line : target.body) {
        if (line.valueStart >= 0 && line.foldedKey == foldedKey) {
            const QByteArray writtenKey = trimmed(QByteArrayView(line.text).first(line.valueStart - 1));
            line.text = writtenKey + '=' + value;
            line.valueStart = writtenKey.size() + 1;
            return;
        }
    }
    // After the section's last line that is not blank, so blank lines before the next section stay there.
    auto insertAt = target.body.end();
    while (insertAt != target.body.begin() && trimmed(std::prev(insertAt)->text).isEmpty())
        --insertAt;
    Line& previous = insertAt == target.body.begin() ? target.header : *std::prev(insertAt);
    if (previous.lineEnd.isEmpty())
        previous.lineEnd = kNewLine;
    target.body.insert(insertAt, makeLine(key + '=' + value, kNewLine));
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
