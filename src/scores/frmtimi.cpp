#include "scores/frmtimi.h"

#include "common/frame.h"
#include "common/look.h"
#include "common/services.h"
#include "scores/timi.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

using look::rectPt;

namespace {

struct BoxText
{
    const char *name;
    const char *caption;
    double top, width, height; // points, inside the frame; every box starts 6 pt from its left
};

constexpr BoxText stemiTexts[] = {
    {"chkEtà1", "Età maggiore/uguale a 75 anni", 18, 126.75, 12.75},
    {"chkEtà2", "Età compresa fra 65-74 anni.", 36, 132.75, 12.75},
    {"chkDiabete", "Diabete m., Ipertensione, angina", 48, 144.75, 18.75},
    {"chkSistolica", "Pressione sistolica minore di 100 mmHg", 66, 156.75, 12.75},
    {"chkFC", "Frequenza cardiaca > 100 bpm", 84, 132.75, 12.75},
    {"chkKillip", "Classe Killip tra II e IV", 102, 90.75, 18.75},
    {"chkPeso", "Peso minore di 67 Kg", 120, 114.75, 12.75},
    {"chkST", "Tratto ST sopraslivellato anter. o BBSX", 138, 162.75, 18.75},
    {"chkTempo", "Tempo di latenza maggiore di 4 ore", 156, 138.75, 18.75},
};

constexpr BoxText nstemiTexts[] = {
    {"chkEtà3", "Età maggiore/uguale a 65 anni", 12, 138.75, 18.75},
    {"chkTreFattori",
     "tre o più fattori di rischio cardiovascolare (famigliarità, ipertensione, D.M., "
     "tabagismo, ecc.",
     30, 186.75, 18.75},
    {"chkGiàCoronaropatia", "Già coronaropatia con stenosi >= 50%", 54, 156.75, 12.75},
    {"chkAspirina", "Uso di aspirina nell'ultima settimana", 72, 144.75, 12.75},
    {"chkAngina", "Angina importante nelle ultime 24 h.", 90, 144.75, 12.75},
    {"chkRialzo", "Rialzo enzimatico", 108, 96.75, 12.75},
    {"chkSTSotto", "Sottoslivellamento di ST", 126, 114.75, 12.75},
};

// A caption wider than its box takes the room it needs to the right, as far as the frame's
// client area goes; a caption wider than that breaks at blanks onto further lines in that room,
// and the box grows downwards when their height needs it. The box keeps the whole caption, on
// one line, as its accessible name.
void fitCaption(QCheckBox *box, int roomRight)
{
    QStyleOptionButton option;
    option.initFrom(box);
    const int width =
        box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
    const QFontMetrics metrics(box->font());
    const QString caption = box->text();
    const int needed = look::textWidth(metrics, caption);
    if (needed <= width)
        return;
    const int room = std::max(width, roomRight - box->x() - (box->width() - width));
    QStringList lines;
    for (const QString &word : caption.split(u' ')) {
        if (!lines.isEmpty() && look::textWidth(metrics, lines.back() + u' ' + word) <= room)
            lines.back() += u' ' + word;
        else
            lines.append(word);
    }
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, look::textWidth(metrics, line));
    if (lines.size() > 1) {
        box->setAccessibleName(caption);
        box->setText(lines.join(u'\n'));
    }
    box->resize(box->width() + std::max(0, widest - width),
                std::max(box->height(), int(lines.size()) * metrics.height()));
}

template <std::size_t N>
std::array<QCheckBox *, N> makeBoxes(Frame *frame, const BoxText (&texts)[N], const QFont &font)
{
    std::array<QCheckBox *, N> boxes{};
    for (std::size_t i = 0; i < N; ++i) {
        const BoxText &t = texts[i];
        boxes[i] =
            frame->placed(new QCheckBox(QString::fromUtf8(t.caption), frame),
                          QString::fromUtf8(t.name), rectPt(6, t.top, t.width, t.height), font);
        fitCaption(boxes[i], frame->width() - frame->clientOrigin().x());
    }
    return boxes;
}

QString showRisk(const scores::Risk &risk, const numbers::Conventions &c)
{
    if (const double *tenths = std::get_if<double>(&risk))
        return numbers::showPlain(*tenths, c);
    return numbers::showWhole(std::get<qint16>(risk));
}

} // namespace

FrmTIMI::FrmTIMI(const Services &services)
    : CalculatorWindow(services, Family::Standard, QStringLiteral("frmTIMI"),
                       QStringLiteral("TIMI Risk Score per N/STEMI"), 232.5, 326.25)
{
    const QFont normal = look::font(look::Face::MsSansSerif, 8.25);
    const QFont large = look::font(look::Face::MsSansSerif, 9.75);
    const QFont largeBold = look::font(look::Face::MsSansSerif, 9.75, true);

    // Both option buttons are children of the window, hence one exclusive group.
    optSTEMI = look::placed(new QRadioButton(QStringLiteral("STEMI"), this),
                            QStringLiteral("optSTEMI"), rectPt(24, 12, 54.75, 18.75), normal);
    optNSTEMI = look::placed(new QRadioButton(QStringLiteral("NSTEMI / Angina Instabile"), this),
                             QStringLiteral("optNSTEMI"), rectPt(102, 12, 114.75, 18.75), normal);

    fraSTEMI = new Frame(this, QStringLiteral("fraSTEMI"),
                         QStringLiteral("ST Elevation Miocardial Infraction"),
                         rectPt(12, 36, 204.75, 186.75), normal);
    stemiBoxes = makeBoxes(fraSTEMI, stemiTexts, normal);
    fraNSTEMI =
        new Frame(this, QStringLiteral("fraNSTEMI"), QStringLiteral("NSTEMI / Angina Instabile"),
                  rectPt(12, 36, 204.75, 186.75), normal);
    nstemiBoxes = makeBoxes(fraNSTEMI, nstemiTexts, normal);

    addStandardButtons({{StandardButton::Calcola, rectPt(18, 276, 186.75, 18.75)},
                        {StandardButton::Stampa, rectPt(18, 300, 54.75, 18.75)},
                        {StandardButton::Note, rectPt(84, 300, 54.75, 18.75)},
                        {StandardButton::Chiudi, rectPt(150, 300, 54.75, 18.75)}},
                       normal);

    txtTIMI = addResultField(QStringLiteral("txtTIMI"), rectPt(168, 228, 36.75, 18.75), largeBold,
                             Qt::AlignHCenter);
    look::setTextColour(txtTIMI, Qt::black);
    nameField(addLabel(QStringLiteral("lblTIMI"), QStringLiteral("TIMI Risk Score ="),
                       rectPt(24, 234, 90.75, 12.75), largeBold, Qt::AlignRight),
              txtTIMI);
    txtSTEMI = addResultField(QStringLiteral("txtSTEMI"), rectPt(168, 252, 36.75, 18.75), large,
                              Qt::AlignHCenter);
    txtNSTEMI = addResultField(QStringLiteral("txtNSTEMI"), rectPt(168, 252, 36.75, 18.75), large,
                               Qt::AlignHCenter);
    lblNSTEMI =
        addLabel(QStringLiteral("lblNSTEMI"), QStringLiteral("Rischio di morte e/o IMA (%)"),
                 rectPt(24, 258, 102.75, 12.75), normal);
    nameField(lblNSTEMI, txtNSTEMI);
    lblSTEMI = addLabel(QStringLiteral("lblSTEMI"), QStringLiteral("Rischio mortalità (%)"),
                        rectPt(24, 258, 78.75, 12.75), normal);
    nameField(lblSTEMI, txtSTEMI);

    // One keyboard sequence: the option group, the STEMI boxes, the NSTEMI boxes (the hidden
    // frame's boxes are skipped), then the buttons.
    QList<QWidget *> order{optSTEMI, optNSTEMI};
    order.append(QList<QWidget *>(stemiBoxes.begin(), stemiBoxes.end()));
    order.append(QList<QWidget *>(nstemiBoxes.begin(), nstemiBoxes.end()));
    for (const StandardButton b : {StandardButton::Calcola, StandardButton::Stampa,
                                   StandardButton::Note, StandardButton::Chiudi})
        order.append(standardButton(b));
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    stemiGroup = {fraSTEMI, lblSTEMI, txtSTEMI};
    nstemiGroup = {fraNSTEMI, lblNSTEMI, txtNSTEMI};

    // `toggled`, unlike `clicked`, also follows a selection made by the program; each handler
    // acts only when its own button has become selected.
    connect(optSTEMI, &QRadioButton::toggled, this, &FrmTIMI::optSTEMI_Click);
    connect(optNSTEMI, &QRadioButton::toggled, this, &FrmTIMI::optNSTEMI_Click);
}

void FrmTIMI::Form_Load()
{
    optSTEMI->setChecked(true);
}

void FrmTIMI::optSTEMI_Click()
{
    if (!optSTEMI->isChecked())
        return;
    showMode(true);
    for (QCheckBox *box : stemiBoxes)
        box->setChecked(false);
    txtSTEMI->clear();
    txtTIMI->setText(QStringLiteral("0"));
}

void FrmTIMI::optNSTEMI_Click()
{
    if (!optNSTEMI->isChecked())
        return;
    showMode(false);
    for (QCheckBox *box : nstemiBoxes)
        box->setChecked(false);
    txtNSTEMI->clear();
    txtTIMI->setText(QStringLiteral("0"));
}

void FrmTIMI::showMode(bool stemi)
{
    if (stemi)
        showGroup(stemiGroup, nstemiGroup);
    else
        showGroup(nstemiGroup, stemiGroup);
}

void FrmTIMI::cmdCalcola_Click()
{
    const auto ticked = [](QCheckBox *box) { return box->isChecked(); };
    const auto &s = stemiBoxes;
    const auto &n = nstemiBoxes;
    const scores::StemiFactors stemi{ticked(s[0]), ticked(s[1]), ticked(s[2]),
                                     ticked(s[3]), ticked(s[4]), ticked(s[5]),
                                     ticked(s[6]), ticked(s[7]), ticked(s[8])};
    const scores::NstemiFactors nstemi{ticked(n[0]), ticked(n[1]), ticked(n[2]), ticked(n[3]),
                                       ticked(n[4]), ticked(n[5]), ticked(n[6])};

    const auto result = scores::timiScores(stemi, nstemi);
    if (std::holds_alternative<scores::AgeConflict>(result)) {
        showMessage(QStringLiteral("L'età non può avere due valori diversi"),
                    MessageIcon::Information);
        return;
    }
    const auto &got = std::get<scores::TimiScores>(result);
    const numbers::Conventions &c = services().numbers;
    if (optSTEMI->isChecked()) {
        txtTIMI->setText(numbers::showWhole(got.stemi));
        txtSTEMI->setText(showRisk(got.stemiRisk, c));
    } else {
        txtTIMI->setText(numbers::showWhole(got.nstemi));
        txtNSTEMI->setText(showRisk(got.nstemiRisk, c));
    }
}

void FrmTIMI::cmdNote_Click()
{
    showMessage(QStringLiteral("per ulteriori informazioni consultate il sito ufficiale: "
                               "http://www.timi.org"),
                MessageIcon::Information);
}
