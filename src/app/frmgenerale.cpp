#include "app/frmgenerale.h"

#include "app/legal.h"
#include "common/choicecombo.h"
#include "common/clickablelabel.h"
#include "common/contact.h"
#include "common/layout.h"
#include "common/look.h"
#include "common/messages.h"
#include "common/services.h"
#include "common/version.h"

#include <QComboBox>
#include <QEvent>
#include <QPushButton>

namespace {

// Inserts `text` at its place in a list kept in case-insensitive alphabetical order.
void addSorted(QComboBox *list, const QString &text)
{
    int at = 0;
    while (at < list->count() &&
           QString::compare(list->itemText(at), text, Qt::CaseInsensitive) <= 0)
        ++at;
    list->insertItem(at, text);
}

// The captions that come from the build.
QString titleText(const Services &)
{
    return QStringLiteral("Vespanti ver. ") + versionText();
}

QString makerText(const Services &)
{
    return makerName();
}

QString copyrightText(const Services &)
{
    return copyrightLine() + QStringLiteral(". Tutti i diritti riservati.");
}

using namespace layout;
constexpr Font comicSansMs9_75Bold{look::Face::ComicSansMs, 9.75, true};
constexpr Qt::Alignment left = Qt::AlignLeft, centred = Qt::AlignHCenter;
constexpr Colour white{QColor(255, 255, 255)};

// The labels lie on white, as the window does. The list of care areas lies in the free room
// left of the exit door, outside the keyboard order, which stays the list of calculators and the
// door: Alt+A, its label's key, reaches it, and then the arrow keys choose. The list of
// calculators is named by what it is, and its text field by what is typed there; the text it
// opens with is what it asks for, so it also labels the list, hidden (at a new label's own place
// and size), as screen readers on Linux take what an editable list is for from its label. The
// exit door has no caption: its name is for screen readers. Labels and the logo take no focus:
// Tab moves between the list and the door only.
// One control a row, as the layout table has it.
// clang-format off
constexpr Control rows[] = {
    // name, kind, in, caption, left, top, width, height (pt), tab, font, alignment, notes
    {"lblTitolo", Kind::Label, nullptr, "", 24, 66, 180.75, 12.75, 0, comicSansMs9_75Bold, centred,
     {.textFrom = titleText, .background = white, .text = {{}, QPalette::Highlight}}},
    {"lblNomeMio", Kind::Label, nullptr, "", 48, 42, 126.75, 12.75, 1, msSansSerif9_75, centred,
     {.textFrom = makerText, .background = white}},
    {"lblCopyright", Kind::Label, nullptr, "", 48, 84, 138.75, 30.75, 2, windowFont, centred,
     {.textFrom = copyrightText, .background = white, .wordWrap = true}},
    {"cboGenerale", Kind::ChoiceList, nullptr, "", 24, 138, 180.75, 15.75, 3, windowFont, left,
     {.accessibleName = "Elenco dei calcolatori", .innerName = "Calcolatore da aprire"}},
    {"lblGenerale", Kind::Label, nullptr, "Seleziona una voce", 0, 0, 75, 22.5, noTab, windowFont,
     left, {.names = "cboGenerale", .hidden = true}},
    {"lblArea", Kind::Label, nullptr, "&Area:", 6, 171, 24, 12.75, noTab, windowFont, left,
     {.names = "cboArea", .background = white}},
    {"cboArea", Kind::FixedList, nullptr, "", 30, 168, 68, 15.75, noTab, windowFont, left,
     {.accessibleName = "Area di cura"}},
    {"cmdEsci", Kind::PictureButton, nullptr, "", 102, 162, 30.75, 30.75, 4, windowFont, left,
     {.accessibleName = "Esci", .description = "Chiude Norvik e tutte le sue finestre",
      .picture = ":/norvik/door", .iconPx = 32}},
    {"lblNote", Kind::ClickableLabel, nullptr, "Note Legali", 84, 120, 60.75, 12.75, 5, windowFont,
     Qt::AlignCenter,
     {.tip = "Clicca qui per informazioni.", .background = {look::resultColour},
      .text = {QColor(128, 64, 0)}, .frameStyle = QFrame::Box | QFrame::Plain}},
    {"Image1", Kind::Picture, nullptr, "", 78, 6, 75, 33.75, noTab, windowFont, left,
     {.accessibleName = "Logo Norvik", .tip = "© 2026 Tarvello Software",
      .picture = ":/norvik/logo"}},
};
// clang-format on

} // namespace

FrmGenerale::FrmGenerale(const Services &services)
    : AppWindow(QStringLiteral("frmGenerale"), nameAndVersion()),
      services_(services)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(look::font(look::Face::MsSansSerif, 8.25));
    look::setBackground(this, Qt::white);
    resize(look::px(234), look::px(199.5));

    layout::build(this, rows, services, layout::TabNumbering::AcrossWindow);
    cboGenerale = layout::find<ChoiceComboBox>(this, "cboGenerale");
    cboArea = layout::find<QComboBox>(this, "cboArea");
    cboArea->setFocusPolicy(Qt::ClickFocus);
    cmdEsci = layout::find<QPushButton>(this, "cmdEsci");
    lblNote = layout::find<ClickableLabel>(this, "lblNote");
    connect(cboGenerale, &QComboBox::activated, this, &FrmGenerale::cboGenerale_Click);
    connect(cboArea, &QComboBox::activated, this, &FrmGenerale::cboArea_Click);
    connect(cmdEsci, &QPushButton::clicked, this, &FrmGenerale::cmdEsci_Click);
    connect(lblNote, &ClickableLabel::clicked, this, &FrmGenerale::lblNote_Click);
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
    // The areas in their own order, Adulti first; the one in force chosen.
    for (careareas::Area area : careareas::all)
        cboArea->addItem(careareas::name(area).toString());
    const careareas::Area inForce =
        services_.careArea ? services_.careArea->area() : careareas::Area::Adults;
    cboArea->setCurrentText(careareas::name(inForce).toString());
    cboGenerale->setFocus();
}

void FrmGenerale::cboArea_Click()
{
    if (const auto area = careareas::fromName(cboArea->currentText()))
        Q_EMIT careAreaChosen(*area);
}

void FrmGenerale::cboGenerale_Click()
{
    if (const auto calculator = calculatorForEntry(cboGenerale->currentText()))
        Q_EMIT calculatorChosen(*calculator);
}

void FrmGenerale::cmdEsci_Click()
{
    // The shell closes every window, this one too, once nothing holds the exit back.
    Q_EMIT exitRequested();
}

void FrmGenerale::lblNote_Click()
{
    services_.messages.show(this, legalNotice(), MessageIcon::None);
}
