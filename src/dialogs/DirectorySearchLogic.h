#pragma once

#include "catalogue/StationImport.h"
#include "common/Clock.h"
#include "common/MessageBoxes.h"
#include "common/Station.h"
#include "services/DirectorySearch.h"

#include <QLocale>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace zelvio {

// A result as the list shows it.
struct DirectoryRow
{
    QString name;
    QString country;
    QString codec;
    QString bitrate; // "128 kbps"; empty when unknown
    QString popularity;
};

// The dialog "Hledat rádio" without its widgets: the search fields, searches while the user types (after a pause)
// or on Enter, the results page after page, and what is done with a result: played as a preview or added to the
// catalogue. Only the latest search's answers are shown.
class DirectorySearchLogic final : public QObject
{
    Q_OBJECT
public:
    // Plays a station at once without making it the last station.
    using Play = std::function<void(const Station& station)>;

    static constexpr std::chrono::milliseconds kTypingPause{400};

    DirectorySearchLogic(DirectorySearch& directory, Clock& clock, MessageBoxes& boxes, QString cataloguePath,
                         Play play);
    ~DirectorySearchLogic() override;

    // The country asked for first: the locale's territory's, or "CZ" when that names no country.
    [[nodiscard]] static QString defaultCountry(QLocale::Territory territory);
    // The codecs to choose from; the first, empty, means any.
    [[nodiscard]] static const QStringList& codecs();

    // Starts a showing: the fields back to their defaults, no results, nothing searched yet.
    void begin(const QLocale& locale);

    // The texts wait for a pause in typing; the choices search at once.
    void setName(const QString& name);
    void setTag(const QString& tag);
    void setCountry(const QString& code); // empty: all countries
    void setCodec(const QString& codec);  // empty: any
    void setIncludeBroken(bool include);
    // Enter: searches now.
    void searchNow();
    // The list was scrolled to its end: the next page, when there is one and nothing is on its way.
    void fetchMore();

    // Plays the result at `row` as a preview and tells the directory it was played.
    void play(int row);
    // Adds the result at `row` to the catalogue: as a further quality of `qualityOf` when given, else as a new
    // station (or a further quality of the station of its name). True when the catalogue changed.
    bool addToCatalogue(int row, const std::optional<QByteArray>& qualityOf);

    [[nodiscard]] const DirectoryQuery& query() const { return m_query; }
    [[nodiscard]] const std::vector<DirectoryStation>& results() const { return m_results; }
    [[nodiscard]] static DirectoryRow rowOf(const DirectoryStation& station);
    // "Hledám…", "Nic nenalezeno", a failure's first line, or nothing.
    [[nodiscard]] const QString& status() const { return m_status; }

Q_SIGNALS:
    // The results start afresh.
    void cleared();
    // Results came from row `first` on.
    void appended(int first);
    void statusChanged();

private:
    void waitForPause();
    void search(int offset);
    void answered(const Result<DirectoryPage>& page);
    void setStatus(const QString& status);

    DirectorySearch& m_directory;
    Clock& m_clock;
    MessageBoxes& m_boxes;
    QString m_cataloguePath;
    Play m_play;

    DirectoryQuery m_query;
    std::vector<DirectoryStation> m_results;
    bool m_more = false;
    bool m_searching = false;
    quint64 m_generation = 0;         // of the latest search; answers of older ones are dropped
    std::unique_ptr<QObject> m_pause; // owns the timer of the typing pause; replaced by each keystroke
    QString m_status;
};

} // namespace zelvio
