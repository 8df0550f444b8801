/*
 * Builds the about dialog once and fills in its changing texts at each opening. The constructor
 * lays out the fixed parts from top to bottom and has createTitleArea and createPortalArea make
 * the pictures, labels and links. createTitleArea also creates the version label, so it has to run
 * before run() writes to that label. The links keep a reference to the UrlOpener given to the
 * constructor, so the opener must outlive the dialog.
 */
#include "dialogs/AboutDialog.h"

#include "common/FileVersion.h"
#include "common/ServiceHost.h"
#include "common/UrlOpener.h"
#include "common/widgets/DialogLook.h"
#include "common/widgets/LinkLabel.h"
#include "common/widgets/PlainText.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace zelvio {
namespace {

// The parent owns the line; the layout it is added to later only places it.
QFrame* horizontalLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The label is pinned to the size of its picture, so the layout can neither stretch nor squeeze
// it.
QLabel* picture(const QPixmap& pixmap, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(pixmap);
    label->setFixedSize(pixmap.size());
    return label;
}

// A link to a host's site, opened as an http:// address.
LinkLabel* webLink(const QString& host, const QString& name, UrlOpener& opener, QWidget* parent)
{
    auto* link = new LinkLabel(parent);
    link->setObjectName(name);
    link->setText(host);
    // The handler keeps its own copy of the host but only a reference to the opener. With the link
    // as context object, the connection ends when the link is destroyed.
    QObject::connect(link, &LinkLabel::clicked, link,
                     [host, &opener] { opener.open(QStringLiteral("http://") + host); });
    return link;
}

} // namespace

// A title bar without a close box, kept above the other windows.
AboutDialog::AboutDialog(QWidget* parent, UrlOpener& urlOpener)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("OAplikaci"));
    setWindowTitle(QStringLiteral("Informace o programu"));
    setFixedSize(360, 446);
    keepCentredOnOwner(*this);

    m_infoText = new QPlainTextEdit(this);
    m_infoText->setObjectName(QStringLiteral("Memo1"));
    m_infoText->setAccessibleName(QStringLiteral("Informace o programu a systému"));
    m_infoText->setReadOnly(true);
    m_infoText->setFrameShape(QFrame::NoFrame);
    // With the bar always there, the width at which the text wraps does not depend on how long the
    // text is.
    m_infoText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A text edit paints its background in the Base colour; giving Base the Window colour makes
    // the text look like part of the dialog's face. The palette is a copy, so it must be set back
    // to take effect.
    QPalette face = m_infoText->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Window));
    m_infoText->setPalette(face);

    auto* okButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&OK"), this);
    okButton->setObjectName(QStringLiteral("BitBtn1"));
    // The default button answers Enter while the focus is on a widget that does not use the key
    // itself.
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(okButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(createTitleArea(urlOpener));
    layout->addWidget(horizontalLine(this));
    layout->addLayout(createPortalArea(urlOpener));
    layout->addWidget(horizontalLine(this));
    // Only this row has a stretch factor, so the text takes the height that the other rows leave
    // of the fixed 446 pixels.
    layout->addWidget(m_infoText, 1);
    layout->addWidget(horizontalLine(this));
    layout->addLayout(buttonRow);
}

// Returns a layout without a parent; the constructor's addLayout puts it under the dialog's
// layout. The widgets have the dialog as parent from the start.
QLayout* AboutDialog::createTitleArea(UrlOpener& urlOpener)
{
    QLabel* title = plainLabel(QStringLiteral("Zelvio ") + shortVersion(), this);
    title->setObjectName(QStringLiteral("SoftwareNameLabel"));
    QFont titleFont = title->font();
    // The size is in pixels, so the title does not grow with the point size of the dialog's font;
    // family and style still come from the label's own font.
    titleFont.setPixelSize(19);
    titleFont.setBold(true);
    title->setFont(titleFont);
    // Stays empty until run() writes the version.
    m_versionLabel = plainLabel({}, this);
    m_versionLabel->setObjectName(QStringLiteral("VersionLabel"));

    auto* version = new QHBoxLayout;
    version->setSpacing(6);
    version->addWidget(new QLabel(QStringLiteral("Verze:"), this));
    version->addWidget(m_versionLabel);
    version->addStretch();
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(title);
    for (const QString& line : {QStringLiteral("Informace o programu"), QStringLiteral("Copyright © 2005–2026 Zelvio"),
                                QStringLiteral("Všechna práva vyhrazena.")})
        texts->addWidget(new QLabel(line, this));
    // Aligned left, the link is only as wide as its text; otherwise it would fill the row and take
    // clicks on the empty space beside the host name.
    texts->addWidget(webLink(QString::fromLatin1(ServiceHost), QStringLiteral("LabelOSW"), urlOpener, this), 0,
                     Qt::AlignLeft);
    texts->addLayout(version);
    auto* area = new QHBoxLayout;
    area->setSpacing(12);
    area->addWidget(picture(makerLogo(), this), 0, Qt::AlignTop);
    area->addLayout(texts, 1);
    return area;
}

QLayout* AboutDialog::createPortalArea(UrlOpener& urlOpener)
{
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    // The description is long for the dialog's width: a point smaller it fits common fonts, and a larger font
    // wraps it rather than cutting it off.
    for (const QString& text : {QStringLiteral("Tvůj internetový portál o rádiích a muzice"),
                                QStringLiteral("s možností vyhledávání a přehrávání rádií.")}) {
        auto* line = new QLabel(text, this);
        QFont smaller = line->font();
        // One point less than the label's own font, so 10 points become 9.
        smaller.setPointSizeF(smaller.pointSizeF() - 1);
        line->setFont(smaller);
        line->setWordWrap(true);
        texts->addWidget(line);
    }
    texts->addWidget(webLink(QString::fromLatin1(PortalHost), QStringLiteral("LabelPortal"), urlOpener, this), 0,
                     Qt::AlignLeft);
    auto* area = new QHBoxLayout;
    area->setSpacing(8);
    area->addWidget(picture(portalLogo(), this), 0, Qt::AlignTop);
    area->addLayout(texts, 1);
    return area;
}

void AboutDialog::run(const AboutFacts& facts)
{
    // Splitting and joining again drops one line feed at the very end: a text ending in "x\n\n"
    // gives the lines "x" and "", joined as "x\n", so one empty line follows instead of two.
    m_infoText->setPlainText(textLines(aboutInfoText(facts)).join(QLatin1Char('\n')));
    m_versionLabel->setText(QStringLiteral("[") + fileVersionText(QCoreApplication::applicationFilePath())
                            + QStringLiteral("]"));
    // Blocks until the dialog is closed, so both texts have to be set before it. The result is
    // ignored because OK and Escape mean the same here.
    exec();
}

} // namespace zelvio
