// A skin's definition file: its metrics, then the layout of both sizes with the labels' fonts, applied to the main
// window offscreen. A layout written back at close reads back as the same layout.
#include "FuzzGui.h"
#include "FuzzSupport.h"

#include "skin/SkinLoader.h"
#include "support/FakeMessageBoxes.h"
#include "window/MainWindow.h"

#include <QDir>
#include <QImage>

using namespace zelvio;
using namespace zelvio::fuzz;

namespace {

const QString kSkin = QStringLiteral("fuzz");

QString programDir()
{
    return scratchDir().path() + u'/';
}

// A skin of tiny pictures, all of one colour with a hole of another.
void writePictures()
{
    const QString folder = programDir() + QStringLiteral("skins/") + kSkin + u'/';
    require(QDir().mkpath(folder), "the skin folder can be made");
    const QList<std::pair<QString, QSize>> files = {
        {"MainSkin.bmp", {300, 80}},       {"SlimSkin.bmp", {300, 20}},    {"MainVolumeBackground.bmp", {62, 8}},
        {"MainVolumeButton.bmp", {8, 12}}, {"CloseButton.bmp", {10, 10}},  {"MinimizeButton.bmp", {10, 10}},
        {"SlimButton.bmp", {10, 10}},      {"PlayButton.bmp", {12, 12}},   {"SlimPlayButton.bmp", {8, 8}},
        {"StopButton.bmp", {12, 12}},      {"SlimStopButton.bmp", {8, 8}}, {"SettingsButton.bmp", {12, 12}},
        {"AboutButton.bmp", {12, 12}},
    };
    for (const auto& [file, size] : files) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(0x203040);
        image.setPixel(4, 4, 0xFF00FF);
        require(image.save(folder + file, "BMP"), "a skin picture can be written");
    }
}

// One window for the whole run, as the program has: each input's skin is applied over the one before.
testing::FakeMessageBoxes& boxes()
{
    static testing::FakeMessageBoxes recorded;
    return recorded;
}

MainWindow& window()
{
    static MainWindow* shown = new MainWindow(boxes());
    return *shown;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    startOffscreenApplication(argc, argv);
    writePictures();
    window().setTopLabel(QStringLiteral("Žádné rádio"));
    window().setStatusLabel(QStringLiteral("Připraven ..."));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray definition = bytesOf(data, size);
    (void)writeScratchFile(QStringLiteral("skins/fuzz/defskin.osw"), definition);
    auto& shown = boxes().shown;
    shown.clear();
    for (const bool slim : {false, true}) {
        SkinLoader loader(programDir(), window(), boxes());
        (void)loader.apply(kSkin, slim);
        require(shown.isEmpty(), "a skin with every picture loads without a message");
        const SkinLayout restored = loader.layout();

        loader.writeBackLayout();
        if (definition.contains('\0')) { // a value holding NUL cannot be written back
            shown.clear();
            continue;
        }
        require(shown.isEmpty(), "the layout is written back");
        SkinLoader again(programDir(), window(), boxes());
        (void)again.apply(kSkin, slim);
        require(again.layout() == restored, "a written-back layout reads back the same");
    }
    return 0;
}
