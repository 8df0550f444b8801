// The stations of the catalogue that ships with the program: public and well-known private broadcasters of
// Czechia and Slovakia, with the stream addresses they publish. After a change here, run make_catalogue
// (see tools/CMakeLists.txt) to write data/kantovar.def again.
#include "StarterStations.h"

namespace zelvio::starter {

// Builds the list on the first call and hands out the same one afterwards. C++ guarantees that a
// local static is initialised once, even when several threads make the first call together.
// writeCatalogue() walks the list from front to back, so the order here is the order in which
// stations are written. Each text must be stored as UTF-8 and have a Windows-1250 form, because
// writeStation() reads it with fromUtf8() and then converts it; a single character outside that
// code page, such as a Cyrillic letter, makes writeCatalogue() fail for the whole file instead of
// leaving out one station.
const std::vector<Station>& stations()
{
    // Entries are filled in by position: name, type, location, country, techInfo, owner,
    // frequency, web, desc, then the qualities. The first nine are all const char*, so two swapped
    // texts still compile and end up under each other's key. Neighbouring literals without a comma
    // are joined into one text, as in the first description, whose \n gives it a line break. The
    // position of a quality sets its number in the catalogue: 128 before 256 makes them 1 and 2,
    // while entries that list 256 first give 256 number 1. writeStation() writes kbps as given and
    // does not compare it with techInfo.
    static const std::vector<Station> list{
        {"ČRo Radiožurnál", "Zpravodajství a publicistika", "Praha", "Česko", "MP3 128 kb/s, Ogg Vorbis 256 kb/s",
         "Český rozhlas", "VKV a DAB+ po celém Česku", "https://radiozurnal.rozhlas.cz",
         "Zpravodajská stanice Českého rozhlasu: zprávy, doprava, počasí, sport a rozhovory.\n"
         "Vysílá nepřetržitě 24 hodin denně.",
         {{128, "https://rozhlas.stream/radiozurnal_mp3_128.mp3"}, {256, "http://amp.cesnet.cz:8000/cro1-256.ogg"}}},
        {"ČRo Dvojka", "Zábava a mluvené slovo", "Praha", "Česko", "MP3 128 kb/s, Ogg Vorbis 256 kb/s",
         "Český rozhlas", "VKV a DAB+ po celém Česku", "https://dvojka.rozhlas.cz",
         "Rodinná stanice Českého rozhlasu: zábava, humor, četba, rozhlasové hry a písničky.",
         {{128, "https://rozhlas.stream/dvojka_mp3_128.mp3"}, {256, "http://amp.cesnet.cz:8000/cro2-256.ogg"}}},
        {"ČRo Vltava", "Kultura a klasická hudba", "Praha", "Česko", "MP3 128 a 256 kb/s", "Český rozhlas",
         "Praha 105,0 MHz; VKV a DAB+ po celém Česku", "https://vltava.rozhlas.cz",
         "Kulturní stanice Českého rozhlasu: vážná hudba, jazz, literatura, drama a kulturní publicistika.",
         {{128, "https://rozhlas.stream/vltava_mp3_128.mp3"}, {256, "https://rozhlas.stream/vltava_mp3_256.mp3"}}},
        {"ČRo Plus", "Analýzy a publicistika", "Praha", "Česko", "MP3 128 kb/s", "Český rozhlas", "DAB+ a internet",
         "https://plus.rozhlas.cz",
         "Stanice Českého rozhlasu pro souvislosti: komentáře, analýzy, debaty a dokumenty.",
         {{128, "https://rozhlas.stream/plus_mp3_128.mp3"}}},
        {"ČRo Radio Wave", "Alternativní hudba a kultura", "Praha", "Česko", "MP3 128 a 256 kb/s", "Český rozhlas",
         "DAB+ a internet", "https://wave.rozhlas.cz",
         "Stanice Českého rozhlasu pro mladé posluchače: nezávislá hudba, elektronika, hip hop a témata, "
         "která hýbou mladou generací.",
         {{128, "https://rozhlas.stream/wave_mp3_128.mp3"}, {256, "https://rozhlas.stream/wave_mp3_256.mp3"}}},
        {"Rádio Slovensko", "Zpravodajství a zábava", "Bratislava", "Slovensko", "MP3 128 a 256 kb/s",
         "Slovenská televízia a rozhlas", "VKV a DAB+ po celém Slovensku", "https://slovensko.rtvs.sk",
         "Hlavní stanice slovenského veřejného rozhlasu: zprávy, publicistika, sport a populární hudba.",
         {{256, "https://icecast.stv.livebox.sk/slovensko_256.mp3"},
          {128, "https://icecast.stv.livebox.sk/slovensko_128.mp3"}}},
        {"Rádio Devín", "Kultura a vážná hudba", "Bratislava", "Slovensko", "MP3 128 a 256 kb/s",
         "Slovenská televízia a rozhlas", "VKV a DAB+", "https://devin.rtvs.sk",
         "Kulturní stanice slovenského veřejného rozhlasu: vážná hudba, jazz, literatura a umění.",
         {{256, "https://icecast.stv.livebox.sk/devin_256.mp3"},
          {128, "https://icecast.stv.livebox.sk/devin_128.mp3"}}},
        {"Rádio_FM", "Alternativní hudba", "Bratislava", "Slovensko", "MP3 128 a 256 kb/s",
         "Slovenská televízia a rozhlas", "VKV a DAB+", "https://fm.rtvs.sk",
         "Stanice slovenského veřejného rozhlasu pro mladé: alternativní a nezávislá hudba, kultura a rozhovory.",
         {{256, "https://icecast.stv.livebox.sk/fm_256.mp3"}, {128, "https://icecast.stv.livebox.sk/fm_128.mp3"}}},
        {"Evropa 2", "Pop a dance", "Praha", "Česko", "MP3 128 kb/s", "Bauer Media Audio CZ", "Praha 88,2 MHz",
         "https://www.evropa2.cz", "Celoplošné hudební rádio pro mladé: současné hity, zábava a soutěže.",
         {{128, "https://ice.actve.net/fm-evropa2-128"}}},
        {"Frekvence 1", "Pop, hity 80. a 90. let", "Praha", "Česko", "MP3 128 kb/s", "Bauer Media Audio CZ",
         "Praha 102,5 MHz", "https://www.frekvence1.cz",
         "Celoplošné rádio s hity od osmdesátých let po současnost, zprávami a dopravním servisem.",
         {{128, "https://ice.actve.net/fm-frekvence1-128"}}},
        {"Rádio Kiss", "Hity 80. a 90. let", "Praha", "Česko", "MP3 128 kb/s", "Bauer Media Audio CZ", "",
         "https://www.kiss.cz", "Síť regionálních stanic, která hraje hity osmdesátých a devadesátých let.",
         {{128, "https://ice.actve.net/fm-kiss-128"}}},
        {"Rádio Impuls", "Česká populární hudba", "Praha", "Česko", "MP3 128 kb/s", "MAFRA", "Praha 101,0 MHz",
         "https://www.impuls.cz",
         "Celoplošné rádio s českou populární hudbou, zprávami, dopravním servisem a zábavou.",
         {{128, "http://icecast5.play.cz/impuls128.mp3"}}},
        {"Rádio Blaník", "Česká populární hudba", "Praha", "Česko", "MP3 128 kb/s", "Media Bohemia", "",
         "https://www.radioblanik.cz", "Regionální síť stanic, která hraje hlavně české písničky všech dob.",
         {{128, "http://ice.abradio.cz/blanikfm128.mp3"}}},
        {"Rádio Expres", "Pop a současné hity", "Bratislava", "Slovensko", "MP3 128 kb/s", "Bauer Media Slovakia",
         "Bratislava 107,6 MHz", "https://www.expres.sk",
         "Celoplošné slovenské rádio se současnými hity, zprávami a ranní show.",
         {{128, "https://stream.bauermedia.sk/expres-hi.mp3"}}},
        {"Fun rádio", "Pop a dance", "Bratislava", "Slovensko", "MP3 128 kb/s", "Fun Media Group",
         "Bratislava 94,3 MHz", "https://www.funradio.sk",
         "Celoplošné slovenské rádio pro mladé posluchače s tanečními a popovými hity.",
         {{128, "http://stream.funradio.sk:8000/fun128.mp3"}}},
        {"Európa 2", "Pop a dance", "Bratislava", "Slovensko", "MP3 128 kb/s", "Bauer Media Slovakia", "",
         "https://www.europa2.sk", "Slovenské hudební rádio pro mladé se současnými hity a zábavou.",
         {{128, "https://stream.bauermedia.sk/europa2-hi.mp3"}}},
    };
    // The reference stays valid until static objects are destroyed at program exit, so callers may
    // keep it or pointers into it, and the list is not copied. It is const, so callers cannot grow
    // it through this reference and move its elements. A Station copied out of it also stays
    // usable, since its text pointers refer to string literals, which live as long as the program;
    // a text built at run time could not be put here without something else owning it.
    return list;
}

} // namespace zelvio::starter
