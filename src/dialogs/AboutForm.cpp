/*
 * Builds the about dialog on the program's shared Forms object and opens it with fresh texts. The
 * constructor creates the controls through createTitleArea and createPortalArea, which store them
 * in the public fields. The title, the version and the information text stay empty until
 * SetAboutInfo fills them. runAboutDialog ties this together: it collects the facts, has the text
 * composed, passes it to SetAboutInfo and only then runs the dialog modally. The links refer to
 * the URL opener of the Forms platform, which must therefore live as long as the dialog.
 */
#include "dialogs/AboutForm.h"

#include "app/Forms.h"
#include "app/KantovarForm.h"
#include "common/Cp1250.h"
#include "common/ServiceHost.h"
#include "common/UrlOpener.h"
#include "dialogs/AboutInfo.h"
#include "dialogs/DialogLooks.h"
#include "dialogs/FileVersion.h"
#include "player/ComponentForm.h"
#include "window/LinkLabel.h"
#include "window/PlainText.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace zelvio {
namespace {

// The separator belongs to the given parent, so nobody has to delete it.
QFrame* horizontalLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Fixing the label at the pixmap's size keeps the layout from giving the picture more or less room
// than it needs.
QLabel* picture(const QPixmap& pixmap, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(pixmap);
    label->setFixedSize(pixmap.size());
    return label;
}

// A link to a host's site, opened as an http:// address.
LinkLabel* webLink(const QString& host, UrlOpener& opener, QWidget* parent)
{
    auto* link = new LinkLabel(parent);
    link->setText(host);
    // The host is captured by value because the parameter is gone by the time of a click; the
    // opener is captured by reference and has to be alive then.
    QObject::connect(link, &LinkLabel::clicked, link, [host, &opener] { opener.open(QStringLiteral("http://") + host); });
    return link;
}

} // namespace

TOAplikaci::TOAplikaci(Forms& forms)
    : QDialog(&forms.KantovarForm(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) // no close box
{
    setObjectName(QStringLiteral("OAplikaci"));
    setWindowTitle(QStringLiteral("Informace o programu"));
    // The window cannot be resized, so a text longer than the space left for Memo1 is reached by
    // its scroll bar.
    setFixedSize(360, 446);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette face = Memo1->palette();
    // Base is the colour behind the text of an edit field. Set to the Window colour, it makes the
    // read-only memo blend into the dialog instead of looking like an input field.
    face.setColor(QPalette::Base, face.color(QPalette::Window));
    Memo1->setPalette(face);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&OK"), this);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(BitBtn1);

    auto* layout = new QVBoxLayout(this); // the layout stands for Panel1, which holds every control
    layout->setContentsMargins(8, 8, 8, 8);
    // This call and the one for the portal area create the labels as well as arranging them;
    // SetAboutInfo would meet null pointers without the title area.
    layout->addLayout(createTitleArea(forms));
    layout->addWidget(horizontalLine(this));
    layout->addLayout(createPortalArea(forms));
    layout->addWidget(horizontalLine(this));
    layout->addWidget(Memo1, 1);
    layout->addWidget(horizontalLine(this));
    layout->addLayout(buttonRow);
}

// Creates the controls first and arranges them afterwards. The returned layout has no parent until
// the constructor adds it to its own.
QLayout* TOAplikaci::createTitleArea(Forms& forms)
{
    LogoImage = picture(makerLogo(), this);
    // A plain-text label, as its text arrives from outside through SetAboutInfo.
    SoftwareNameLabel = plainLabel({}, this);
    QFont titleFont = SoftwareNameLabel->font();
    titleFont.setPixelSize(19);
    titleFont.setBold(true);
    SoftwareNameLabel->setFont(titleFont);
    Label4 = new QLabel(QStringLiteral("Informace o programu"), this);
    Label2 = new QLabel(QStringLiteral("Copyright © 2005–2026 Zelvio"), this);
    Label3 = new QLabel(QStringLiteral("Všechna práva vyhrazena."), this);
    LabelOSW = webLink(QString::fromLatin1(ServiceHost), forms.platform().urlOpener, this);
    Label5 = new QLabel(QStringLiteral("Verze:"), this);
    VersionLabel = plainLabel({}, this);

    auto* version = new QHBoxLayout;
    version->setSpacing(6);
    version->addWidget(Label5);
    version->addWidget(VersionLabel);
    version->addStretch();
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    // The order in this list is the order on the screen, which is not that of the field names:
    // Label4 stands above Label2 and Label3.
    for (QWidget* line : std::initializer_list<QWidget*>{SoftwareNameLabel, Label4, Label2, Label3})
        texts->addWidget(line);
    // Without the alignment the link would span the whole column, and a click far to the right of
    // the host name would open it too.
    texts->addWidget(LabelOSW, 0, Qt::AlignLeft);
    texts->addLayout(version);
    auto* area = new QHBoxLayout;
    area->setSpacing(12);
    area->addWidget(LogoImage, 0, Qt::AlignTop);
    area->addLayout(texts, 1);
    return area;
}

// Fills the portal fields and returns their layout for the constructor to adopt. Nothing here
// changes after construction.
QLayout* TOAplikaci::createPortalArea(Forms& forms)
{
    PortalImage = picture(portalLogo(), this);
    PortalLabel = new QLabel(QStringLiteral("Tvůj internetový portál o rádiích a muzice"), this);
    PortalLabel2 = new QLabel(QStringLiteral("s možností vyhledávání a přehrávání rádií."), this);
    LabelPortal = webLink(QString::fromLatin1(PortalHost), forms.platform().urlOpener, this);
    // The description is long for the dialog's width: a point smaller it fits common fonts, and a larger font
    // wraps it rather than cutting it off.
    for (QLabel* line : {PortalLabel, PortalLabel2}) {
        QFont smaller = line->font();
        // The step is relative to the font in use: 9 points become 8, and a user with a larger
        // font keeps a larger text.
        smaller.setPointSizeF(smaller.pointSizeF() - 1);
        line->setFont(smaller);
        line->setWordWrap(true);
    }

    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(PortalLabel);
    texts->addWidget(PortalLabel2);
    texts->addWidget(LabelPortal, 0, Qt::AlignLeft);
    auto* area = new QHBoxLayout;
    area->setSpacing(8);
    area->addWidget(PortalImage, 0, Qt::AlignTop);
    area->addLayout(texts, 1);
    return area;
}

void TOAplikaci::SetAboutInfo(const QString& exeName, const QString& info, const QString& title)
{
    FillMemoLines(info, *Memo1);
    VersionLabel->setText(QStringLiteral("[") + FileVersionText(exeName) + QStringLiteral("]"));
    SoftwareNameLabel->setText(title);
}

// Setting the whole text at once discards what the memo held before, so nothing piles up from one
// opening to the next.
void FillMemoLines(const QString& text, QPlainTextEdit& memo)
{
    memo.setPlainText(memoLines(text).join(QLatin1Char('\n')));
}

void runAboutDialog(Forms& forms)
{
    // The values go to the fields of AboutFacts by position, so their order matters. The skin's
    // author is held as Cp1250 bytes and has to be decoded before it can join the other texts.
    const AboutFacts facts{LocalComputerName(), LoggedUserName(), forms.ComponentForm().CurrentSkin,
                           fromCp1250(forms.KantovarForm().state().SkinAuthor)};
    // The dialog is borrowed from Forms rather than created here, so it may still hold the texts
    // of an earlier opening; SetAboutInfo overwrites them before exec.
    TOAplikaci& dialog = forms.OAplikaci();
    dialog.SetAboutInfo(QString::fromLatin1(kProgramFileName), aboutInfoText(facts),
                        QStringLiteral("Zelvio ") + shortVersion());
    dialog.exec();
}

} // namespace zelvio
