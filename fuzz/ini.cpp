// The INI layer: a file parsed, changed by a sequence of writes and erases, and parsed again. Every value written
// reads back, every erased section is gone, and every line that no change touched is still there byte for byte.
#include "FuzzSupport.h"

#include "common/Cp1250.h"
#include "settings/IniDocument.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QHash>
#include <QSet>

#include <optional>
#include <utility>

using namespace zelvio;
using namespace zelvio::fuzz;

namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF");

// The file's lines with their line ends, read on their own terms, and the section each stands in.
struct SourceLine
{
    QByteArray bytes;         // with the line end
    QByteArray foldedSection; // empty before the first section
    QByteArray foldedKey;     // empty for a line that is not "key=value"
    bool isHeader = false;
};

bool isBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\v' || ch == '\f';
}

QByteArray trimmedBlanks(QByteArray text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text.remove(0, 1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

QList<SourceLine> sourceLines(QByteArray bytes)
{
    if (bytes.startsWith(kByteOrderMark))
        bytes.remove(0, kByteOrderMark.size());
    QList<SourceLine> lines;
    QByteArray section;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype end = pos;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        const QByteArray text = bytes.mid(pos, end - pos);
        if (end < bytes.size())
            end += bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1;
        SourceLine line{bytes.mid(pos, end - pos), {}, {}, false};
        pos = end;
        const QByteArray content = trimmedBlanks(text);
        const qsizetype closing = content.lastIndexOf(']');
        if (content.startsWith('[') && closing > 0) {
            const QByteArray name = trimmedBlanks(content.mid(1, closing - 1));
            if (!name.isEmpty()) {
                section = caseFoldedCp1250(name);
                line.isHeader = true;
            }
        } else if (text.contains('=')) {
            line.foldedKey = caseFoldedCp1250(trimmedBlanks(text.left(text.indexOf('='))));
        }
        line.foldedSection = section;
        lines.append(line);
    }
    return lines;
}

QByteArray pickName(FuzzedDataProvider& input)
{
    return QByteArray::fromStdString(input.ConsumeRandomLengthString(24));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const QByteArray original = QByteArray::fromStdString(input.ConsumeRandomLengthString(size));
    IniDocument doc = IniDocument::parse(original);
    require(doc.serialize() == original, "an unchanged file is written back byte for byte");
    (void)doc.sectionNames(16384);

    using Key = std::pair<QByteArray, QByteArray>;  // folded section and key
    QHash<Key, std::optional<QByteArray>> expected; // nullopt: erased since it was written
    QSet<QByteArray> erased;                        // folded sections
    QSet<Key> changedKeys;
    int steps = 0;
    while (input.remaining_bytes() > 0 && ++steps <= 64) {
        const QByteArray section = pickName(input);
        const QByteArray foldedSection = caseFoldedCp1250(section);
        if (input.ConsumeBool()) {
            const bool existed = doc.hasSection(section);
            require(doc.eraseSection(section) == existed, "erasing reports whether the section was there");
            require(!doc.hasSection(section), "an erased section is gone");
            erased.insert(foldedSection);
            for (auto it = expected.begin(); it != expected.end(); ++it) {
                if (it.key().first == foldedSection)
                    it.value() = std::nullopt;
            }
            continue;
        }
        const QByteArray key = pickName(input);
        const QByteArray value = QByteArray::fromStdString(input.ConsumeRandomLengthString(3000));
        if (!IniDocument::canHoldSectionName(section) || !IniDocument::canHoldKeyName(key)
            || !IniDocument::canHoldValue(IniDocument::storedForm(value)))
            continue;
        doc.setValue(section, key, IniDocument::storedForm(value));
        const Key stored{foldedSection, caseFoldedCp1250(key)};
        expected[stored] = value.left(IniDocument::kMaxValueLength);
        changedKeys.insert(stored);
        require(doc.value(section, key) == expected[stored], "a written value reads back at once");
    }

    const QByteArray written = doc.serialize();
    const IniDocument reread = IniDocument::parse(written);
    require(reread.serialize() == written, "a written file reads back as written");
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        require(reread.value(it.key().first, it.key().second) == it.value(), "every written value survives a re-read");
    for (const QByteArray& section : erased) {
        if (std::none_of(expected.keyBegin(), expected.keyEnd(), [&](const Key& k) { return k.first == section; }))
            require(!reread.hasSection(section), "an erased section stays gone");
    }

    // Every line that no change touched stands in the new file, in the same order, byte for byte; only the last
    // line may have gained a line end.
    require(original.startsWith(kByteOrderMark) == written.startsWith(kByteOrderMark), "the byte order mark stays");
    const QList<SourceLine> before = sourceLines(original);
    const QList<SourceLine> after = sourceLines(written);
    qsizetype next = 0;
    for (qsizetype i = 0; i < before.size(); ++i) {
        const SourceLine& line = before[i];
        if (erased.contains(line.foldedSection) && !line.foldedSection.isEmpty())
            continue;
        if (!line.foldedKey.isEmpty() && changedKeys.contains({line.foldedSection, line.foldedKey}))
            continue;
        const bool last = i == before.size() - 1;
        while (next < after.size()
               && !(last ? after[next].bytes.startsWith(line.bytes) : after[next].bytes == line.bytes))
            ++next;
        require(next < after.size(), "an untouched line survives byte for byte");
        ++next;
    }
    return 0;
}
