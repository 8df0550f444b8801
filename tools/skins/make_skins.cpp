// Draws the skins that Zelvio ships and writes them into the given folder, normally data/skins of the source
// tree: make_skins <skins folder>
#include "SkinStyle.h"
#include "SkinWriter.h"

#include <QString>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_skins <skins folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const zelvio::skinmaker::SkinStyle& style : zelvio::skinmaker::shippedStyles()) {
        QString error;
        if (!zelvio::skinmaker::writeSkin(folder, style, &error)) {
            std::fprintf(stderr, "make_skins: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("%s\n", qPrintable(style.folder));
    }
    return 0;
}
