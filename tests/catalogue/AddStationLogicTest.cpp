/*
 * Drives the add dialog's logic without a window: fields are set, Přidat is pressed as a call to
 * add(), and the outcome is read from the message boxes, from added() and from the bytes of the
 * catalogue file. Two modes are covered, a new station with all its details and a further quality
 * for a given station, which asks only for a bit rate and an address. A refused entry must show
 * one message and leave the file as it was. An accepted one must change only its own keys and keep
 * the rest of the catalogue.
 */
#include "catalogue/AddStationLogic.h"
#include "catalogue/AddStationChecks.h"

#include "catalogue/CatalogueBytes.h"
#include "support/FakeMessageBoxes.h"
#include "support/TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

using Mode = AddStationLogic::Mode;

// The add dialog's logic over a temporary program folder, shown once.
struct AddDialog
{
    // The mode is chosen before begin, as if left over from an earlier showing. A station is
    // needed for Mode::NewQuality to last, since begin without one falls back to a new station.
    explicit AddDialog(const QByteArray& catalogue = {}, Mode mode = Mode::NewStation,
                       std::optional<QByteArray> station = std::nullopt)
    {
        // Without a catalogue the file does not exist, so a test can tell that nothing was written
        // from its absence.
        if (!catalogue.isEmpty())
            dir.write("kantovar.def", catalogue);
        logic.chooseMode(mode);
        logic.begin(station);
    }

    // Types the fields over what the mode put there, and presses Přidat.
    bool add(const AddStationFields& typed)
    {
        // Replaces all the fields at once, including those the mode filled in. A test that wants
        // to keep them must start from logic.fields().
        logic.setFields(typed);
        return logic.add();
    }

    [[nodiscard]] QByteArray file() const { return dir.read("kantovar.def"); }

    // The folder and the boxes come before the logic, which takes the file's path from one and
    // uses the other.
    TempDir dir;
    FakeMessageBoxes boxes;
    AddStationLogic logic{dir.file("kantovar.def"), boxes};
};

AddStationFields complete()
{
    // Filled by position: name, quality, address, owner, technical info, type, location,
    // description. All are valid, so a case that spoils one field fails for that reason alone.
    return {QStringLiteral("Nové rádio"),   QStringLiteral("128"),
            QStringLiteral("http://x/128"), QStringLiteral("Vlastník s.r.o."),
            QStringLiteral("MP3"),          QStringLiteral("Pop"),
            QStringLiteral("Brno"),         QStringLiteral("Popis")};
}

TEST(AddStationLogic, NewStationChecksRunInOrderAndTheFirstFailureWritesNothing)
{
    // Gives a complete set with one change made to it; the change works on a copy, so the cases do
    // not affect one another.
    const auto with = [](auto change) {
        AddStationFields f = complete();
        change(f);
        return f;
    };
    const struct
    {
        const char* what;
        AddStationFields fields;
        const char* message;
    } cases[] = {
        {"every field empty", AddStationFields(), "Není vyplněno pole \"Název rádia\"."},
        {"no quality", with([](auto& f) {
             // The address and the type are emptied too, though only the quality is complained
             // about: that shows it is checked before them.
             f.quality.clear();
             f.url.clear();
             f.type.clear();
         }),
         "Není vybrána nebo zadána kvalita."},
        {"a quality that is no number", with([](auto& f) {
             // A wrong number is reported ahead of the missing address.
             f.quality = QStringLiteral("128k");
             f.url.clear();
         }),
         "V poli kvalita musí být číselná hodnota."},
        {"a decimal quality", with([](auto& f) { f.quality = QStringLiteral("12.5"); }),
         "V poli kvalita musí být číselná hodnota."},
        {"no address", with([](auto& f) {
             // With the type empty as well, the address must be the one named.
             f.url.clear();
             f.type.clear();
         }),
         "Není vyplněno pole \"URL\"."},
        {"no type", with([](auto& f) { f.type.clear(); }), "Není vyplněno pole \"Typ rádia\"."},
        // What one catalogue value cannot hold.
        {"a name with ]", with([](auto& f) { f.name = QStringLiteral("Rádio [1]"); }),
         "Pole \"Název rádia\" nesmí obsahovat znak \"]\"."},
        {"a name with a line break", with([](auto& f) { f.name = QStringLiteral("Rádio\n1"); }),
         "Pole \"Název rádia\" nesmí obsahovat konec řádku."},
        {"a name with a leading blank", with([](auto& f) { f.name = QStringLiteral(" Rádio"); }),
         "Pole \"Název rádia\" nesmí začínat ani končit mezerou."},
        {"a name with a trailing tab", with([](auto& f) { f.name = QStringLiteral("Rádio\t"); }),
         "Pole \"Název rádia\" nesmí začínat ani končit mezerou."},
        {"a name outside Windows-1250", with([](auto& f) { f.name = QStringLiteral("Rádio 😀"); }),
         "Pole \"Název rádia\" obsahuje znak \"😀\", který nelze uložit."},
        {"an address that scrambles into NUL", with([](auto& f) { f.url = QStringLiteral("http://Ą.cz"); }),
         "Pole \"URL\" obsahuje znak \"Ą\", který nelze uložit."},
        {"an address that scrambles into CR", with([](auto& f) { f.url = QStringLiteral("http://x/¨"); }),
         "Pole \"URL\" obsahuje znak \"¨\", který nelze uložit."},
        {"an address that scrambles into LF", with([](auto& f) { f.url = QStringLiteral("http://Żywiec.pl"); }),
         "Pole \"URL\" obsahuje znak \"Ż\", který nelze uložit."},
        {"an address outside Windows-1250", with([](auto& f) { f.url = QStringLiteral("http://ø.no"); }),
         "Pole \"URL\" obsahuje znak \"ø\", který nelze uložit."},
        {"an owner outside Windows-1250", with([](auto& f) { f.owner = QStringLiteral("Ørsted"); }),
         "Pole \"Vlastník\" obsahuje znak \"Ø\", který nelze uložit."},
        {"a location with a line break", with([](auto& f) { f.location = QStringLiteral("Brno\r\nVenkov"); }),
         "Pole \"Umístění\" nesmí obsahovat konec řádku."},
        {"a type with NUL", with([](auto& f) { f.type = QStringLiteral("Po") + QChar(0) + QStringLiteral("p"); }),
         "Pole \"Typ rádia\" obsahuje znak \"\\0\", který nelze uložit."},
        {"a description outside Windows-1250", with([](auto& f) { f.desc = QStringLiteral("Rádio ✓"); }),
         "Pole \"Popis\" obsahuje znak \"✓\", který nelze uložit."},
        {"a description too long", with([](auto& f) { f.desc = QString(2000, QLatin1Char('\n')); }),
         "Text v poli \"Popis\" je příliš dlouhý."},
    };
    // The address cases turn on the stored form: a character can scramble into NUL, CR or LF,
    // which a value on one line cannot hold. The last case, 2000 line breaks, would take 4000
    // characters, since a break is stored as a backslash and an n.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AddDialog dialog;
        EXPECT_FALSE(dialog.add(c.fields));
        // Exactly one message: the checks stop at the first failure.
        EXPECT_EQ(dialog.boxes.shown, QList<Message>{warningMessage(QString::fromUtf8(c.message))});
        EXPECT_FALSE(dialog.logic.added());
        // Not even an empty file may be left behind.
        EXPECT_FALSE(QFile::exists(dialog.dir.file("kantovar.def")));
    }
}

TEST(AddStationLogic, NewStationWritesItsKeysInOrder)
{
    // A station already in the file must come through unchanged, ahead of the new one.
    AddDialog dialog(cp1250("[Jiné]\r\nCount=1\r\n"));
    AddStationFields fields = complete();
    fields.quality = QStringLiteral("96"); // typed, not one of the entries
    // The break must not reach the file as one, or the rest of the text would become a line of its
    // own. It is stored as a backslash followed by n.
    fields.desc = QStringLiteral("První řádek\nDruhý řádek");
    EXPECT_TRUE(dialog.add(fields));
    // The name is handed back as Windows-1250 bytes, the form the catalogue itself uses.
    EXPECT_EQ(dialog.logic.added(), cp1250("Nové rádio"));
    EXPECT_TRUE(dialog.boxes.shown.isEmpty());
    // Country is written empty, as the dialog has no field for it. The address is joined on
    // outside cp1250() because its scrambled bytes are already in their final form.
    EXPECT_EQ(dialog.file(),
              cp1250("[Jiné]\r\nCount=1\r\n[Nové rádio]\r\nType=Pop\r\nLocation=Brno\r\nCountry=\r\n"
                     "TechInfo=MP3\r\nOwner=Vlastník s.r.o.\r\nDesc=První řádek\\nDruhý řádek\r\n"
                     "Count=1\r\nURL_1=")
                  + scrambled("http://x/128") + "\r\nQuality_1=96\r\n");
}

TEST(AddStationLogic, AcceptsAnyWholeNumber)
{
    // Signs and zero are taken, up to 2147483647, the largest signed 32-bit number.
    for (const char* quality : {"-5", "+7", "0", "2147483647"}) {
        SCOPED_TRACE(quality);
        AddDialog dialog;
        AddStationFields fields = complete();
        fields.quality = QString::fromLatin1(quality);
        EXPECT_TRUE(dialog.add(fields));
        // The text is stored as typed: "+7" stays "+7" and is not turned into 7.
        EXPECT_TRUE(
            dialog.file().contains("\r\nURL_1=" + scrambled("http://x/128") + "\r\nQuality_1=" + quality + "\r\n"));
    }
    // Refused are blanks on either side, hex, one more than the largest number, a sign alone and
    // digits other than 0 to 9.
    for (const char* quality : {" 128", "128 ", "0x80", "2147483648", "+", "١٢٨"}) {
        SCOPED_TRACE(quality);
        EXPECT_FALSE(isWholeNumber(QString::fromUtf8(quality)));
    }
}

TEST(AddStationLogic, NewStationOverAnExistingNameRewritesItsFirstQuality)
{
    // The section is found without regard to case, accented letters included, so "Nové rádio"
    // matches [NOVÉ RÁDIO].
    AddDialog dialog(cp1250("[NOVÉ RÁDIO]\r\nType=Old\r\nWWWUrl=http://keep\r\nCount=3\r\nQuality_3=16\r\n"));
    EXPECT_TRUE(dialog.add(complete()));
    // Keys that exist are changed in place and new ones go to the end, under the old spelling of
    // the name. Count drops from 3 to 1. Quality_3 stays in the file but lies beyond Count, and
    // WWWUrl, which the dialog does not know, is kept.
    EXPECT_EQ(dialog.file(),
              cp1250("[NOVÉ RÁDIO]\r\nType=Pop\r\nWWWUrl=http://keep\r\nCount=1\r\nQuality_3=16\r\n"
                     "Location=Brno\r\nCountry=\r\nTechInfo=MP3\r\nOwner=Vlastník s.r.o.\r\n"
                     "Desc=Popis\r\nURL_1=")
                  + scrambled("http://x/128") + "\r\nQuality_1=128\r\n");
}

TEST(AddStationLogic, NewQualityTakesTheNextNumber)
{
    const QByteArray station = "[Radio]\r\nType=Pop\r\nCount=2\r\nQuality_1=64\r\nQuality_2=128\r\n";
    AddDialog dialog(station, Mode::NewQuality, "radio");
    // The field shows the name as it was passed in, not as the section spells it.
    EXPECT_EQ(dialog.logic.fields().name, QStringLiteral("radio"));
    AddStationFields fields = dialog.logic.fields();
    fields.quality = QStringLiteral("128"); // the same bit rate again
    fields.url = QStringLiteral("http://r/128b");
    fields.type.clear(); // not asked for in this mode
    EXPECT_TRUE(dialog.add(fields));
    EXPECT_EQ(dialog.logic.added(), "radio") << "the station as the selection dialog named it";
    // Count goes from 2 to 3 and the new pair is numbered 3. The same bit rate at another address
    // is a quality of its own and does not replace Quality_2. The type stays Pop although its
    // field was empty, because this mode leaves the details alone.
    EXPECT_EQ(dialog.file(),
              "[Radio]\r\nType=Pop\r\nCount=3\r\nQuality_1=64\r\nQuality_2=128\r\nURL_3=" + scrambled("http://r/128b")
                  + "\r\nQuality_3=128\r\n");
}

TEST(AddStationLogic, NewQualityForAStationNotInTheCatalogueCreatesIt)
{
    AddDialog dialog({}, Mode::NewQuality, "Radio");
    AddStationFields fields = dialog.logic.fields();
    fields.quality = QStringLiteral("64");
    fields.url += QStringLiteral("r/64");
    EXPECT_TRUE(dialog.add(fields));
    // A missing Count is taken as none, so the first pair gets number 1. No Type, Location or
    // other detail is written in this mode.
    EXPECT_EQ(dialog.file(), "[Radio]\r\nCount=1\r\nURL_1=" + scrambled("http://r/64") + "\r\nQuality_1=64\r\n");
}

// The address field starts as "http://": pressed Přidat without typing on, it is refused as an empty field is, in
// both modes; an address that goes on past its scheme is taken.
TEST(AddStationLogic, AnAddressThatIsOnlyASchemeIsRefusedAsAnEmptyOne)
{
    const struct
    {
        const char* url;
        bool refused;
    } cases[] = {
        {"http://", true},    {"https://", true},      {"mms://", true},        {" http:// ", true},
        {"\tHTTPS://", true}, {"https://r.cz", false}, {"mms://host/a", false}, {"http://x", false},
    };
    // The other fields are complete in both modes, so the address alone decides the result.
    for (const Mode mode : {Mode::NewStation, Mode::NewQuality}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << (mode == Mode::NewStation ? "new station, " : "new quality, ") << '"' << c.url << '"');
            // The station's name is needed for the second mode; for a new station it plays no
            // part.
            AddDialog dialog({}, mode, "Radio");
            AddStationFields fields = complete();
            fields.url = QString::fromLatin1(c.url);
            EXPECT_EQ(dialog.add(fields), !c.refused);
            EXPECT_EQ(dialog.boxes.shown,
                      c.refused ? QList<Message>{warningMessage(QStringLiteral("Není vyplněno pole \"URL\"."))}
                                : QList<Message>{});
            EXPECT_EQ(QFile::exists(dialog.dir.file("kantovar.def")), !c.refused);
        }
    }
}

TEST(AddStationLogic, NewQualityChecksOnlyQualityAndAddress)
{
    const struct
    {
        QString quality;
        QString url;
        const char* message;
    } cases[] = {
        {{}, {}, "Není vybrána nebo zadána kvalita."},
        {QStringLiteral("x"), {}, "V poli kvalita musí být číselná hodnota."},
        {QStringLiteral("64"), {}, "Není vyplněno pole \"URL\"."},
        {QStringLiteral("64"), QStringLiteral("http://Ą"), "Pole \"URL\" obsahuje znak \"Ą\", který nelze uložit."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        AddDialog dialog("[Radio]\r\nCount=1\r\n", Mode::NewQuality, "Radio");
        // The name stays empty too, and yet the first complaint is about the quality: this mode
        // does not check the name or the details.
        AddStationFields fields;
        fields.quality = c.quality;
        fields.url = c.url;
        EXPECT_FALSE(dialog.add(fields));
        EXPECT_EQ(dialog.boxes.shown, QList<Message>{warningMessage(QString::fromUtf8(c.message))});
        EXPECT_EQ(dialog.file(), "[Radio]\r\nCount=1\r\n");
    }

    // The largest Count of all would take the next number past what 32 bits hold.
    for (const QByteArray count : {"999", "2147483647"}) {
        // 999 is the highest Count a station may have, so a quality number 1000 is refused.
        SCOPED_TRACE(count.toStdString());
        const QByteArray catalogue = "[Radio]\r\nCount=" + count + "\r\n";
        AddDialog full(catalogue, Mode::NewQuality, "Radio");
        // The entry itself is valid, so the refusal can only come from the Count.
        AddStationFields fields = full.logic.fields();
        fields.quality = QStringLiteral("64");
        fields.url = QStringLiteral("http://r/64");
        EXPECT_FALSE(full.add(fields));
        EXPECT_EQ(full.boxes.shown,
                  QList<Message>{warningMessage(QStringLiteral("Rádio \"Radio\" už má nejvyšší možný počet kvalit."))});
        // The file must be byte for byte the same, with Count not raised.
        EXPECT_EQ(full.file(), catalogue);
    }
}

TEST(AddStationLogic, ModesSetTheFieldsAndTheModeSurvivesTheNextShowing)
{
    // A station is passed in, but a new one does not take its name over; only the address starts
    // with its scheme.
    AddDialog dialog({}, Mode::NewStation, cp1250("Rádio Č"));
    EXPECT_EQ(dialog.logic.fields().url, QStringLiteral("http://"));
    EXPECT_TRUE(dialog.logic.nameEnabled());
    EXPECT_TRUE(dialog.logic.detailsEnabled());

    AddStationFields typed = complete();
    dialog.logic.setFields(typed);
    dialog.logic.chooseMode(Mode::NewQuality);
    // Going over to a quality replaces the name with the station's and resets the quality and the
    // address. The other texts stay, though they can no longer be edited.
    AddStationFields expected = typed; // the details keep their texts
    expected.name = QStringLiteral("Rádio Č");
    expected.quality.clear();
    expected.url = QStringLiteral("http://");
    EXPECT_TRUE(dialog.logic.fields() == expected);
    EXPECT_FALSE(dialog.logic.nameEnabled());
    EXPECT_FALSE(dialog.logic.detailsEnabled());

    // Cancelling and showing the dialog for another station keeps the mode and puts the new
    // station's name in the field.
    dialog.logic.cancel();
    dialog.logic.begin(cp1250("Jiné"));
    EXPECT_EQ(dialog.logic.mode(), Mode::NewQuality);
    EXPECT_EQ(dialog.logic.fields().name, QStringLiteral("Jiné"));
    EXPECT_FALSE(dialog.logic.added());

    dialog.logic.chooseMode(Mode::NewStation);
    AddStationFields empty;
    empty.url = QStringLiteral("http://");
    EXPECT_TRUE(dialog.logic.fields() == empty);

    dialog.logic.chooseMode(Mode::NewQuality);
    // The mode left over from the last showing cannot hold here, as there is no station to add to.
    dialog.logic.begin(std::nullopt);
    EXPECT_EQ(dialog.logic.mode(), Mode::NewStation) << "without a station there is no quality to add";
    EXPECT_TRUE(dialog.logic.fields() == empty);
}

TEST(AddStationLogic, EachShowingStartsWithNothingAdded)
{
    AddDialog dialog;
    ASSERT_TRUE(dialog.add(complete()));
    ASSERT_TRUE(dialog.logic.added());
    // The result of the last showing must be gone, or a caller reading added() after a cancel
    // would take the old station for a new one.
    dialog.logic.begin(QByteArray("Nové rádio"));
    EXPECT_FALSE(dialog.logic.added());
}

TEST(AddStationLogic, RefusedWriteShowsTheErrorAndKeepsTheDialogOpen)
{
    AddDialog dialog;
    // A folder of that name makes the write fail for any user, which taking away write permission
    // would not do for an administrator.
    ASSERT_TRUE(QDir().mkdir(dialog.dir.file("kantovar.def"))); // a folder where the file should be
    EXPECT_FALSE(dialog.add(complete()));
    // The entry passed its checks, but nothing counts as added until the write has succeeded.
    EXPECT_FALSE(dialog.logic.added());
    ASSERT_EQ(dialog.boxes.shown.size(), 1);
    EXPECT_EQ(dialog.boxes.shown[0].text, QStringLiteral("Unable to write to ") + dialog.dir.file("kantovar.def"));
    // A failed write is shown as an error, while the refused entries in the tests above are
    // warnings.
    EXPECT_EQ(dialog.boxes.shown[0].icon, MessageIcon::Error);
}

} // namespace
