#include "app/frmgenerale.h"

#include "app/legal.h"
#include "common/accessibility.h"
#include "common/choicecombo.h"
#include "common/clickablelabel.h"
#include "common/contact.h"
#include "common/look.h"
#include "common/messages.h"
#include "common/services.h"
#include "common/version.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using look::Face;
using look::rectPt;

namespace {

QLabel *whiteLabel(QWidget *parent, const QString &name, const QString &text, const QRect &rect,
                   const QFont &font)
{
    QLabel *label = look::label(parent, name, text, rect, font, Qt::AlignHCenter);
    look::setBackground(label, Qt::white);
    return label;
}

// Inserts `text` at its place in a list kept in case-insensitive alphabetical order.
void addSorted(QComboBox *list, const QString &text)
{
    int at = 0;
    while (at < list->count() &&
           QString::compare(list->itemText(at), text, Qt::CaseInsensitive) <= 0)
        ++at;
    list->insertItem(at, text);
}

} // namespace

FrmGenerale::FrmGenerale(const Services &services)
    : AppWindow(QStringLiteral("frmGenerale"), nameAndVersion()),
      services_(services)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(look::font(Face::MsSansSerif, 8.25));
    look::setBackground(this, Qt::white);
    resize(look::px(234), look::px(199.5));

    QLabel *lblTitolo = whiteLabel(this, QStringLiteral("lblTitolo"),
                                   QStringLiteral("Vespanti ver. ") + versionText(),
                                   rectPt(24, 66, 180.75, 12.75),
                                   look::font(Face::ComicSansMs, 9.75, true));
    look::setTextColour(lblTitolo, palette().color(QPalette::Active, QPalette::Highlight));
    whiteLabel(this, QStringLiteral("lblNomeMio"), makerName(), rectPt(48, 42, 126.75, 12.75),
               look::font(Face::MsSansSerif, 9.75));
    const QRect copyrightRect = rectPt(48, 84, 138.75, 30.75);
    QLabel *lblCopyright = whiteLabel(
        this, QStringLiteral("lblCopyright"),
        copyrightLine() + QStringLiteral(". Tutti i diritti riservati."), copyrightRect, font());
    // Wrapped within its designed box, which it keeps.
    lblCopyright->setWordWrap(true);
    lblCopyright->setGeometry(copyrightRect);

    cboGenerale = new ChoiceComboBox(this);
    cboGenerale->setObjectName(QStringLiteral("cboGenerale"));
    cboGenerale->setGeometry(rectPt(24, 138, 180.75, 15.75));
    // Named by what it is, and its text field by what is typed there; the text it opens with is
    // what it asks for, so it also labels the list, hidden, as screen readers on Linux take what
    // an editable list is for from its label.
    cboGenerale->setAccessibleName(QStringLiteral("Elenco dei calcolatori"));
    cboGenerale->lineEdit()->setAccessibleName(QStringLiteral("Calcolatore da aprire"));
    auto *lblGenerale = new QLabel(QStringLiteral("Seleziona una voce"), this);
    lblGenerale->setObjectName(QStringLiteral("lblGenerale"));
    lblGenerale->setBuddy(cboGenerale);
    lblGenerale->hide();
    forgetPopupEntryOnClose(cboGenerale);
    connect(cboGenerale, &QComboBox::activated, this, &FrmGenerale::cboGenerale_Click);

    cmdEsci = new QPushButton(this);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    cmdEsci->setGeometry(rectPt(102, 162, 30.75, 30.75));
    cmdEsci->setIcon(QIcon(look::picture(QStringLiteral(":/norvik/door.png"))));
    cmdEsci->setIconSize(QSize(32, 32));
    cmdEsci->setAccessibleName(QStringLiteral("Esci"));
    cmdEsci->setAccessibleDescription(QStringLiteral("Chiude Norvik e tutte le sue finestre"));
    cmdEsci->setAutoDefault(true);
    connect(cmdEsci, &QPushButton::clicked, this, &FrmGenerale::cmdEsci_Click);

    lblNote = new ClickableLabel(QStringLiteral("Note Legali"), this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setGeometry(rectPt(84, 120, 60.75, 12.75));
    lblNote->setAlignment(Qt::AlignCenter);
    lblNote->setFrameShape(QFrame::Box);
    lblNote->setLineWidth(1);
    look::setBackground(lblNote, look::resultColour);
    look::setTextColour(lblNote, QColor(128, 64, 0));
    lblNote->setToolTip(QStringLiteral("Clicca qui per informazioni."));
    connect(lblNote, &ClickableLabel::clicked, this, &FrmGenerale::lblNote_Click);

    auto *image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setGeometry(rectPt(78, 6, 75, 33.75));
    image1->setPixmap(look::picture(QStringLiteral(":/norvik/logo.png")));
    image1->setScaledContents(true);
    image1->setToolTip(QStringLiteral("© 2026 Tarvello Software"));
    image1->setAccessibleName(QStringLiteral("Logo Norvik"));

    setTabOrder(cboGenerale, cmdEsci);
    Form_Load();
}

// The launcher has no maximise box: its hints offer window managers no maximise button and no
// maximise action, and a window manager that maximises it anyway (one that keeps maximise for
// every window with a sizable border) is answered by the window returning to its size.
void FrmGenerale::changeEvent(QEvent *event)
{
    AppWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
        setWindowState(windowState() & ~Qt::WindowMaximized);
}

void FrmGenerale::Form_Load()
{
    // Entries first: adding to an empty editable list would make the first entry current and
    // replace the text set before.
    for (const CatalogueEntry &entry : catalogue)
        addSorted(cboGenerale, entry.text.toString());
    cboGenerale->setCurrentIndex(-1);
    cboGenerale->setEditText(QStringLiteral("Seleziona una voce"));
    cboGenerale->setFocus();
}

void FrmGenerale::cboGenerale_Click()
{
    if (const auto calculator = calculatorForEntry(cboGenerale->currentText()))
        Q_EMIT calculatorChosen(*calculator);
}

void FrmGenerale::cmdEsci_Click()
{
    close();
    Q_EMIT exitRequested();
}

void FrmGenerale::lblNote_Click()
{
    services_.messages.show(this, legalNotice(), MessageIcon::None);
}
