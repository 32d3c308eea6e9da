#include "scores/frmtimi.h"

#include "common/announcer.h"
#include "common/frame.h"
#include "common/look.h"
#include "common/services.h"
#include "scores/timi.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace layout;
constexpr Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight, centred = Qt::AlignHCenter;
constexpr Colour black{QColor(0, 0, 0)};

// Both option buttons lie in the window, hence one exclusive group. The two frames, the two
// risk labels and the two risk fields lie on the same spots: only those of the chosen variant
// are shown. One keyboard sequence runs through the option group, the STEMI boxes, the NSTEMI
// boxes (those of the hidden frame are skipped), then the buttons.
// One control a row, as the layout table has it.
// clang-format off
constexpr Control rows[] = {
    // name, kind, in, caption, left, top, width, height (pt), tab, font, alignment, notes
    {"optSTEMI", Kind::OptionButton, nullptr, "STEMI", 24, 12, 54.75, 18.75, 0, msSansSerif8_25},
    {"optNSTEMI", Kind::OptionButton, nullptr, "NSTEMI / Angina Instabile", 102, 12, 114.75, 18.75,
     1, msSansSerif8_25},
    {"fraSTEMI", Kind::Frame, nullptr, "ST Elevation Miocardial Infraction", 12, 36, 204.75, 186.75,
     24, msSansSerif8_25},
    {"chkEtà1", Kind::CheckBox, "fraSTEMI", "Età maggiore/uguale a 75 anni", 6, 18, 126.75, 12.75,
     2, msSansSerif8_25},
    {"chkEtà2", Kind::CheckBox, "fraSTEMI", "Età compresa fra 65-74 anni.", 6, 36, 132.75, 12.75, 3,
     msSansSerif8_25},
    {"chkDiabete", Kind::CheckBox, "fraSTEMI", "Diabete m., Ipertensione, angina", 6, 48, 144.75,
     18.75, 4, msSansSerif8_25},
    {"chkSistolica", Kind::CheckBox, "fraSTEMI", "Pressione sistolica minore di 100 mmHg", 6, 66,
     156.75, 12.75, 5, msSansSerif8_25},
    {"chkFC", Kind::CheckBox, "fraSTEMI", "Frequenza cardiaca > 100 bpm", 6, 84, 132.75, 12.75, 6,
     msSansSerif8_25},
    {"chkKillip", Kind::CheckBox, "fraSTEMI", "Classe Killip tra II e IV", 6, 102, 90.75, 18.75, 7,
     msSansSerif8_25},
    {"chkPeso", Kind::CheckBox, "fraSTEMI", "Peso minore di 67 Kg", 6, 120, 114.75, 12.75, 8,
     msSansSerif8_25},
    {"chkST", Kind::CheckBox, "fraSTEMI", "Tratto ST sopraslivellato anter. o BBSX", 6, 138, 162.75,
     18.75, 9, msSansSerif8_25},
    {"chkTempo", Kind::CheckBox, "fraSTEMI", "Tempo di latenza maggiore di 4 ore", 6, 156, 138.75,
     18.75, 10, msSansSerif8_25},
    {"fraNSTEMI", Kind::Frame, nullptr, "NSTEMI / Angina Instabile", 12, 36, 204.75, 186.75, 25,
     msSansSerif8_25},
    {"chkEtà3", Kind::CheckBox, "fraNSTEMI", "Età maggiore/uguale a 65 anni", 6, 12, 138.75, 18.75,
     11, msSansSerif8_25},
    {"chkTreFattori", Kind::CheckBox, "fraNSTEMI",
     "tre o più fattori di rischio cardiovascolare (famigliarità, ipertensione, D.M., "
     "tabagismo, ecc.",
     6, 30, 186.75, 18.75, 12, msSansSerif8_25},
    {"chkGiàCoronaropatia", Kind::CheckBox, "fraNSTEMI", "Già coronaropatia con stenosi >= 50%", 6,
     54, 156.75, 12.75, 13, msSansSerif8_25},
    {"chkAspirina", Kind::CheckBox, "fraNSTEMI", "Uso di aspirina nell'ultima settimana", 6, 72,
     144.75, 12.75, 14, msSansSerif8_25},
    {"chkAngina", Kind::CheckBox, "fraNSTEMI", "Angina importante nelle ultime 24 h.", 6, 90,
     144.75, 12.75, 15, msSansSerif8_25},
    {"chkRialzo", Kind::CheckBox, "fraNSTEMI", "Rialzo enzimatico", 6, 108, 96.75, 12.75, 16,
     msSansSerif8_25},
    {"chkSTSotto", Kind::CheckBox, "fraNSTEMI", "Sottoslivellamento di ST", 6, 126, 114.75, 12.75,
     17, msSansSerif8_25},
    {"cmdCalcola", Kind::Button, nullptr, "Calcola", 18, 276, 186.75, 18.75, 18, msSansSerif8_25},
    {"cmdStampa", Kind::Button, nullptr, "Stampa", 18, 300, 54.75, 18.75, 19, msSansSerif8_25},
    {"cmdNote", Kind::Button, nullptr, "Note", 84, 300, 54.75, 18.75, 20, msSansSerif8_25},
    {"cmdChiudi", Kind::Button, nullptr, "Chiudi", 150, 300, 54.75, 18.75, 21, msSansSerif8_25},
    {"txtTIMI", Kind::ResultBox, nullptr, "", 168, 228, 36.75, 18.75, 22, msSansSerif9_75Bold,
     centred, {.text = black}},
    {"lblTIMI", Kind::Label, nullptr, "TIMI Risk Score =", 24, 234, 90.75, 12.75, 23,
     msSansSerif9_75Bold, right, {.names = "txtTIMI"}},
    {"txtSTEMI", Kind::ResultBox, nullptr, "", 168, 252, 36.75, 18.75, 28, msSansSerif9_75,
     centred},
    {"txtNSTEMI", Kind::ResultBox, nullptr, "", 168, 252, 36.75, 18.75, 29, msSansSerif9_75,
     centred},
    {"lblNSTEMI", Kind::Label, nullptr, "Rischio di morte e/o IMA (%)", 24, 258, 102.75, 12.75, 26,
     msSansSerif8_25, left, {.names = "txtNSTEMI"}},
    {"lblSTEMI", Kind::Label, nullptr, "Rischio mortalità (%)", 24, 258, 78.75, 12.75, 27,
     msSansSerif8_25, left, {.names = "txtSTEMI"}},
};
// clang-format on

// Unticks every check box of `frame`.
void untick(const Frame *frame)
{
    for (QCheckBox *box : frame->findChildren<QCheckBox *>(Qt::FindDirectChildrenOnly))
        box->setChecked(false);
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
    buildControls(rows);
    setResultBasis(
        QStringLiteral("Punteggio: TIMI risk score per STEMI (Morrow et al., Circulation 2000) e "
                       "per NSTEMI / angina instabile (Antman et al., JAMA 2000)"));
    optSTEMI = control<QRadioButton>("optSTEMI");
    optNSTEMI = control<QRadioButton>("optNSTEMI");
    fraSTEMI = control<Frame>("fraSTEMI");
    fraNSTEMI = control<Frame>("fraNSTEMI");
    lblSTEMI = control<QLabel>("lblSTEMI");
    lblNSTEMI = control<QLabel>("lblNSTEMI");
    txtTIMI = control<QLineEdit>("txtTIMI");
    txtSTEMI = control<QLineEdit>("txtSTEMI");
    txtNSTEMI = control<QLineEdit>("txtNSTEMI");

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
    // The score starts again from nothing ticked: set back, not computed, so not heard.
    const ResultAnnouncer::Quiet quiet(this);
    untick(fraSTEMI);
    txtSTEMI->clear();
    txtTIMI->setText(QStringLiteral("0"));
}

void FrmTIMI::optNSTEMI_Click()
{
    if (!optNSTEMI->isChecked())
        return;
    showMode(false);
    const ResultAnnouncer::Quiet quiet(this);
    untick(fraNSTEMI);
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
    const auto ticked = [this](const char *name) { return control<QCheckBox>(name)->isChecked(); };
    const scores::StemiFactors stemi{
        .age75OrMore = ticked("chkEtà1"),
        .age65To74 = ticked("chkEtà2"),
        .diabetesHypertensionAngina = ticked("chkDiabete"),
        .systolicBelow100 = ticked("chkSistolica"),
        .heartRateAbove100 = ticked("chkFC"),
        .killipIIToIV = ticked("chkKillip"),
        .weightBelow67 = ticked("chkPeso"),
        .anteriorStOrLbbb = ticked("chkST"),
        .latencyAbove4h = ticked("chkTempo"),
    };
    const scores::NstemiFactors nstemi{
        .age65OrMore = ticked("chkEtà3"),
        .threeRiskFactors = ticked("chkTreFattori"),
        .knownStenosis50 = ticked("chkGiàCoronaropatia"),
        .aspirinLastWeek = ticked("chkAspirina"),
        .severeAngina24h = ticked("chkAngina"),
        .enzymeRise = ticked("chkRialzo"),
        .stDepression = ticked("chkSTSotto"),
    };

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
