// Writes the catalogue that ships with the program: make_catalogue <path of kantovar.def>
#include "StarterCatalogue.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: make_catalogue <path of kantovar.def>\n");
        return 2;
    }
    if (const zelvio::Result<> written = zelvio::starter::writeCatalogue(args.at(1)); !written) {
        std::fprintf(stderr, "make_catalogue: %s\n", qPrintable(written.error().text));
        return 1;
    }
    return 0;
}
