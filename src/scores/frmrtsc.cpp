#include "scores/frmrtsc.h"

#include "common/choicecombo.h"
#include "common/look.h"
#include "common/numbers.h"
#include "scores/rts.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using namespace layout;
constexpr Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight, centred = Qt::AlignHCenter;

// Made in the keyboard order: the three lists, then the buttons; the labels, which take no
// focus, come last.
// One control a row, as the layout table has it.
// clang-format off
constexpr Control rows[] = {
    // name, kind, in, caption, left, top, width, height (pt), tab, font, alignment, notes
    {"cboGCS", Kind::ChoiceList, nullptr, "", 96, 6, 150.75, 15.75, 0, msSansSerif8_25},
    {"cboSistolica", Kind::ChoiceList, nullptr, "", 96, 30, 150.75, 15.75, 1, msSansSerif8_25},
    {"cboFR", Kind::ChoiceList, nullptr, "", 96, 54, 150.75, 15.75, 2, msSansSerif8_25},
    {"cmdStampa", Kind::Button, nullptr, "Stampa", 30, 126, 60.75, 18.75, 3, msSansSerif8_25},
    {"cmdNote", Kind::Button, nullptr, "Note", 102, 126, 60.75, 18.75, 4, msSansSerif8_25},
    {"cmdChiudi", Kind::Button, nullptr, "Chiudi", 174, 126, 54.75, 18.75, 5, msSansSerif8_25},
    {"txtPunti", Kind::ResultBox, nullptr, "", 168, 90, 30.75, 18.75, 6, msSansSerif9_75Bold,
     centred},
    {"lblGCS", Kind::Label, nullptr, "Glasgow Coma S.", 6, 12, 84.75, 12.75, 8, msSansSerif9_75,
     right, {.names = "cboGCS"}},
    {"lblSistolica", Kind::Label, nullptr, "Press.art. Sistolica", 6, 36, 84.75, 12.75, 9,
     msSansSerif9_75, right, {.names = "cboSistolica"}},
    {"lblFR", Kind::Label, nullptr, "Freq. Respiratoria", 6, 60, 84.75, 12.75, 10, msSansSerif9_75,
     right, {.names = "cboFR"}},
    {"lblPunti", Kind::Label, nullptr, "Punteggio", 90, 90, 66.75, 12.75, 7, msSansSerif9_75Bold,
     left, {.names = "txtPunti"}},
};
// clang-format on

const QString noChoice = QStringLiteral("Scegli un valore");

// Fills `list` with the entries of `table` in their order and leaves it showing `noChoice`
// with no entry chosen. Adding to an empty list makes its first entry current, so the text is
// set after the entries; no choice is announced, so nothing is scored.
void fill(ChoiceComboBox *list, const scores::BandTable &table)
{
    for (const scores::ScoredEntry &band : table)
        list->addItem(band.text.toString());
    list->setCurrentIndex(-1);
    list->setEditText(noChoice);
}

} // namespace

FrmRTSC::FrmRTSC(const Services &services)
    : CalculatorWindow(services, Family::Standard, QStringLiteral("frmRTSC"),
                       QStringLiteral("Revised Trauma Score di Champion"), 257.25, 154.5)
{
    buildControls(rows);
    setResultBasis(
        QStringLiteral("Punteggio: Revised Trauma Score codificato (Champion et al., J Trauma "
                       "1989)"));
    cboGCS = control<ChoiceComboBox>("cboGCS");
    cboSistolica = control<ChoiceComboBox>("cboSistolica");
    cboFR = control<ChoiceComboBox>("cboFR");
    txtPunti = control<QLineEdit>("txtPunti");

    connect(cboGCS, &QComboBox::activated, this, &FrmRTSC::cboGCS_Click);
    connect(cboSistolica, &QComboBox::activated, this, &FrmRTSC::cboSistolica_Click);
    connect(cboFR, &QComboBox::activated, this, &FrmRTSC::cboFR_Click);
}

void FrmRTSC::Form_Load()
{
    fill(cboGCS, scores::gcsBands);
    fill(cboSistolica, scores::systolicBands);
    fill(cboFR, scores::respiratoryBands);
    txtPunti->clear();
}

void FrmRTSC::cboGCS_Click()
{
    AggiornaPunteggio();
}

void FrmRTSC::cboSistolica_Click()
{
    AggiornaPunteggio();
}

void FrmRTSC::cboFR_Click()
{
    AggiornaPunteggio();
}

void FrmRTSC::AggiornaPunteggio()
{
    // No score until every list holds one of its bands: one band alone is no score.
    const std::optional<qint16> score = scores::revisedTraumaScore(
        cboGCS->currentText(), cboSistolica->currentText(), cboFR->currentText());
    txtPunti->setText(score ? numbers::showWhole(*score) : QString());
}

void FrmRTSC::cmdNote_Click()
{
    showMessage(QStringLiteral("La pressione arteriosa sistolica è espressa in mmHg\r"
                               "La Frequenza respiratoria, in atti resp. al minuto\r"
                               "\r"
                               "Il punteggio max è 12. Uno score minore di 10 indica un trauma "
                               "severo.\r"
                               "\r"),
                MessageIcon::None);
}
